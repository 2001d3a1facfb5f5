// The image adjustment sheet as the figure sheet's fill page opens it for the picture of a
// palette figure: the sheet of the type asked for, on a copy of the settings, showing the
// figure's outline over the picture. Installs itself while it lives.
#pragma once

#include "dialogs/FigureImageAdjuster.h"

class FigureImageSheet : public IFigureImageAdjuster {
public:
    FigureImageSheet();
    ~FigureImageSheet() override;
    FigureImageSheet(const FigureImageSheet&) = delete;
    FigureImageSheet& operator=(const FigureImageSheet&) = delete;

    BOOL AdjustImage(CWnd* parent, const CString& caption, int type, ImageAdjustSettings& settings,
                     CDIB* picture, CVxParts* polygon, CVxParts* curve) override;
};
