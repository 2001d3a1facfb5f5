// The file dialog with a child template: the strip's controls belong to the dialog object,
// which fills them, reads them back and may refuse a name (the dialog then stays open and the
// test's answerer is asked again); without a template the answer is taken as it is.
#include "platform/base/CodePage.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ResourceTables.h"
#include "support/ShownFileDialog.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

namespace {

enum : int { kStrip = 9483, kResolution = 1829, kRange = 1830 };

const DialogItemTemplate kStripItems[] = {
    {IDC_STATIC, "STATIC", "保存解像度(&H)", SS_LEFT | WS_VISIBLE, 7, 1, 56, 8},
    {kResolution, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 66, 0, 49, 12},
    {kRange, "STATIC", "", SS_LEFT | WS_VISIBLE, 123, 3, 80, 8},
};
const DialogTemplate kStripTemplate = {
    kStrip,     DS_CONTROL | WS_CHILD | WS_VISIBLE, "", "ＭＳ Ｐゴシック", 9, 0, 0, 285, 16,
    kStripItems};

// Accepts a name only with a whole resolution from 50 to 600 written plainly.
class ResolutionDialog : public CFileDialog {
public:
    ResolutionDialog()
        : CFileDialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      SJ("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|JPEG (*.JPG)|*.jpg||")) {
        m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
        m_ofn.lpTemplateName = MAKEINTRESOURCE(kStrip);
    }
    CString rangeText = SJ("(50～600 DPI)");
    CString resolutionText = "96";
    int resolution = 50;
    int refusals = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kRange, rangeText);
        DDX_Text(pDX, kResolution, resolutionText);
        DDV_MaxChars(pDX, resolutionText, 4);
    }
    BOOL OnFileNameOK() override {
        UpdateData(TRUE);
        CString text = resolutionText;
        text.Trim();
        const int n = std::atoi(text);
        CString plain;
        plain.Format("%d", n);
        if (n < 50 || n > 600 || plain != text) {
            ++refusals;
            return TRUE;
        }
        resolution = n;
        return FALSE;
    }
};

TEST(FileDialog, ChildTemplateControlsAreTheDialogsAndMayRefuseTheName) {
    RegisterDialogTemplate(kStripTemplate);
    ResolutionDialog dlg;
    int round = 0;
    const auto old = CFileDialog::SetAnswerer([&](CFileDialog& d) {
        CString shown;
        d.GetDlgItemText(kRange, shown);
        EXPECT_EQ(shown, SJ("(50～600 DPI)"));
        d.GetDlgItemText(kResolution, shown);
        EXPECT_EQ(shown, CString(round == 0 ? "96" : "0300"));
        d.SetDlgItemText(kResolution, round++ == 0 ? "0300" : " 300");
        return CFileDialog::Answer{IDOK, CString("/tmp/page.bmp"), 1};
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(round, 2);
    EXPECT_EQ(dlg.refusals, 1);
    EXPECT_EQ(dlg.resolution, 300);
    EXPECT_EQ(dlg.GetPathName(), CString("/tmp/page.bmp"));
    EXPECT_EQ(dlg.GetFileExt(), CString("bmp"));
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr) << "the strip goes with the dialog";

    // A name refused every time ends as a cancel, not as an endless dialog.
    ResolutionDialog stubborn;
    CFileDialog::SetAnswerer([](CFileDialog& d) {
        d.SetDlgItemText(kResolution, "601");
        return CFileDialog::Answer{IDOK, CString("/tmp/x.bmp"), 1};
    });
    EXPECT_EQ(stubborn.DoModal(), IDCANCEL);
    EXPECT_EQ(stubborn.GetPathName(), CString());
    CFileDialog::SetAnswerer(old);
}

TEST(FileDialog, WithoutTemplateTheAnswerIsTaken) {
    CFileDialog dlg(TRUE, "zn5", nullptr, OFN_HIDEREADONLY, "Designs (*.zn5)|*.zn5||");
    const auto old = CFileDialog::SetAnswerer([](const CFileDialog& d) {
        EXPECT_TRUE(d.IsOpenDialog());
        return CFileDialog::Answer{IDOK, CString("/srv/a.zn5"), 1};
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetFileTitle(), CString("a"));
    CFileDialog::SetAnswerer(old);
}

// Escape and Enter typed in the strip's field mean the file dialog's buttons, as they do in
// the dialog's own fields: Escape cancels, Enter saves (the strip's check still applies).
TEST(FileDialog, EndKeysInTheStripReachTheFileDialog) {
    RegisterDialogTemplate(kStripTemplate);
    TempDir dir;
    const struct {
        Qt::Key key;
        INT_PTR result;
        int resolution;
    } cases[] = {{Qt::Key_Escape, IDCANCEL, 50}, {Qt::Key_Return, IDOK, 300}};
    for (const auto& c : cases) {
        ResolutionDialog dlg;
        dlg.resolutionText = "300";
        dlg.m_ofn.strInitialDir = dir.path().string().c_str();
        bool typed = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            CWnd* field = dlg.GetDlgItem(kResolution);
            if (!dialog || !field) {
                ADD_FAILURE() << "no file dialog with its strip";
                return;
            }
            dialog->selectFile(QString::fromStdString(dir / "page.bmp"));
            field->GetWidget()->setFocus();
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(field->GetWidget(), &press);
            typed = true;
            // A key that went nowhere leaves the dialog open: end it so the test goes on.
            QTimer::singleShot(2000, dialog, [dialog] {
                ADD_FAILURE() << "the file dialog stayed open after the key";
                dialog->reject();
            });
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.key;
        EXPECT_TRUE(typed);
        EXPECT_EQ(dlg.resolution, c.resolution) << c.key;
    }
}

// A key typed with Alt or alone into a file dialog's widget, as the keyboard sends it.
void TypeKey(QWidget& focus, bool alt, int key, const QString& text) {
    const Qt::KeyboardModifiers modifiers = alt ? Qt::AltModifier : Qt::NoModifier;
    const auto send = [&focus](QEvent::Type type, int k, Qt::KeyboardModifiers m,
                               const QString& t) {
        QKeyEvent event(type, k, m, t);
        QApplication::sendEvent(&focus, &event);
    };
    if (alt) {
        send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, {});
    }
    send(QEvent::KeyPress, key, modifiers, text);
    send(QEvent::KeyRelease, key, modifiers, text);
    if (alt) {
        send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, {});
    }
}

