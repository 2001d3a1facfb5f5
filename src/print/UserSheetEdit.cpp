/*
 * Lets the user create or edit one sheet form in a dialog. A value passes through three stages:
 * the text of a control, a number such as labelWidth or columns, and the form itself, which
 * ApplyFieldsToForm fills from the numbers. Change handlers take a value once it is in range, then
 * update the form, the limits of the other fields and the preview. While the dialog writes its own
 * controls, m_bWriting keeps those handlers quiet. OnOK checks all texts again, rebuilds the form
 * and asks about layout and names before it closes.
 */
#include "print/UserSheetEdit.h"

#include "engine/Geometry.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CRgn.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "print/UserSheetLimits.h"
#include "resources/PaperFormResources.h"

#include <algorithm>
#include <cmath>

// The spin buttons share one handler through a range of control numbers, so each of them has to
// lie between the two numbers named in ON_NOTIFY_RANGE. OnSpinDelta also expects each edit field
// to have the number just below its spin button.
BEGIN_MESSAGE_MAP(CUserSheetEdit, CDialog)
ON_BN_CLICKED(IDC_USEREDIT_PLAIN, OnKindChanged)
ON_BN_CLICKED(IDC_USEREDIT_GRID, OnKindChanged)
ON_CBN_SELCHANGE(IDC_USEREDIT_PAPER_SIZE, OnPaperSizeChanged)
ON_CBN_SELCHANGE(IDC_USEREDIT_SHAPE, OnShapeChanged)
ON_EN_CHANGE(IDC_USEREDIT_PAPER_WIDTH, OnPaperWidthChanged)
ON_EN_CHANGE(IDC_USEREDIT_PAPER_HEIGHT, OnPaperHeightChanged)
ON_CONTROL(EN_CHANGE, IDC_USEREDIT_COLUMNS, OnColumnsChanged)
ON_CONTROL(EN_CHANGE, IDC_USEREDIT_ROWS, OnRowsChanged)
ON_EN_CHANGE(IDC_USEREDIT_LABEL_WIDTH, OnLabelWidthChanged)
ON_EN_CHANGE(IDC_USEREDIT_LABEL_HEIGHT, OnLabelHeightChanged)
ON_EN_CHANGE(IDC_USEREDIT_LEFT_MARGIN, OnLeftMarginChanged)
ON_EN_CHANGE(IDC_USEREDIT_TOP_MARGIN, OnTopMarginChanged)
ON_EN_CHANGE(IDC_USEREDIT_COLUMN_GAP, OnColumnGapChanged)
ON_EN_CHANGE(IDC_USEREDIT_ROW_GAP, OnRowGapChanged)
ON_EN_CHANGE(IDC_USEREDIT_PRODUCT, OnNameChanged)
ON_EN_CHANGE(IDC_USEREDIT_USE, OnNameChanged)
ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_USEREDIT_LABEL_HEIGHT_SPIN, IDC_USEREDIT_PAPER_WIDTH_SPIN,
                OnSpinDelta)
END_MESSAGE_MAP()

const UserPaperSize kUserPaperSizes[kUserPaperSizeCount] = {
    {"ﾌﾘｰ", 0, 0, 210.0, 297.0},
    {"A4版ロール紙／バナー", 0, 1, 210.0, 297.0},
    {"ハガキロール紙", 0, 1, 100.0, 148.0},
    {"2L版ロール紙", 0, 1, 127.0, 178.0},
    {"L版ロール紙", 0, 1, 89.0, 64.0},
    {"A1", 15, 0, 594.0, 841.0},
    {"A2", 8, 0, 420.0, 594.0},
    {"A3", 1, 0, 297.0, 420.0},
    {"A3ノビ", 0, 0, 329.0, 483.0},
    {"A4", 2, 0, 210.0, 297.0},
    {"A5", 3, 0, 148.0, 210.0},
    {"B4", 4, 0, 257.0, 364.0},
    {"B5", 5, 0, 182.0, 257.0},
    {"葉書", 6, 0, 100.0, 148.0},
    {"往復葉書", 7, 0, 200.0, 148.0},
    {"ﾚﾀｰ", 9, 0, 215.9, 279.4},
    {"ﾘｰｶﾞﾙ", 10, 0, 215.9, 355.6},
};

namespace {

// The order is that of shapeIndex, which ShapeCode and ShapeIndexOf translate.
const char* const kShapeNames[] = {"四角形", "円形"};

int ShapeCode(int shapeIndex) {
    return shapeIndex == 1 ? 1 : 0;
}

// Shape 3 is shown as a circle as well, and anything else as a rectangle. The way back through
// ShapeCode can therefore lose the exact shape, which ApplyFieldsToForm guards against.
int ShapeIndexOf(int shape) {
    return shape == 1 || shape == 3 ? 1 : 0;
}

CString Tenth(double v) {
    return FormatString("%.1f", v);
}

// Takes a copy, so trimming does not alter the caller's text.
bool Blank(CString text) {
    return text.Trim().IsEmpty();
}

// Both limits are included, and NaN is outside any range.
bool Within(double v, double low, double high) {
    return v >= low && v <= high;
}

// A label's outline as a region on its rectangle rounded to whole units.
bool MakeLabelRegion(CRgn& rgn, const RECT& r, int shape) {
    // Shapes other than the two ellipses are judged by their full rectangle.
    return (shape == 1 || shape == 3) ? rgn.CreateEllipticRgn(r.left, r.top, r.right, r.bottom)
                                      : rgn.CreateRectRgn(r.left, r.top, r.right, r.bottom);
}

RECT RoundedRect(const DRect& r) {
    return RECT{RoundHalfAway(r.left), RoundHalfAway(r.top), RoundHalfAway(r.right),
                RoundHalfAway(r.bottom)};
}

} // namespace

