/*
 * Runs the modal image adjustment sheet for a figure's picture and reports whether the user
 * accepted the result.
 */
#include "imageadjust/FigureImageSheet.h"

#include "imageadjust/DibSheet.h"

FigureImageSheet::FigureImageSheet() {
    SetFigureImageAdjuster(this);
}

FigureImageSheet::~FigureImageSheet() {
    SetFigureImageAdjuster(nullptr);
}

BOOL FigureImageSheet::AdjustImage(CWnd* parent, const CString& caption, int type,
                                   ImageAdjustSettings& settings, CDIB* picture, CVxParts* polygon,
                                   CVxParts* curve) {
    CDibSheet sheet(caption, type, parent);
    sheet.workSettings = settings;
    sheet.sourceImage = picture;
    sheet.outlinePolygon = polygon;
    sheet.outlineBezier = curve;
    if (sheet.DoModal() != IDOK) {
        return FALSE;
    }
    // Reached only on IDOK; after any other result the caller's settings keep the values they came
    // in with.
    settings = sheet.workSettings;
    return TRUE;
}