// The strip's letter reaches its field from anywhere in the file dialog, as a dialog's letters
// do, and types nothing; a letter that names nothing types nothing either; the letter alone is
// typed into the file name as any letter is.
TEST(FileDialog, TheStripsLetterReachesItsFieldFromAnywhereInTheFileDialog) {
    RegisterDialogTemplate(kStripTemplate);
    TempDir dir;
    const struct {
        const char* what;
        bool fromStrip;
        bool alt;
        int key;
        const char* name;
        bool inStrip;
    } cases[] = {
        {"Alt+H in the file name", false, true, Qt::Key_H, "exp2", true},
        {"Alt+H in the strip's field", true, true, Qt::Key_H, "exp2", true},
        {"Alt+Q in the file name", false, true, Qt::Key_Q, "exp2", false},
        {"Alt+Q in the strip's field", true, true, Qt::Key_Q, "exp2", true},
        {"H alone in the file name", false, false, Qt::Key_H, "exp2h", false},
    };
    for (const auto& c : cases) {
        ResolutionDialog dlg;
        dlg.m_ofn.strInitialDir = dir.path().string().c_str();
        bool typed = false;
        QTimer::singleShot(0, [&] {
            const auto [dialog, name] = FindShownFileDialog();
            CWnd* field = dlg.GetDlgItem(kResolution);
            if (!name || !field) {
                ADD_FAILURE() << "no strip in the file dialog";
                return;
            }
            name->setText("exp2");
            QWidget* focus = c.fromStrip ? field->GetWidget() : name;
            focus->setFocus();
            TypeKey(*focus, c.alt, c.key, QString(QChar(c.key)).toLower());
            EXPECT_EQ(name->text().toStdString(), c.name) << c.what;
            CString resolution;
            field->GetWindowText(resolution);
            EXPECT_EQ(resolution, CString("96")) << c.what;
            EXPECT_EQ(dialog->focusWidget() == field->GetWidget(), c.inStrip) << c.what;
            typed = true;
            dialog->reject();
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.what;
        EXPECT_TRUE(typed) << c.what;
    }
}

// A file dialog without a strip types no letter given with Alt into its name either.
TEST(FileDialog, AltAndALetterTypesNothingInAFileDialogWithoutAStrip) {
    TempDir dir;
    const struct {
        bool alt;
        const char* name;
    } cases[] = {{true, "exp2"}, {false, "exp2q"}};
    for (const auto& c : cases) {
        CFileDialog dlg(FALSE, "bmp", nullptr, OFN_HIDEREADONLY, SJ("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp||"));
        dlg.m_ofn.strInitialDir = dir.path().string().c_str();
        bool typed = false;
        QTimer::singleShot(0, [&] {
            const auto [dialog, name] = FindShownFileDialog();
            if (!name) {
                return;
            }
            name->setText("exp2");
            name->setFocus();
            TypeKey(*name, c.alt, Qt::Key_Q, "q");
            EXPECT_EQ(name->text().toStdString(), c.name) << c.alt;
            typed = true;
            dialog->reject();
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.alt;
        EXPECT_TRUE(typed) << c.alt;
    }
}

enum : int { kOwner = 9484, kOwnerName = 1831 };
const DialogItemTemplate kOwnerItems[] = {
    {IDC_STATIC, "STATIC", "名前(&N)", SS_LEFT | WS_VISIBLE, 7, 9, 40, 8},
    {kOwnerName, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 50, 7, 80, 14},
};
const DialogTemplate kOwnerTemplate = {
    kOwner,     DS_MODALFRAME | WS_POPUP | WS_CAPTION, "名前", "ＭＳ Ｐゴシック", 9, 0, 0, 140, 30,
    kOwnerItems};

// Whether a key with Alt is claimed for a dialog's letters before Qt looks for its shortcuts.
bool ClaimedWithAlt(QWidget& focus, int key) {
    QKeyEvent event(QEvent::ShortcutOverride, key, Qt::AltModifier, QString(QChar(key)).toLower());
    event.ignore();
    QApplication::sendEvent(&focus, &event);
    return event.isAccepted();
}

// A file dialog opened from a dialog of ours keeps its own letters: the owner's letters are
// claimed in the owner's fields only, so Qt's shortcut of the file dialog's own label acts.
TEST(FileDialog, AFileDialogOpenedFromADialogKeepsItsOwnLetters) {
    RegisterDialogTemplate(kOwnerTemplate);
    CDialog owner(kOwner);
    ASSERT_TRUE(owner.Create(kOwner));
    owner.ShowWindow(SW_SHOW);
    QWidget* ownerField = owner.GetDlgItem(kOwnerName)->GetWidget();
    EXPECT_TRUE(ClaimedWithAlt(*ownerField, Qt::Key_N));
    TempDir dir;
    CFileDialog dlg(FALSE, "bmp", nullptr, OFN_HIDEREADONLY, SJ("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp||"),
                    &owner);
    dlg.m_ofn.strInitialDir = dir.path().string().c_str();
    bool asked = false;
    QTimer::singleShot(0, [&] {
        const auto [dialog, name] = FindShownFileDialog();
        if (!name) {
            return;
        }
        name->setFocus();
        EXPECT_FALSE(ClaimedWithAlt(*name, Qt::Key_N));
        asked = true;
        dialog->reject();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(asked);
    owner.DestroyWindow();
}

// The type list shows each filter's patterns once: the descriptions of this system's filters end
// with them already; one without them gets them added. The list matches files by what the
// brackets hold, so patterns joined by ';' show with a space.
TEST(FileDialog, TheTypeListShowsEachPatternOnce) {
    const struct {
        const char* filter;
        QStringList shown;
    } cases[] = {
        {"ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|JPEG (*.JPG)|*.jpg||", {"ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)", "JPEG (*.JPG)"}},
        {"ゼルナー５ヴァントラ形式(*.zn5)|*.zn5|すべてのファイル (*.*)|*.*||",
         {"ゼルナー５ヴァントラ形式(*.zn5)", "すべてのファイル (*.*)"}},
        {"PDF ファイル|*.pdf||", {"PDF ファイル (*.pdf)"}},
        {"画像 (*.bmp;*.jpg)|*.bmp;*.jpg|新しい形式 (仮)|*.nx||",
         {"画像 (*.bmp *.jpg)", "新しい形式 (仮) (*.nx)"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        CFileDialog dlg(FALSE, nullptr, nullptr, OFN_HIDEREADONLY, SJ(c.filter));
        dlg.m_ofn.strInitialDir = dir.path().string().c_str();
        QStringList shown;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->nameFilters();
                dialog->reject();
            }
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(shown.join(" | ").toStdString(), c.shown.join(" | ").toStdString());
    }
}

// A name typed without an extension takes the one of the file type chosen; a type that takes any
// file, or a name with its own extension, leaves the dialog's default extension or the name's
// own.
TEST(FileDialog, ANameWithoutExtensionTakesTheChosenTypes) {
    const char* const pictures = "ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|JPEG (*.JPG)|*.jpg||";
    const char* const designs =
        "ゼルナー５ヴァントラ形式(*.zn5)|*.zn5|すべてのファイル (*.*)|*.*||";
    const struct {
        const char* what;
        const char* defaultExtension;
        const char* filter;
        int type;
        const char* typed;
        const char* chosen;
    } cases[] = {
        {"JPEG chosen", "bmp", pictures, 2, "card", "card.jpg"},
        {"bitmap chosen", "bmp", pictures, 1, "card", "card.bmp"},
        {"a name with its own extension", "bmp", pictures, 1, "card.jpg", "card.jpg"},
        {"a type of several patterns", "bmp", "画像 (*.png;*.jpg)|*.png;*.jpg||", 1, "card",
         "card.png"},
        {"every file chosen", "zn5", designs, 2, "plan", "plan.zn5"},
        {"designs chosen", "zn5", designs, 1, "plan", "plan.zn5"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFileDialog dlg(FALSE, c.defaultExtension, nullptr, OFN_HIDEREADONLY, SJ(c.filter));
        dlg.m_ofn.strInitialDir = dir.path().string().c_str();
        QTimer::singleShot(0, [&] {
            if (!AcceptShownFileDialog(QString::fromUtf8(c.typed), c.type)) {
                if (QWidget* shown = QApplication::activeModalWidget()) {
                    shown->close();
                }
            }
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetPathName(), CString((dir / c.chosen).c_str()));
    }
}

// Moves the process into a folder for the life of the object, as the program moves into its own.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder)
        : m_before(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(m_before); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path m_before;
};

// A name to save under takes the type's extension whatever folders the current folder or the
// folder shown hold, the accept button clicked with the pointer (which takes the focus from the
// field); a folder typed with its slash opens, and the name typed next is saved inside it.
TEST(FileDialog, ANameToSaveUnderTakesItsExtensionWhateverFoldersExist) {
    const char* const designs =
        "ゼルナー５ヴァントラ形式(*.zn5)|*.zn5|すべてのファイル (*.*)|*.*||";
    const struct {
        const char* what;
        const char* shownFolders; // folders made in the folder shown, ';' between
        const char* typed;        // names typed one after another, ';' between
        const char* chosen;
    } cases[] = {
        {"a folder of the current folder", "", "bg", "bg.zn5"},
        {"another folder of the current folder", "", "Stamp", "Stamp.zn5"},
        {"a folder part that is in the current folder too", "bg", "bg/Frame", "bg/Frame.zn5"},
        {"a folder of the folder shown", "bg", "bg", "bg.zn5"},
        {"a folder of both folders", "Stamp", "Stamp", "Stamp.zn5"},
        {"a folder of the folder shown typed with its slash", "bg", "bg/;card", "bg/card.zn5"},
    };
    TempDir program;
    for (const char* folder : {"bg", "Stamp", "bg/Frame"}) {
        std::filesystem::create_directories(program.path() / folder);
    }
    const CurrentFolder current(program.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir shown;
        for (const QString& folder : QString(c.shownFolders).split(';', Qt::SkipEmptyParts)) {
            std::filesystem::create_directories(shown.path() / folder.toStdString());
        }
        CFileDialog dlg(FALSE, "zn5", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, SJ(designs));
        dlg.m_ofn.strInitialDir = shown.path().string().c_str();
        QStringList folders;
        QTimer::singleShot(0, [&] {
            QStringList names = QString(c.typed).split(';');
            const QString last = names.takeLast();
            for (const QString& name : names) {
                const auto [dialog, field] = FindShownFileDialog();
                auto* buttons =
                    dialog ? dialog->findChild<QDialogButtonBox*>("buttonBox") : nullptr;
                if (!buttons) {
                    ADD_FAILURE() << "no buttons in the file dialog";
                    return;
                }
                field->setFocus();
                field->setText(name);
                buttons->button(QDialogButtonBox::Save)->click();
                folders << dialog->directory().dirName();
            }
            ClickAcceptShownFileDialog(last);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetPathName(), CString((shown / c.chosen).c_str()));
        EXPECT_EQ(folders.join(';').toStdString(),
                  QString(c.typed).section(';', 0, -2).section('/', 0, 0).toStdString())
            << "the folder typed is opened";
    }
}

// The details list shows a file's size, type and date whole, each column as wide as its texts.
TEST(FileDialog, DetailColumnsFitTheirTexts) {
    TempDir dir;
    std::ofstream(dir / "design.zn5") << "x";
    CFileDialog dlg(TRUE, "zn5", nullptr, OFN_HIDEREADONLY, "Designs (*.zn5)|*.zn5||");
    dlg.m_ofn.strInitialDir = dir.path().string().c_str();
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog";
            return;
        }
        auto* list = dialog->findChild<QTreeView*>("treeView");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (list && list->model()->rowCount(list->rootIndex()) == 0 &&
               std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (list && list->model()->rowCount(list->rootIndex()) > 0) {
            QCoreApplication::processEvents();
            for (int column = 1; column < list->header()->count(); ++column) {
                const QAbstractItemView* view = list;
                EXPECT_GE(list->header()->sectionSize(column), view->sizeHintForColumn(column))
                    << column;
            }
            // The name column gives way, so the date is seen without scrolling.
            EXPECT_LE(list->header()->length(), list->viewport()->width());
            looked = true;
        }
        dialog->reject();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(looked);
}

} // namespace
