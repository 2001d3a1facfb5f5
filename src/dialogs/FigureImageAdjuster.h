// What the figure sheet's fill page asks of the image adjustment sheet: adjusting the picture
// of a figure part from the palette. The application installs the sheet; while none is
// installed the page's "イメージ調整" button stays disabled.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CDIB;
class CVxParts;
class CWnd;
struct ImageAdjustSettings;

class IFigureImageAdjuster {
public:
    virtual ~IFigureImageAdjuster() = default;

    // The adjustment sheet of the given caption and type on settings, showing the picture
    // clipped by the polygon or curve sample (either may be null). TRUE on OK, with settings
    // changed; FALSE leaves them.
    virtual BOOL AdjustImage(CWnd* parent, const CString& caption, int type,
                             ImageAdjustSettings& settings, CDIB* picture, CVxParts* polygon,
                             CVxParts* curve) = 0;
};

// Null while none is installed.
IFigureImageAdjuster* GetFigureImageAdjuster();
void SetFigureImageAdjuster(IFigureImageAdjuster* adjuster);
