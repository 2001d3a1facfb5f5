// The attribute parameters a part answers and takes through CVxParts::GetParam and SetParam.
// A value travels by pointer and is copied whole; the answer is non-zero when the part has the
// id (get) or took the value (set), and 0 when it has no such id, leaving everything unchanged.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/CStringList.h"

#include <vector>

enum PartParamId : int {
    // Get: a FaceNameRequest. Set: a FaceSubstitutionList.
    kParamFaceNames = 1,
    kParamTextSize = 2,     // get a double, set an int16
    kParamTextStyle = 3,    // four int32 flags; set takes a second record saying which to change
    kParamTextColour = 4,   // COLORREF
    kParamAlignment = 5,    // int32
    kParamVertical = 6,     // int32, 1 vertical writing
    kParamTextExtra = 7,    // a further int32 of the decorated text
    kParamFill = 10,        // FillAttr
    kParamFillFlags = 11,   // get only: int32, 2 plus 1 for a gradient fill
    kParamFillColour = 12,  // get only: in 0 fill colour 1, 1 fill colour 2; out the colour
    kParamColourMap = 13,   // set only: ColourMap
    kParamLine = 20,        // LineAttr
    kParamArrow = 30,       // ArrowAttr
    kParamShape = 40,       // set only: SectorGeometry
    kParamImageAdjust = 60, // the image adjustment block
    kParamImageFill = 61,   // an ImageFillParam: the image fill record and its picture
    kParamSecondFill = 65,  // set: the second (shadow) FillAttr
};

class FontList;

// What a part is asked for its face names: it appends each face it uses to names, once. A part
// that refers to faces by their index in a document's face-name table reads those indices
// through table when one is given.
struct FaceNameRequest {
    CStringList names;
    const FontList* table = nullptr;
};

// One face replacement: the face a document names (with its index in the document's face
// table) and the installed face that takes its place (with its index in the installed list).
struct FaceSubstitution {
    CString oldName;
    int oldIndex = 0;
    CString newName;
    int newIndex = 0;
};
using FaceSubstitutionList = std::vector<FaceSubstitution>;
