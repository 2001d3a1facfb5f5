/*
 * Moves fill and line attributes between records and dialog controls, with a separate state for
 * values that differ across cells. Load turns a record into member values, InitControls prepares
 * the controls, and Exchange carries the members to and from them. Store writes style, width and
 * fill type back, while a picked colour goes into the record at once. HyouAttrFields combines a
 * fill with two HyouLineFields groups and forwards most calls to them. The controls must exist
 * before InitControls, and Load should come before it because the up-down starts from the loaded
 * width.
 */
#include "dataparts/HyouAttrFields.h"

#include "dataparts/DataPartColours.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/Wnd.h"
#include "resources/TableDialogTemplates.h"

#include <cstdlib>

namespace {

// One limit serves the up-down range, the width check and the message, so the three stay in step.
constexpr int kMaxWidth = 50;

// The four line styles the table draws, in the order of their numbers.
const char* const kStyleNames[] = {"透明", "実線", "点線", "破線"};

void EnableIds(CWnd& dialog, std::initializer_list<int> ids, bool enable) {
    for (const int id : ids) {
        // Ids without a control in the dialog are skipped, so dialogs with fewer controls can
        // share this.
        if (CWnd* control = dialog.GetDlgItem(id)) {
            control->EnableWindow(enable);
        }
    }
}

} // namespace

const HyouLineFields::Ids HyouLineFields::kFrame = {
    IDC_HYOU_FRAME_STYLE,      IDC_HYOU_FRAME_WIDTH_LABEL, IDC_HYOU_FRAME_WIDTH,
    IDC_HYOU_FRAME_WIDTH_SPIN, IDC_HYOU_FRAME_POINTS,      IDC_HYOU_FRAME_COLOUR_LABEL,
    IDC_HYOU_FRAME_COLOUR};
const HyouLineFields::Ids HyouLineFields::kInner = {
    IDC_HYOU_LINE_STYLE,  IDC_HYOU_LINE_WIDTH_LABEL,  IDC_HYOU_LINE_WIDTH, IDC_HYOU_LINE_WIDTH_SPIN,
    IDC_HYOU_LINE_POINTS, IDC_HYOU_LINE_COLOUR_LABEL, IDC_HYOU_LINE_COLOUR};

void HyouLineFields::Load(const HyouLineAttr& line) {
    // Index -1 means no selection in the combo box, which is how a mixed style shows.
    styleIndex = line.style == kHyouMixedStyle ? -1 : line.style;
    if (line.width == kHyouMixedWidth) {
        widthText.Empty();
    } else {
        // The text holds whole numbers only: a width of 2.7 would show as 2.
        widthText.Format("%d", static_cast<int>(line.width));
    }
    colourButton.m_color = line.colour;
}

void HyouLineFields::InitControls(CWnd& dialog) {
    colourButton.SubclassDlgItem(ids.colour, &dialog);
    if (auto* styles = dynamic_cast<CComboBox*>(dialog.GetDlgItem(ids.style))) {
        // The list must be filled before the dialog's UpdateData(FALSE), or styleIndex would have
        // no entry to select.
        styles->ResetContent();
        for (const char* name : kStyleNames) {
            styles->AddString(SJ(name).c_str());
        }
    }
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(ids.spin))) {
        spin->SetRange(0, kMaxWidth);
        // Width() gives -1 for a mixed width, which lies outside the range, so the up-down then
        // starts at 0.
        spin->SetPos(Width() < 0 ? 0 : Width());
    }
}

void HyouLineFields::PickColour(CWnd& dialog, HyouLineAttr& line) {
    if (PickButtonColour(dialog, colourButton)) {
        line.colour = colourButton.m_color;
    }
}

void HyouLineFields::Exchange(CDataExchange* pDX) {
    DDX_CBIndex(pDX, ids.style, styleIndex);
    DDX_Text(pDX, ids.width, widthText);
}

