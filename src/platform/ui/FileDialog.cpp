#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/DialogManager.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Wnd.h"

#include <optional>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QItemSelectionModel>
#include <QtGui/QFileSystemModel>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QTreeView>

namespace {

CFileDialog::Answerer& FileAnswerer() {
    static CFileDialog::Answerer answerer;
    return answerer;
}

// Asking a test's answerer again and again would never end with a refusing dialog.
constexpr int kAnswerRounds = 8;

// The file dialog that asks its owner before it accepts a name. A name typed without an
// extension takes the one of the file type chosen when the name is accepted, as on the desktop,
// or the dialog's default extension when that type names none ("*.*"). A name to save under takes
// it whatever folders exist: a design named "bg" is bg.zn5 even where the folder shown holds a
// folder "bg"; that folder opens typed with its slash ("bg/") or from the list. A name to open
// is judged in the folder the dialog shows, never in the program's current folder: one that is
// a folder there opens that folder and asks the owner nothing.
class FileChooser : public QFileDialog {
public:
    FileChooser(CFileDialog* owner, QWidget* parent, const QString& caption)
        : QFileDialog(parent, caption), m_owner(owner) {}

    void SetTypeExtension(const QString& type, const QString& extension) {
        m_typeExtensions.insert(type, extension);
    }
    void SetFallbackExtension(const QString& extension) { m_fallbackExtension = extension; }

    void accept() override {
        auto* field = findChild<QLineEdit*>("fileNameEdit");
        const QString typed = field ? field->text() : QString();
        QString extension = m_typeExtensions.value(selectedNameFilter());
        if (extension.isEmpty()) {
            extension = m_fallbackExtension;
        }
        if (field && !extension.isEmpty() && GivesExtension(typed)) {
            LetGoOfFolderTyped(typed);
            field->setText(typed + '.' + extension);
        }
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && QFileInfo(files.front()).isDir()) {
            QFileDialog::accept();
        } else if (!files.isEmpty() && m_owner->AcceptPath(FromQString(files.front()))) {
            QFileDialog::accept();
        }
        // A name refused, by the owner or at the question to replace a file, stays as typed.
        if (field && isVisible() && field->text() != typed) {
            field->setText(typed);
        }
    }

private:
    // Whether a typed name of one file takes an extension: one without a dot in its last part,
    // and to open, one that names no folder of the folder shown.
    bool GivesExtension(const QString& typed) const {
        if (typed.isEmpty() || typed.contains('"') || typed.endsWith('/')) {
            return false;
        }
        if (typed.mid(typed.lastIndexOf('/') + 1).contains('.')) {
            return false;
        }
        return acceptMode() == AcceptSave ||
               !QFileInfo(directory().absoluteFilePath(typed)).isDir();
    }

    // The list selects the folder a name names as it is typed, and a selected row outweighs the
    // name typed when the dialog accepts: unless the field still has the focus, which a click on
    // the accept button takes, the dialog would open that folder instead of taking the name with
    // its extension. A folder chosen in the list under another name stays chosen.
    void LetGoOfFolderTyped(const QString& typed) {
        auto* list = findChild<QListView*>("listView");
        QItemSelectionModel* selection = list ? list->selectionModel() : nullptr;
        if (!selection) {
            return;
        }
        const QString folder = QDir::cleanPath(directory().absoluteFilePath(typed));
        for (const QModelIndex& row : selection->selectedRows()) {
            if (QDir::cleanPath(row.data(QFileSystemModel::FilePathRole).toString()) == folder) {
                selection->select(row, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
            }
        }
    }

    CFileDialog* m_owner;
    QHash<QString, QString> m_typeExtensions;
    QString m_fallbackExtension;
};

// The details list shows the size, type and date of each file whole, each column as wide as
// its texts; the name takes the rest.
void FitDetailColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>("treeView");
    if (!list) {
        return;
    }
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

// Alt and a letter typed in one of the file dialog's own fields, which would take it as text,
// is a dialog's letter as everywhere else: the strip's letters work from anywhere in the file
// dialog, so its dialog manager is asked first, and a letter that names nothing beeps and types
// nothing. The strip's own controls hand their keys on themselves, and a letter of the file
// dialog's own is found by Qt before the key is typed.
class FileDialogLetters : public QObject {
public:
    FileDialogLetters(CWnd* strip, const QWidget& dialog) : m_strip(strip), m_dialog(dialog) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FileDialogLetters() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget* focus = m_dialog.focusWidget();
        if (event->type() != QEvent::KeyPress || watched != focus ||
            (m_strip && m_strip->GetWidget()->isAncestorOf(focus))) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) != Qt::AltModifier) {
            return false;
        }
        MSG msg{nullptr, WM_KEYDOWN, VirtualKeyFromQtKey(key->key()), 0, GetTickCount(), {0, 0}};
        if (m_strip && AfxIsDialogMessage(m_strip, &msg)) {
            return true;
        }
        if (key->text().isEmpty() || !key->text().at(0).isPrint()) {
            return false;
        }
        MessageBeep(0);
        return true;
    }

