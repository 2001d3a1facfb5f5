/*
 * Compares the proposed name with the existing ones exactly and stops at the first match with a
 * message; the index in except is passed over.
 */
#include "dialogs/SheetNameCheck.h"

#include "platform/base/CodePage.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"

bool RefuseTakenSheetName(CWnd* owner, const std::vector<CString>& names, const CString& name,
                          int except) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (static_cast<int>(i) != except && names[i] == name) {
            AfxShowMessageBox(owner, "同名のｼｰﾄがあります。"_sj, AfxGetAppName(),
                              MB_OK | MB_ICONEXCLAMATION);
            return true;
        }
    }
    return false;
}