// Starts as an empty A4 sheet in millimetres, where class 2 is the A4 row of kUserPaperSizes. To
// edit an existing sheet, the caller replaces form before the dialog opens.
CUserSheetEdit::CUserSheetEdit(CWnd* pParent) : CDialog(IDD_USER_SHEET_EDIT, pParent) {
    RegisterPaperFormResources();
    form.Clear();
    form.version = 256;
    form.groupName = SJ("ﾕｰｻﾞｰｼｰﾄ");
    form.companyName = form.groupName;
    form.width = 210.0;
    form.height = 297.0;
    form.unit = kFormUnitMillimetre;
    form.kind = kFormKindPlain;
    form.paperClass = 2;
}

void CUserSheetEdit::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_USEREDIT_MAKER, makerText);
    DDX_Text(pDX, IDC_USEREDIT_PRODUCT, productText);
    DDX_Text(pDX, IDC_USEREDIT_USE, useText);
    // A free-label sheet has no radio of its own; its kind is not read back from them.
    if (!(pDX->m_bSaveAndValidate && form.IsFree())) {
        DDX_Radio(pDX, IDC_USEREDIT_PLAIN, kindIndex);
    }
    DDX_CBIndex(pDX, IDC_USEREDIT_PAPER_SIZE, paperSizeIndex);
    DDX_Text(pDX, IDC_USEREDIT_PAPER_WIDTH, paperWidthText);
    DDX_Text(pDX, IDC_USEREDIT_PAPER_HEIGHT, paperHeightText);
    DDX_CBIndex(pDX, IDC_USEREDIT_SHAPE, shapeIndex);
    DDX_Text(pDX, IDC_USEREDIT_COLUMNS, columnsText);
    DDX_Text(pDX, IDC_USEREDIT_ROWS, rowsText);
    DDX_Text(pDX, IDC_USEREDIT_LABEL_WIDTH, labelWidthText);
    DDX_Text(pDX, IDC_USEREDIT_LABEL_HEIGHT, labelHeightText);
    DDX_Text(pDX, IDC_USEREDIT_LEFT_MARGIN, leftMarginText);
    DDX_Text(pDX, IDC_USEREDIT_TOP_MARGIN, topMarginText);
    DDX_Text(pDX, IDC_USEREDIT_COLUMN_GAP, columnGapText);
    DDX_Text(pDX, IDC_USEREDIT_ROW_GAP, rowGapText);
}

BOOL CUserSheetEdit::OnInitDialog() {
    // Filling the controls raises change messages, which must not be taken for input by the user.
    m_bWriting = true;
    CDialog::OnInitDialog();
    m_preview.Attach(this, this);
    // OnOK compares with this copy to see whether the sheet has been renamed.
    formAtOpening = form;
    SetWindowText(SJ(createMode == 1 ? "ﾕｰｻﾞｰｼｰﾄの作成" : "ﾕｰｻﾞｰｼｰﾄの編集"));
    // The rows are added in table order because paperSizeIndex is used directly as an index into
    // kUserPaperSizes.
    if (auto* sizes = dynamic_cast<CComboBox*>(GetDlgItem(IDC_USEREDIT_PAPER_SIZE))) {
        for (const UserPaperSize& row : kUserPaperSizes) {
            sizes->AddString(SJ(row.name));
        }
    }
    if (auto* shapes = dynamic_cast<CComboBox*>(GetDlgItem(IDC_USEREDIT_SHAPE))) {
        for (const char* name : kShapeNames) {
            shapes->AddString(SJ(name));
        }
    }
    makerText = form.companyName;
    productText = form.productName;
    useText = form.sheetUse;
    kindIndex = form.kind;
    paperSizeIndex = RowOfForm();
    paperWidthText = Tenth(form.width);
    paperHeightText = Tenth(form.height);
    // Set before ResetNumbers, which chooses the label size by the shape.
    shapeIndex = 0;
    ResetNumbers();
    // When creating, the default numbers stay; when editing, they are replaced by what can be read
    // from the form.
    if (createMode == 0) {
        LoadNumbersFromForm();
    }
    WriteNumberTexts();
    UpdateRanges();
    m_bWriting = false;
    // The combo boxes had no rows during the first data exchange, so the selections can be set
    // only now.
    RefreshControls();
    return TRUE;
}