private:
    CWnd* m_strip;
    const QWidget& m_dialog;
};

int LastSeparator(const CString& path) {
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

} // namespace

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt),
      m_strFilter(lpszFilter), m_strPathName(lpszFileName), m_pOwnerWnd(pParentWnd) {
    m_ofn.Flags = dwFlags;
}

BOOL CFileDialog::OnFileNameOK() {
    return FALSE;
}

BOOL CFileDialog::AcceptPath(const CString& path) {
    const CString before = m_strPathName;
    m_strPathName = path;
    if (OnFileNameOK()) {
        m_strPathName = before;
        return FALSE;
    }
    return TRUE;
}

bool CFileDialog::CreateExtraPanel() {
    if (!(m_ofn.Flags & OFN_ENABLETEMPLATE) || !m_ofn.lpTemplateName ||
        !IS_INTRESOURCE(m_ofn.lpTemplateName)) {
        return false;
    }
    m_nIDTemplate = static_cast<UINT>(reinterpret_cast<UINT_PTR>(m_ofn.lpTemplateName));
    // The strip is a child of the file dialog, which is no window of ours: it is made alone
    // and put into the file dialog's layout there.
    return CreateFromTemplate(nullptr, false) != FALSE;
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

namespace {

// The patterns in the brackets that end a filter's description, or nothing.
CString BracketedPatterns(const CString& description) {
    const int open = description.ReverseFind('(');
    if (open < 0 || description.Right(1) != ")") {
        return CString();
    }
    return description.Mid(open + 1, description.GetLength() - open - 2);
}

// The extension a file type gives a name typed without one: that of its first pattern when the
// pattern names one ("*.jpg"), nothing for a pattern that takes any ("*.*", "*").
CString ExtensionOfPatterns(const CString& patterns) {
    CString first = patterns;
    const int semicolon = first.Find(';');
    if (semicolon >= 0) {
        first = first.Left(semicolon);
    }
    first.Trim();
    if (first.Left(2) != "*.") {
        return CString();
    }
    const CString extension = first.Mid(2);
    return extension.FindOneOf("*?") >= 0 ? CString() : extension;
}

// What the type list shows for each filter: its description, with the patterns in brackets
// after it unless it ends with them already ("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)"), as this system's filter strings
// write them. The list matches files by what the brackets hold, a space between patterns.
std::vector<CString> FilterLabels(LPCSTR filter) {
    std::vector<CString> labels;
    for (const auto& [description, patterns] : CFileDialog::ParseFilter(filter)) {
        CString shown = BracketedPatterns(description);
        CString label = description;
        if (!shown.IsEmpty() && shown.CompareNoCase(patterns) == 0) {
            label = description.Left(description.GetLength() - shown.GetLength() - 1);
        } else {
            label += " (";
            shown = patterns;
        }
        shown.Replace(';', ' ');
        labels.push_back(label + shown + ")");
    }
    return labels;
}

} // namespace

INT_PTR CFileDialog::DoModal() {
    const bool panel = CreateExtraPanel();
    INT_PTR result = IDCANCEL;
    if (FileAnswerer()) {
        // A refused name keeps the dialog open: the answerer is asked again.
        for (int round = 0; round < kAnswerRounds; ++round) {
            const Answer answer = FileAnswerer()(*this);
            if (answer.result != IDOK) {
                break;
            }
            if (AcceptPath(answer.path)) {
                m_ofn.nFilterIndex = answer.filterIndex;
                result = IDOK;
                break;
            }
        }
    } else {
        result = RunQtDialog();
    }
    if (panel) {
        DestroyWindow();
    }
    return result;
}

INT_PTR CFileDialog::RunQtDialog() {
    FileChooser dialog(this, m_pOwnerWnd ? m_pOwnerWnd->GetWidget() : nullptr,
                       ToQString(m_ofn.strTitle));
    QStringList filters;
    const auto types = ParseFilter(m_strFilter);
    const std::vector<CString> labels = FilterLabels(m_strFilter);
    for (size_t i = 0; i < labels.size(); ++i) {
        filters << ToQString(labels[i]);
        dialog.SetTypeExtension(filters.back(), ToQString(ExtensionOfPatterns(types[i].second)));
    }
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    FitDetailColumns(dialog);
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
    dialog.SetFallbackExtension(ToQString(m_strDefExt));
    CWnd* stripOwner = nullptr;
    if (QWidget* strip = GetWidget()) {
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            strip->setParent(&dialog);
            grid->addWidget(strip, grid->rowCount(), 0, 1, grid->columnCount());
            strip->show();
            stripOwner = this;
        }
    }
    std::optional<FileDialogLetters> letters(std::in_place, stripOwner, dialog);
    const int done = AfxRunModal(dialog);
    letters.reset();
    if (QWidget* strip = GetWidget()) {
        // The strip goes with this object, not with the file dialog.
        strip->hide();
        strip->setParent(nullptr);
    }
    if (done != QDialog::Accepted) {
        return IDCANCEL;
    }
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
