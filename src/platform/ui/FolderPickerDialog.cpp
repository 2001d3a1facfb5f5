/*
 * Lets the user choose a folder, in Qt's own dialog or, when an answerer is set, by calling that
 * instead and showing nothing. m_strFolder gives the place to start from and takes the chosen
 * folder on IDOK; with another result it stays as it was.
 */
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Wnd.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>

namespace {

CFolderPickerDialog::Answerer& FolderAnswerer() {
    static CFolderPickerDialog::Answerer answerer;
    return answerer;
}

} // namespace

CFolderPickerDialog::CFolderPickerDialog(LPCSTR lpszFolder, DWORD dwFlags, CWnd* pParentWnd)
    : m_strFolder(lpszFolder), m_pParentWnd(pParentWnd) {
    m_ofn.Flags = dwFlags;
}

CString CFolderPickerDialog::GetStartFolder() const {
    QString path = ToQString(m_strFolder);
    if (path.isEmpty()) {
        return CString();
    }
    // Up to the nearest folder that exists; the root exists.
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    // Each round steps to the parent: with only "/data" on disk, "/data/a/b" goes to "/data/a" and
    // then "/data".
    while (!info.isDir() && !info.isRoot()) {
        info.setFile(info.absolutePath());
    }
    return FromQString(info.absoluteFilePath());
}

int CFolderPickerDialog::DoModal() {
    if (FolderAnswerer()) {
        const Answer answer = FolderAnswerer()(*this);
        if (answer.result == IDOK) {
            m_strFolder = answer.folder;
        }
        return answer.result;
    }
    QFileDialog dialog(m_pParentWnd ? m_pParentWnd->GetWidget() : nullptr,
                       ToQString(m_ofn.strTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const CString start = GetStartFolder();
    if (!start.IsEmpty()) {
        dialog.setDirectory(ToQString(start));
    }
    // An accepted dialog with nothing selected counts as cancelled, which also keeps front() below
    // off an empty list.
    if (AfxRunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return IDCANCEL;
    }
    m_strFolder = FromQString(QDir::cleanPath(dialog.selectedFiles().front()));
    return IDOK;
}

// Hands back the answerer set before, so that a caller can restore it.
CFolderPickerDialog::Answerer CFolderPickerDialog::SetAnswerer(Answerer answerer) {
    return std::exchange(FolderAnswerer(), std::move(answerer));
}