// Works back from the form to the numbers, the reverse of ApplyFieldsToForm. For a grid the first
// group supplies them.
void CUserSheetEdit::LoadNumbersFromForm() {
    if (form.IsFixedGrid()) {
        const auto* group =
            form.items.empty() ? nullptr : std::get_if<CSheetFormItem>(&form.items.front());
        if (!group) {
            return;
        }
        shapeIndex = ShapeIndexOf(group->shape);
        labelWidth = group->labelWidth;
        labelHeight = group->labelHeight;
        const auto gapOf = [](const std::vector<double>& at, double size) {
            if (at.size() < 2) {
                return 0.0;
            }
            // The average gap: positions 10, 62 and 114 with a width of 50 give (114 - 10) / 2 -
            // 50 = 2. Overlapping labels would give a negative gap, which the field cannot hold,
            // so it becomes 0.
            const double gap = (at.back() - at.front()) / static_cast<double>(at.size() - 1) - size;
            return gap < 0.0 ? 0.0 : gap;
        };
        if (!group->columnPositions.empty()) {
            columns = static_cast<int>(group->columnPositions.size());
            leftMargin = group->columnPositions.front();
            columnGap = gapOf(group->columnPositions, labelWidth);
        }
        if (!group->rowPositions.empty()) {
            rows = static_cast<int>(group->rowPositions.size());
            topMargin = group->rowPositions.front();
            rowGap = gapOf(group->rowPositions, labelHeight);
        }
    } else if (form.IsFree()) {
        // The first free label is selected, or none when the form has no free label.
        selectedLabel = -1;
        for (const SheetFormEntry& e : form.items) {
            if (std::holds_alternative<CSheetFormFreeItem>(e)) {
                selectedLabel = 0;
                break;
            }
        }
        LoadFreeLabel();
    }
}

int CUserSheetEdit::RowOfForm() const {
    // A roll-paper sheet comes back as its roll row, so that its length limit and its banner
    // flag stay as they were made.
    if (form.paperClass == 0 && form.banner != 0) {
        for (int i = 0; i < kUserPaperSizeCount; ++i) {
            // The roll rows share class 0 with the free size and differ in width, so the width
            // picks the row: 127 gives the 2L roll.
            if (kUserPaperSizes[i].roll && kUserPaperSizes[i].width == form.width) {
                return i;
            }
        }
    }
    // Several rows have class 0, and the first match wins, so such a sheet shows as the free size
    // at row 0. An unknown class gives -1, which leaves the combo box without a selection.
    for (int i = 0; i < kUserPaperSizeCount; ++i) {
        if (kUserPaperSizes[i].paperClass == form.paperClass) {
            return i;
        }
    }
    return -1;
}

// Depends on shapeIndex, which callers set beforehand.
void CUserSheetEdit::ResetNumbers() {
    columns = 1;
    rows = 1;
    labelWidth = labelHeight = shapeIndex == 1 ? 117.0 : 50.0;
    leftMargin = topMargin = 0.0;
    columnGap = rowGap = 0.0;
}

// Changes the strings alone; RefreshControls brings them to the screen.
void CUserSheetEdit::WriteNumberTexts() {
    columnsText = FormatString("%d", columns);
    rowsText = FormatString("%d", rows);
    labelWidthText = Tenth(labelWidth);
    labelHeightText = Tenth(labelHeight);
    leftMarginText = Tenth(leftMargin);
    topMarginText = Tenth(topMargin);
    columnGapText = Tenth(columnGap);
    rowGapText = Tenth(rowGap);
}

void CUserSheetEdit::RefreshControls() {
    // Without the flag, each field written by UpdateData would call its change handler, which
    // reads all controls back while some still hold old text.
    m_bWriting = true;
    UpdateData(FALSE);
    m_bWriting = false;
}

bool CUserSheetEdit::IsVisibleForEdits() const {
    // The window is not visible yet while the dialog is being set up, so changes made then are
    // ignored too.
    return !m_bWriting && IsWindowVisible();
}

