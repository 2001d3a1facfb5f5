#include "platform/ui/CommonDialogs.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Wnd.h"

#include <QtWidgets/QFileDialog>

namespace {

CFileDialog::Answerer& FileAnswerer() {
    static CFileDialog::Answerer answerer;
    return answerer;
}

int LastSeparator(const CString& path) {
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt), m_strFilter(lpszFilter),
      m_strPathName(lpszFileName), m_pParentWnd(pParentWnd) {
    m_ofn.Flags = dwFlags;
}

std::vector<std::pair<CString, CString>> CFileDialog::ParseFilter(LPCSTR lpszFilter) {
    std::vector<std::pair<CString, CString>> result;
    const CString filter(lpszFilter);
    int start = 0;
    while (start < filter.GetLength()) {
        const int bar1 = filter.Find('|', start);
        if (bar1 < 0) {
            break;
        }
        const int bar2 = filter.Find('|', bar1 + 1);
        const int end = bar2 < 0 ? filter.GetLength() : bar2;
        const CString name = filter.Mid(start, bar1 - start);
        if (name.IsEmpty()) {
            break;
        }
        result.emplace_back(name, filter.Mid(bar1 + 1, end - bar1 - 1));
        start = end + 1;
    }
    return result;
}

int CFileDialog::DoModal() {
    if (FileAnswerer()) {
        const Answer answer = FileAnswerer()(*this);
        if (answer.result == IDOK) {
            m_strPathName = answer.path;
            m_ofn.nFilterIndex = answer.filterIndex;
        }
        return answer.result;
    }
    QStringList filters;
    for (const auto& [name, patterns] : ParseFilter(m_strFilter)) {
        QString p = ToQString(patterns);
        p.replace(';', ' ');
        filters << ToQString(name) + " (" + p + ")";
    }
    QFileDialog dialog(m_pParentWnd ? m_pParentWnd->GetWidget() : nullptr,
                       ToQString(m_ofn.strTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(m_bOpenFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!(m_ofn.Flags & OFN_OVERWRITEPROMPT)) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    dialog.setNameFilters(filters);
    if (m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= static_cast<DWORD>(filters.size())) {
        dialog.selectNameFilter(filters[static_cast<int>(m_ofn.nFilterIndex) - 1]);
    }
    if (!m_ofn.strInitialDir.IsEmpty()) {
        dialog.setDirectory(ToQString(m_ofn.strInitialDir));
    }
    if (!m_strPathName.IsEmpty()) {
        dialog.selectFile(ToQString(m_strPathName));
    }
    if (!m_strDefExt.IsEmpty()) {
        dialog.setDefaultSuffix(ToQString(m_strDefExt));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return IDCANCEL;
    }
    m_strPathName = FromQString(dialog.selectedFiles().front());
    m_ofn.nFilterIndex = static_cast<DWORD>(filters.indexOf(dialog.selectedNameFilter()) + 1);
    return IDOK;
}

CString CFileDialog::GetFileName() const {
    return m_strPathName.Mid(LastSeparator(m_strPathName) + 1);
}

CString CFileDialog::GetFileExt() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CFileDialog::Answerer CFileDialog::SetAnswerer(Answerer answerer) {
    Answerer old = std::move(FileAnswerer());
    FileAnswerer() = std::move(answerer);
    return old;
}
