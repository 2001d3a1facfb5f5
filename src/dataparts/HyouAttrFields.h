// The fill, frame-line and inner-line controls the table page and the cell dialog share, and the
// line group the ruled-line dialog has alone: their values as the dialogs hold them (style
// index, width text, fill check) and the way to and from the attribute records, in which 0xFFFF,
// -1.0 and -1 stand for values that differ across the cells.
#pragma once

#include "controls/ColorButton.h"
#include "dataparts/TableRecords.h"
#include "platform/base/CString.h"

class CDataExchange;
class CWnd;

class HyouLineFields {
public:
    struct Ids {
        int style, widthLabel, width, spin, points, colourLabel, colour;
    };
    static const Ids kFrame;
    static const Ids kInner;

    explicit HyouLineFields(const Ids& groupIds) : ids(groupIds) {}

    // Style -1 for a mixed style, an empty width for a mixed width, no swatch for a mixed
    // colour.
    void Load(const HyouLineAttr& line);
    // Fills the style list, sets the width range, puts the up-down on the width and makes the
    // colour control a swatch.
    void InitControls(CWnd& dialog);
    // For a click on the group's colour button: the chosen colour goes into the line.
    void PickColour(CWnd& dialog, HyouLineAttr& line);
    void Exchange(CDataExchange* pDX);
    // The group is usable unless the style is none (a mixed style leaves it usable).
    void Enable(CWnd& dialog) const;
    // The width typed: -1 when the text is empty.
    int Width() const;
    // A line that shows may be at most 50 points wide; an invisible one keeps any width.
    bool WidthAllowed() const;
    // Writes the style and the width, each unless it is mixed.
    void Store(HyouLineAttr& line) const;

    int styleIndex = 1;
    CString widthText{"0"};
    CColorButton colourButton;
    const Ids ids;
};

class HyouAttrFields {
public:
    HyouAttrFields() = default;

    void Load(const HyouAttrRecord& record);
    void InitControls(CWnd& dialog);
    // For a click on colour button id: the chosen colour goes into the record's fill, frame
    // line or inner line.
    void PickColour(CWnd& dialog, int id, HyouAttrRecord& record);
    void Exchange(CDataExchange* pDX);
    void Enable(CWnd& dialog) const;
    // A click on the fill box: mixed (shown for differing fills only) or on becomes off, off
    // becomes on.
    void OnFillClicked(CWnd& dialog);
    // A style chosen: the groups follow it.
    void OnStyleChanged(CWnd& dialog);
    bool WidthsAllowed() const { return frame.WidthAllowed() && inner.WidthAllowed(); }
    // A mixed check writes the mixed marker when keepMixed is set, else leaves the fill type.
    void Store(HyouAttrRecord& record, bool keepMixed) const;

    int fillCheck = 0;
    CColorButton fillButton;
    HyouLineFields frame{HyouLineFields::kFrame};
    HyouLineFields inner{HyouLineFields::kInner};
};

// Shows the line-width range message of the table dialogs.
void ShowHyouWidthMessage();