// Brings spin ranges and enabled controls in line with the form and the numbers, so both must be
// up to date before the call.
void CUserSheetEdit::UpdateRanges() {
    // No selection, -1, is treated like the free size in row 0.
    const int row = std::clamp(paperSizeIndex, 0, kUserPaperSizeCount - 1);
    const UserPaperSize& size = kUserPaperSizes[row];
    bool widthEditable = false;
    bool heightEditable = false;
    paperWidthMin = kUserPaperWidthMin;
    paperWidthMax = kUserPaperWidthMax;
    paperHeightMin = kUserPaperHeightMin;
    paperHeightMax = kUserPaperHeightMax;
    if (row == 0) {
        widthEditable = heightEditable = true;
    } else if (size.roll) {
        // Roll paper has a fixed width, and its length can grow from the row's height upwards.
        // Validate uses these same limits when the dialog is closed.
        paperWidthMin = paperWidthMax = size.width;
        paperHeightMin = size.height;
        paperHeightMax = kUserRollHeightMax;
        heightEditable = true;
    }

    // Spin buttons count in whole numbers, so lengths are held in tenths: 12.5 is position 125.
    const auto tenths = [](double v) { return RoundHalfAway(v * 10.0); };
    const auto spin = [this, &tenths](int id, double low, double high, double value) {
        if (auto* s = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(id))) {
            // The range comes first, since a position outside the current range would be cut to
            // it.
            s->SetRange32(tenths(low), tenths(high));
            s->SetPos(tenths(value));
        }
    };
    spin(IDC_USEREDIT_PAPER_WIDTH_SPIN, paperWidthMin, paperWidthMax, form.width);
    spin(IDC_USEREDIT_PAPER_HEIGHT_SPIN, paperHeightMin, paperHeightMax, form.height);
    if (auto* s = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_USEREDIT_COLUMNS_SPIN))) {
        s->SetRange32(1, kUserColumnsMax);
        s->SetPos(columns);
    }
    if (auto* s = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_USEREDIT_ROWS_SPIN))) {
        s->SetRange32(1, kUserRowsMax);
        s->SetPos(rows);
    }
    spin(IDC_USEREDIT_COLUMN_GAP_SPIN, 0.0, kUserColumnGapMax, columnGap);
    spin(IDC_USEREDIT_ROW_GAP_SPIN, 0.0, kUserRowGapMax, rowGap);
    // Label and margin limit each other so that the first label stays on the paper: with 210 wide
    // paper and a margin of 10, the label may be up to 200 wide.
    spin(IDC_USEREDIT_LABEL_WIDTH_SPIN, kUserLabelMin, form.width - leftMargin, labelWidth);
    spin(IDC_USEREDIT_LABEL_HEIGHT_SPIN, kUserLabelMin, form.height - topMargin, labelHeight);
    spin(IDC_USEREDIT_LEFT_MARGIN_SPIN, 0.0, form.width - labelWidth, leftMargin);
    spin(IDC_USEREDIT_TOP_MARGIN_SPIN, 0.0, form.height - labelHeight, topMargin);

    const auto enable = [this](std::initializer_list<int> ids, bool on) {
        for (const int id : ids) {
            if (CWnd* c = GetDlgItem(id)) {
                c->EnableWindow(on ? TRUE : FALSE);
            }
        }
    };
    enable({IDC_USEREDIT_PAPER_WIDTH, IDC_USEREDIT_PAPER_WIDTH_SPIN}, widthEditable);
    enable({IDC_USEREDIT_PAPER_HEIGHT, IDC_USEREDIT_PAPER_HEIGHT_SPIN}, heightEditable);
    // The kind can be chosen while a sheet is being created, not afterwards, because a change of
    // kind drops all items.
    enable({IDC_USEREDIT_PLAIN, IDC_USEREDIT_GRID}, createMode == 1);
    const bool grid = form.IsFixedGrid();
    const bool labels = grid || form.IsFree();
    enable({IDC_USEREDIT_SHAPE, IDC_USEREDIT_LABEL_WIDTH, IDC_USEREDIT_LABEL_WIDTH_SPIN,
            IDC_USEREDIT_LABEL_HEIGHT, IDC_USEREDIT_LABEL_HEIGHT_SPIN, IDC_USEREDIT_LEFT_MARGIN,
            IDC_USEREDIT_LEFT_MARGIN_SPIN, IDC_USEREDIT_TOP_MARGIN, IDC_USEREDIT_TOP_MARGIN_SPIN},
           labels);
    enable({IDC_USEREDIT_COLUMNS, IDC_USEREDIT_COLUMNS_SPIN, IDC_USEREDIT_ROWS,
            IDC_USEREDIT_ROWS_SPIN},
           grid);
    // A gap has no effect until there are two columns.
    enable({IDC_USEREDIT_COLUMN_GAP, IDC_USEREDIT_COLUMN_GAP_SPIN}, grid && columns > 1);
    enable({IDC_USEREDIT_ROW_GAP, IDC_USEREDIT_ROW_GAP_SPIN}, grid && rows > 1);
}

void CUserSheetEdit::AfterFieldChange() {
    // Reads the form's size and the current numbers, so handlers store the new value before they
    // call this.
    UpdateRanges();
    InvalidatePreview(TRUE);
}

// Editing the fields -------------------------------------------------------------------------

void CUserSheetEdit::OnKindChanged() {
    if (!IsVisibleForEdits()) {
        return;
    }
    UpdateData(TRUE);
    // Entries are read according to the kind, so those of the old kind cannot stay.
    form.ClearItems();
    form.kind = kindIndex;
    selectedLabel = -1;
    if (form.IsPlain()) {
        shapeIndex = 0;
    } else if (form.IsFixedGrid()) {
        // ApplyFieldsToForm fills an existing entry and does not add one, so the new kind starts
        // with an empty one.
        form.items.emplace_back(CSheetFormItem{});
    } else {
        form.items.emplace_back(CSheetFormFreeItem{});
        selectedLabel = 0;
    }
    // Comes after the shape has been set, and before the numbers are written to texts and form.
    ResetNumbers();
    WriteNumberTexts();
    ApplyFieldsToForm(TRUE);
    RefreshControls();
    AfterFieldChange();
}

