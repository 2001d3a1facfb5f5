/*
 * Hands the base class the sheets without the current one, which becomes the movable line: for A,
 * B, C with current 1 the others are A, C, the position is 1 and the last place 2.
 */
#include "dialogs/SheetMoveDlg.h"

#include "resources/SheetDialogTemplates.h"

namespace {

// Works on its own copy, so the constructor's names keep the current sheet.
std::vector<CString> Without(std::vector<CString> names, int index) {
    if (index >= 0 && index < static_cast<int>(names.size())) {
        names.erase(names.begin() + index);
    }
    return names;
}

} // namespace

CSheetMoveDlg::CSheetMoveDlg(CWnd* pParent, const std::vector<CString>& names, int current)
    : CSheetPlaceDlg(IDD_SHEET_MOVE, pParent, Without(names, current), current,
                     static_cast<int>(names.size()) - 1) {
    if (current >= 0 && current < static_cast<int>(names.size())) {
        m_strName = names[static_cast<size_t>(current)];
    }
}

void CSheetMoveDlg::OnOK() {
    if (m_nPosition >= 0) {
        EndDialog(IDOK);
    }
}
