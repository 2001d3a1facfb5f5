// The preview page of the image adjustment sheet: the picture as its part will draw it with
// every setting of the sheet, the frame shape, line frame, transparency, blur and shadow
// included. A throw-away photo part draws it at each paint.
#pragma once

#include "imageadjust/PaintedArea.h"
#include "platform/base/CRect.h"
#include "platform/ui/PropertyPage.h"

class CDibSheet;
struct PhotoLayout;

class CDibCheck : public CPropertyPage {
    DECLARE_DYNAMIC(CDibCheck)

public:
    explicit CDibCheck(CDibSheet& sheet);
    ~CDibCheck() override;

    // Where a width x height picture is drawn in area: with a shadow, picture and shadow
    // together fill the area's width (or height) and are centred; without, the picture is
    // scaled down when larger and centred.
    static CRect PictureRect(const CRect& area, int width, int height, const PhotoLayout& shadow);
    // The preview in the area's own coordinates.
    void DrawPreview(CDC& dc, const CRect& client);

protected:
    BOOL OnInitDialog() override;

private:
    // The units per inch the part is drawn in: the opener's view's, else 254.
    int UnitsPerInch() const;

    CDibSheet& m_sheet;
    CPaintedArea m_preview;

    DECLARE_MESSAGE_MAP()
};