void CUserSheetEdit::OnPaperSizeChanged() {
    if (!IsVisibleForEdits()) {
        return;
    }
    UpdateData(TRUE);
    if (paperSizeIndex < 0 || paperSizeIndex >= kUserPaperSizeCount) {
        return;
    }
    const UserPaperSize& row = kUserPaperSizes[paperSizeIndex];
    // The size goes straight into the form. The banner flag follows in Validate, from the row
    // chosen by then.
    form.paperClass = row.paperClass;
    form.width = row.width;
    form.height = row.height;
    paperWidthText = Tenth(row.width);
    paperHeightText = Tenth(row.height);
    // Shows the new size without calling the handlers for width and height.
    RefreshControls();
    AfterFieldChange();
}

void CUserSheetEdit::OnShapeChanged() {
    if (!IsVisibleForEdits()) {
        return;
    }
    UpdateData(TRUE);
    // A new shape keeps the label's decorations.
    ApplyFieldsToForm(FALSE);
    AfterFieldChange();
}

void CUserSheetEdit::OnPaperWidthChanged() {
    if (!IsVisibleForEdits()) {
        return;
    }
    UpdateData(TRUE);
    const double v = crt::atof(paperWidthText);
    // The handler runs at every keystroke, so a half-typed value is ignored without a message;
    // Validate reports it at the end. The size can be edited for class 0 alone, as other classes
    // take it from the table.
    if (form.paperClass == 0 && Within(v, kUserPaperWidthMin, kUserPaperWidthMax) &&
        v != form.width) {
        form.width = v;
        AfterFieldChange();
    }
}

void CUserSheetEdit::OnPaperHeightChanged() {
    if (!IsVisibleForEdits()) {
        return;
    }
    UpdateData(TRUE);
    const double v = crt::atof(paperHeightText);
    if (form.paperClass == 0 && Within(v, kUserPaperHeightMin, kUserPaperHeightMax) &&
        v != form.height) {
        form.height = v;
        AfterFieldChange();
    }
}

void CUserSheetEdit::OnColumnsChanged() {
    TakeCount(columnsText, columns, kUserColumnsMax);
}

void CUserSheetEdit::OnRowsChanged() {
    TakeCount(rowsText, rows, kUserRowsMax);
}

// text and count refer to members of the dialog. The text is therefore parsed after UpdateData,
// which has just put the new content into it.
void CUserSheetEdit::TakeCount(const CString& text, int& count, int most) {
    if (!IsVisibleForEdits() || !form.IsFixedGrid()) {
        return;
    }
    UpdateData(TRUE);
    const int v = crt::atoi(text);
    // An unchanged value is left out, which saves a rebuild of the positions and a redraw.
    if (v >= 1 && v <= most && v != count) {
        count = v;
        ApplyFieldsToForm(FALSE);
        AfterFieldChange();
    }
}

// Like TakeCount, for lengths. The caller works out the limits before UpdateData runs, from the
// numbers accepted so far.
void CUserSheetEdit::TakeLength(const CString& text, double& value, double low, double high) {
    if (!IsVisibleForEdits()) {
        return;
    }
    UpdateData(TRUE);
    const double v = crt::atof(text);
    if (Within(v, low, high) && v != value) {
        value = v;
        ApplyFieldsToForm(FALSE);
        AfterFieldChange();
    }
}

void CUserSheetEdit::OnLabelWidthChanged() {
    // The label may grow as far as the left margin leaves room on the paper.
    TakeLength(labelWidthText, labelWidth, kUserLabelMin, form.width - leftMargin);
}

void CUserSheetEdit::OnLabelHeightChanged() {
    TakeLength(labelHeightText, labelHeight, kUserLabelMin, form.height - topMargin);
}

void CUserSheetEdit::OnLeftMarginChanged() {
    TakeLength(leftMarginText, leftMargin, 0.0, form.width - labelWidth);
}

void CUserSheetEdit::OnTopMarginChanged() {
    TakeLength(topMarginText, topMargin, 0.0, form.height - labelHeight);
}

void CUserSheetEdit::OnColumnGapChanged() {
    TakeLength(columnGapText, columnGap, 0.0, kUserColumnGapMax);
}

void CUserSheetEdit::OnRowGapChanged() {
    TakeLength(rowGapText, rowGap, 0.0, kUserRowGapMax);
}

void CUserSheetEdit::OnNameChanged() {
    if (!IsVisibleForEdits()) {
        return;
    }
    UpdateData(TRUE);
    // Names do not appear in the preview, so nothing is redrawn.
    form.productName = productText;
    form.sheetUse = useText;
}