void HyouLineFields::Enable(CWnd& dialog) const {
    // The style list itself is not among these ids, so the user can still leave the invisible
    // style.
    EnableIds(dialog,
              {ids.widthLabel, ids.width, ids.spin, ids.points, ids.colourLabel, ids.colour},
              styleIndex != 0);
}

int HyouLineFields::Width() const {
    // atoi gives 0 for text that does not start with a number; only an empty text means mixed.
    return widthText.IsEmpty() ? -1 : std::atoi(widthText.c_str());
}

bool HyouLineFields::WidthAllowed() const {
    // Index 0 (invisible) and -1 (mixed) pass with any width; a solid line passes with 50 and
    // fails with 51.
    return styleIndex <= 0 || Width() <= kMaxWidth;
}

// The colour is not written here because PickColour has already put it into the record.
void HyouLineFields::Store(HyouLineAttr& line) const {
    if (styleIndex != -1) {
        line.style = styleIndex;
    }
    if (Width() != -1) {
        line.width = Width();
    }
}

void HyouAttrFields::Load(const HyouAttrRecord& record) {
    if (record.defaultFill.type == kHyouMixedFill) {
        // 2 is the indeterminate state of a three-state check box.
        fillCheck = 2;
    } else {
        fillCheck = record.defaultFill.type != 0 ? 1 : 0;
    }
    fillButton.m_color = record.defaultFill.colour1;
    frame.Load(record.outerLine);
    inner.Load(record.innerLine);
}

void HyouAttrFields::InitControls(CWnd& dialog) {
    fillButton.SubclassDlgItem(IDC_HYOU_FILL_COLOUR, &dialog);
    frame.InitControls(dialog);
    inner.InitControls(dialog);
}

void HyouAttrFields::PickColour(CWnd& dialog, int id, HyouAttrRecord& record) {
    // Ids that belong to none of the three swatches are ignored, so a handler for a whole id range
    // may call this.
    if (id == IDC_HYOU_FILL_COLOUR) {
        if (PickButtonColour(dialog, fillButton)) {
            record.defaultFill.colour1 = fillButton.m_color;
        }
    } else if (id == frame.ids.colour) {
        frame.PickColour(dialog, record.outerLine);
    } else if (id == inner.ids.colour) {
        inner.PickColour(dialog, record.innerLine);
    }
}

void HyouAttrFields::Exchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_HYOU_FILL, fillCheck);
    frame.Exchange(pDX);
    inner.Exchange(pDX);
}

void HyouAttrFields::Enable(CWnd& dialog) const {
    EnableIds(dialog, {IDC_HYOU_FILL_COLOUR_LABEL, IDC_HYOU_FILL_COLOUR}, fillCheck != 0);
    frame.Enable(dialog);
    inner.Enable(dialog);
}

void HyouAttrFields::OnFillClicked(CWnd& dialog) {
    // Reading all controls first keeps text the user has typed, which the UpdateData(FALSE) below
    // would otherwise overwrite with old values.
    dialog.UpdateData(TRUE);
    fillCheck = fillCheck == 0 ? 1 : 0;
    dialog.UpdateData(FALSE);
    Enable(dialog);
}

void HyouAttrFields::OnStyleChanged(CWnd& dialog) {
    dialog.UpdateData(TRUE);
    Enable(dialog);
}

void HyouAttrFields::Store(HyouAttrRecord& record, bool keepMixed) const {
    // A check of 0 or 1 is itself the fill type. For 2, the cell dialog passes keepMixed as true
    // to mark the fill as mixed, while the table page passes false and the record keeps its type.
    if (fillCheck != 2) {
        record.defaultFill.type = fillCheck;
    } else if (keepMixed) {
        record.defaultFill.type = kHyouMixedFill;
    }
    frame.Store(record.outerLine);
    inner.Store(record.innerLine);
}

void ShowHyouWidthMessage() {
    CString text;
    text.Format("線の幅は%d～%dの範囲で指定して下さい。"_sj.c_str(), 0, kMaxWidth);
    AfxMessageBox(text, MB_OK);
}