void CUserSheetEdit::OnSpinDelta(UINT nID, NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 1; // the step is made here, in tenths of a millimetre
    const auto* step = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    // Each edit field has the number just below its spin button.
    const int edit = nID - 1;
    struct Limits {
        int spin;
        double low;
        double high;
    };
    // Built anew for each step, because several limits depend on the current paper size, margins
    // and label size.
    const Limits limits[] = {
        {IDC_USEREDIT_PAPER_WIDTH_SPIN, kUserPaperWidthMin, kUserPaperWidthMax},
        {IDC_USEREDIT_PAPER_HEIGHT_SPIN, kUserPaperHeightMin, kUserPaperHeightMax},
        {IDC_USEREDIT_COLUMNS_SPIN, 1, kUserColumnsMax},
        {IDC_USEREDIT_ROWS_SPIN, 1, kUserRowsMax},
        {IDC_USEREDIT_LABEL_WIDTH_SPIN, kUserLabelMin, form.width - leftMargin},
        {IDC_USEREDIT_LABEL_HEIGHT_SPIN, kUserLabelMin, form.height - topMargin},
        {IDC_USEREDIT_LEFT_MARGIN_SPIN, 0.0, form.width - labelWidth},
        {IDC_USEREDIT_TOP_MARGIN_SPIN, 0.0, form.height - labelHeight},
        {IDC_USEREDIT_COLUMN_GAP_SPIN, 0.0, kUserColumnGapMax},
        {IDC_USEREDIT_ROW_GAP_SPIN, 0.0, kUserRowGapMax},
    };
    const auto found = std::find_if(std::begin(limits), std::end(limits), [nID](const Limits& l) {
        return l.spin == static_cast<int>(nID);
    });
    if (found == std::end(limits)) {
        return;
    }
    CString text;
    GetDlgItemText(edit, text);
    const bool count = nID == IDC_USEREDIT_COLUMNS_SPIN || nID == IDC_USEREDIT_ROWS_SPIN;
    // The step starts from the text in the field, not from the spin position: 12.3 and one step up
    // give 12.4, while a count of 3 becomes 4.
    double value = crt::atof(text) + step->iDelta * (count ? 1.0 : 0.1);
    // A margin that takes up nearly the whole paper can push the upper limit below the lower one.
    // std::clamp requires low <= high, so the upper limit is raised to the lower.
    value = std::clamp(value, found->low, std::max(found->low, found->high));
    // Setting the text raises the field's change message, and its handler takes the value into the
    // form; nothing more is needed here.
    SetDlgItemText(edit, count ? FormatString("%d", static_cast<int>(value)) : Tenth(value));
    if (auto* s = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(nID)))) {
        // Kept in the same tenths that UpdateRanges uses for the range.
        s->SetPos(count ? static_cast<int>(value) : RoundHalfAway(value * 10.0));
    }
}

// The form ---------------------------------------------------------------------------------

CSheetFormFreeItem* CUserSheetEdit::SelectedFreeLabel() {
    // The selection counts free labels alone, from 0. The pointer leads into form.items and is
    // lost when entries are added or removed.
    if (!form.IsFree() || selectedLabel < 0) {
        return nullptr;
    }
    int index = 0;
    for (SheetFormEntry& e : form.items) {
        if (auto* label = std::get_if<CSheetFormFreeItem>(&e)) {
            if (index++ == selectedLabel) {
                return label;
            }
        }
    }
    return nullptr;
}

// Copies the selected label into the numbers and texts. The controls themselves do not change
// until RefreshControls is called.
void CUserSheetEdit::LoadFreeLabel() {
    const CSheetFormFreeItem* label = SelectedFreeLabel();
    if (!label) {
        return;
    }
    shapeIndex = ShapeIndexOf(label->shape);
    labelWidth = label->labelWidth;
    labelHeight = label->labelHeight;
    leftMargin = label->x;
    topMargin = label->y;
    // A free label stands alone, so values left over from a grid are reset.
    columns = rows = 1;
    columnGap = rowGap = 0.0;
    WriteNumberTexts();
    // UpdateRanges works on the dialog's controls, so it waits until there is a window.
    if (GetSafeHwnd()) {
        UpdateRanges();
    }
}

void CUserSheetEdit::ApplyFieldsToForm(BOOL dropDecorations) {
    // A shape the combo box cannot show stays as it is until another shape is chosen.
    const auto shapeFor = [this](int current) {
        // A label of shape 3 shows as a circle and stays 3 while the circle is selected; choosing
        // the rectangle makes it 0.
        return ShapeIndexOf(current) == shapeIndex ? current : ShapeCode(shapeIndex);
    };
    // The fields describe a single group. A grid with several groups is left as it was read, since
    // its other groups would not fit these numbers.
    if (form.IsFixedGrid() && form.items.size() == 1) {
        auto* group = std::get_if<CSheetFormItem>(&form.items.front());
        if (!group) {
            return;
        }
        group->shape = shapeFor(group->shape);
        group->labelWidth = labelWidth;
        group->labelHeight = labelHeight;
        // The lists first get their new length, then their values. The counts are clamped so that
        // at least one label remains.
        group->columnPositions.assign(static_cast<size_t>(std::clamp(columns, 1, kUserColumnsMax)),
                                      0.0);
        group->rowPositions.assign(static_cast<size_t>(std::clamp(rows, 1, kUserRowsMax)), 0.0);
        for (size_t i = 0; i < group->columnPositions.size(); ++i) {
            // Each position builds on the one before: margin 10, width 50 and gap 2 give 10, 62,
            // 114. Columns that were spaced unevenly become even here.
            group->columnPositions[i] =
                i == 0 ? leftMargin : group->columnPositions[i - 1] + labelWidth + columnGap;
        }
        for (size_t i = 0; i < group->rowPositions.size(); ++i) {
            group->rowPositions[i] =
                i == 0 ? topMargin : group->rowPositions[i - 1] + labelHeight + rowGap;
        }
        if (dropDecorations) {
            group->decorations.clear();
        }
        group->reserved = 0;
        // A plain form also arrives at this branch, where SelectedFreeLabel returns null and
        // nothing is changed.
        group->bleed = 0;
    } else if (CSheetFormFreeItem* label = SelectedFreeLabel()) {
        label->shape = shapeFor(label->shape);
        label->labelWidth = labelWidth;
        label->labelHeight = labelHeight;
        label->x = leftMargin;
        label->y = topMargin;
        if (dropDecorations) {
            label->decorations.clear();
        }
    }
}

// Checks the texts in order and stops with a message at the first bad one. Values that passed
// before it have already been stored, so on FALSE the form may be partly updated; the dialog stays
// open in that case.
BOOL CUserSheetEdit::Validate() {
    const auto refuse = [](const char* message) {
        AfxMessageBox(SJ(message), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    };
    if (Blank(productText)) {
        return refuse("用紙名（型番）を入力してください。");
    }
    form.productName = productText;
    form.sheetUse = useText;
    form.companyName = makerText;
    if (kindIndex == kFormKindPlain || kindIndex == kFormKindFixed) {
        form.kind = kindIndex;
    }

    const int row = std::clamp(paperSizeIndex, 0, kUserPaperSizeCount - 1);
    // For a listed paper the table decides the size, not the text in the disabled fields.
    if (form.paperClass != 0) {
        form.width = kUserPaperSizes[row].width;
        form.height = kUserPaperSizes[row].height;
        form.banner = 0;
    } else {
        if (Blank(paperWidthText)) {
            return refuse("用紙の幅を入力してください。");
        }
        const double w = crt::atof(paperWidthText);
        // These limits were set by UpdateRanges for the chosen row, so roll paper has to keep
        // exactly its own width.
        if (!Within(w, paperWidthMin, paperWidthMax)) {
            return refuse("用紙の幅が不正です。");
        }
        if (Blank(paperHeightText)) {
            return refuse("用紙の高さを入力してください。");
        }
        const double h = crt::atof(paperHeightText);
        if (!Within(h, paperHeightMin, paperHeightMax)) {
            return refuse("用紙の高さが不正です。");
        }
        form.width = w;
        form.height = h;
        // Marks the sheet as roll paper, by which RowOfForm finds its row again later.
        form.banner = kUserPaperSizes[row].roll;
    }

    if (form.IsFixedGrid()) {
        // The entries refer to the member texts, so no control is read again.
        const struct {
            const CString& text;
            const char* empty;
            const char* wrong;
            double low, high;
            bool whole;
        } checks[] = {
            {columnsText, "ラベルの横方向の面数を入力してください。",
             "ラベルの横方向の面数が不正です。", 1, kUserColumnsMax, true},
            {rowsText, "ラベルの縦方向の面数を入力してください。",
             "ラベルの縦方向の面数が不正です。", 1, kUserRowsMax, true},
            {columnGapText, "ラベルの左右間隔を入力してください。", "ラベルの左右間隔が不正です。",
             0, kUserColumnGapMax, false},
            {rowGapText, "ラベルの上下間隔を入力してください。", "ラベルの上下間隔が不正です。", 0,
             kUserRowGapMax, false},
        };
        for (const auto& c : checks) {
            if (Blank(c.text)) {
                return refuse(c.empty);
            }
            // atoi stops at the decimal point, so a count typed as "3.7" is judged as 3.
            const double v = c.whole ? crt::atoi(c.text) : crt::atof(c.text);
            if (!Within(v, c.low, c.high)) {
                return refuse(c.wrong);
            }
        }
        // Stored after all four texts have passed.
        columns = crt::atoi(columnsText);
        rows = crt::atoi(rowsText);
        columnGap = crt::atof(columnGapText);
        rowGap = crt::atof(rowGapText);
    }
    // A plain sheet has no label, so its label fields are not checked.
    if (form.IsPlain()) {
        return TRUE;
    }
    // The limits here are fixed ones and do not depend on the paper. A label that runs over the
    // edge passes and is left to the question in CheckLayout.
    const struct {
        const CString& text;
        const char* empty;
        const char* wrong;
        double high;
        double& value;
        double low;
    } lengths[] = {
        {labelWidthText, "ラベルの幅を入力してください。", "ラベルの幅が不正です。",
         kUserLabelWidthMax, labelWidth, kUserLabelMin},
        {labelHeightText, "ラベルの高さを入力してください。", "ラベルの高さが不正です。",
         kUserLabelHeightMax, labelHeight, kUserLabelMin},
        {leftMarginText, "ラベルの左余白を入力してください。", "ラベルの左余白が不正です。",
         kUserLeftMarginMax, leftMargin, 0.0},
        {topMarginText, "ラベルの上余白を入力してください。", "ラベルの上余白が不正です。",
         kUserTopMarginMax, topMargin, 0.0},
    };
    for (const auto& c : lengths) {
        if (Blank(c.text)) {
            return refuse(c.empty);
        }
        const double v = crt::atof(c.text);
        if (!Within(v, c.low, c.high)) {
            return refuse(c.wrong);
        }
        // A reference to the dialog's own number, from which ApplyFieldsToForm builds the form.
        c.value = v;
    }
    return TRUE;
}

bool CUserSheetEdit::HasOverlappingLabels(const CSheetForm& form) {
    std::vector<std::pair<RECT, int>> labels;
    for (const SheetFormEntry& e : form.items) {
        if (const auto* label = std::get_if<CSheetFormFreeItem>(&e)) {
            labels.emplace_back(RoundedRect(label->LabelRect()), label->shape);
        }
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        // Starting after i compares each pair once and no label with itself.
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const RECT& a = labels[i].first;
            const RECT& b = labels[j].first;
            // Only labels whose boxes meet can overlap; the regions decide for those.
            if (std::max(a.left, b.left) >= std::min(a.right, b.right) ||
                std::max(a.top, b.top) >= std::min(a.bottom, b.bottom)) {
                // Labels that just touch count as separate: with a.right and b.left both 50, the
                // shared width is empty.
                continue;
            }
            CRgn first;
            CRgn second;
            CRgn both;
            // CombineRgn needs an existing region to write to, hence the empty one. Two circles
            // whose boxes meet at a corner can still be apart, which the regions show. If a region
            // cannot be made, the pair counts as overlapping, so the user is asked.
            if (!MakeLabelRegion(first, a, labels[i].second) ||
                !MakeLabelRegion(second, b, labels[j].second) || !both.CreateRectRgn(0, 0, 0, 0) ||
                both.CombineRgn(&first, &second, RGN_AND) != NULLREGION) {
                return true;
            }
        }
    }
    return false;
}

// Overlap and overflow are questions the user may accept; answering no returns to the dialog.
BOOL CUserSheetEdit::CheckLayout() {
    const auto goOn = [](UINT message) {
        return AfxMessageBox(message, MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
    if (form.IsFixedGrid()) {
        for (const SheetFormEntry& e : form.items) {
            const auto* g = std::get_if<CSheetFormItem>(&e);
            if (!g) {
                continue;
            }
            const auto& cols = g->columnPositions;
            const auto& rws = g->rowPositions;
            // The first two positions are enough for evenly spaced ones, as ApplyFieldsToForm
            // makes them. A group with one column or row has nothing to compare.
            if ((cols.size() >= 2 && cols[0] + g->labelWidth > cols[1]) ||
                (rws.size() >= 2 && rws[0] + g->labelHeight > rws[1])) {
                if (!goOn(IDS_LABELS_OVERLAP)) {
                    return FALSE;
                }
            }
            // The last label reaches furthest: a last column at 114 with a width of 50 ends at 164
            // and fits paper 210 wide.
            if ((!cols.empty() && cols.back() + g->labelWidth > form.width) ||
                (!rws.empty() && rws.back() + g->labelHeight > form.height)) {
                if (!goOn(IDS_LABELS_OVERFLOW)) {
                    return FALSE;
                }
            }
        }
        return TRUE;
    }
    if (!form.IsFree()) {
        return TRUE;
    }
    bool any = false;
    bool outside = false;
    for (const SheetFormEntry& e : form.items) {
        if (const auto* label = std::get_if<CSheetFormFreeItem>(&e)) {
            any = true;
            const DRect r = label->LabelRect();
            // Right and bottom are tested alone, because the margins accepted in the fields start
            // at 0.
            outside = outside || r.right > form.width || r.bottom > form.height;
        }
    }
    // A free sheet without labels is refused outright, with no question.
    if (!any) {
        AfxMessageBox(IDS_NO_LABELS, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The question is asked only when there is an overlap, and ahead of the one about the edges.
    if (HasOverlappingLabels(form) && !goOn(IDS_LABELS_OVERLAP)) {
        return FALSE;
    }
    return !outside || goOn(IDS_LABELS_OVERFLOW);
}

// Returns true when the name is taken, after telling the user. Without a list nothing is compared.
bool CUserSheetEdit::AskDuplicate() const {
    if (formList) {
        for (const CSheetForm& other : *formList) {
            if (other.IsSameProduct(form)) {
                AfxMessageBox(IDS_DUPLICATE_FORM_NAME, MB_OK | MB_ICONEXCLAMATION);
                return true;
            }
        }
    }
    return false;
}

void CUserSheetEdit::OnOK() {
    // UpdateData has to come first, as Validate works on the texts it fetches.
    if (!UpdateData(TRUE) || !Validate()) {
        return;
    }
    // Validate has filled the numbers; now the form gets its positions from them, which
    // CheckLayout then examines. Decorations are kept.
    ApplyFieldsToForm(FALSE);
    if (!CheckLayout()) {
        return;
    }
    if (createMode || saveAsNew) {
        if (AskDuplicate()) {
            return;
        }
    } else if (!form.IsSameProduct(formAtOpening)) {
        // An existing sheet was renamed. Yes saves it as a new one, if the name is free; no closes
        // the dialog with saveAsNew still 0.
        if (AfxMessageBox(IDS_ASK_SAVE_AS_NEW, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            if (AskDuplicate()) {
                return;
            }
            saveAsNew = 1;
        }
    }
    // Closes directly, since the data has already been fetched and checked.
    EndDialog(IDOK);
}
