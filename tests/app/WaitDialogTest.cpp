// While a design of many sheets is read, the wait dialog stands over the main window with its
// message, and goes away when the design is open.
#include "AppFixture.h"
#include "app/WaitDlg.h"
#include "document/ChildDoc.h"
#include "document/HeadlessDocumentHost.h"
#include "document/SheetInsertion.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "platform/base/CArchive.h"
#include "support/GoldenImage.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

namespace {

CWaitDlg* ShownWaitDialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<CWaitDlg*>(CWnd::FromWidget(w)); dialog && w->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

} // namespace

// A part that looks at the screen while it is read: what the wait dialog says, and a picture
// for a person to look at.
class WaitWitnessPart : public CVxRectParts {
    DECLARE_SERIAL(WaitWitnessPart)

public:
    void Serialize(CArchive& ar) override {
        CVxRectParts::Serialize(ar);
        if (!ar.IsLoading() || s_looked) {
            return;
        }
        s_looked = true;
        if (CWaitDlg* dialog = ShownWaitDialog()) {
            s_found = true;
            if (CWnd* line = dialog->GetDlgItem(IDC_WAIT_MESSAGE)) {
                line->GetWindowText(s_message);
            }
        }
        SaveForReview(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "wait_dialog.png");
    }
    static inline bool s_looked = false;
    static inline bool s_found = false;
    static inline CString s_message;
};

IMPLEMENT_SERIAL(WaitWitnessPart, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

// A design of fifty sheets, the last holding the witness part.
void WriteFiftySheets(const std::string& path) {
    HeadlessDocumentHost host;
    NewDesignPaper paper;
    host.data.newDesignPaper = &paper;
    CVexaroDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    host.data.newDesignPaper = nullptr;
    auto* witness = new WaitWitnessPart;
    const DPoint frame[2] = {{-100, -100}, {100, 100}};
    witness->SetPoints(frame, 2);
    witness->UpdateDrawPoints();
    for (int i = 1; i < DocumentAppData::kMaxSheets; ++i) {
        InsertSheetObject(doc, i, CString());
    }
    ASSERT_EQ(host.data.sheetCount, DocumentAppData::kMaxSheets);
    host.data.sheets.back()->pages.front()->AddPart(witness);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    ASSERT_NE(TempDir::Read(path).find("WaitWitnessPart"), std::string::npos);
}

} // namespace

TEST_F(AppFixture, AWaitDialogStandsOverTheWindowWhileADesignOfFiftySheetsIsRead) {
    const std::string path = m_root / "fifty.mv1";
    WriteFiftySheets(path);
    ASSERT_TRUE(Start());
    RunFirstMessage();
    WaitWitnessPart::s_looked = false;
    ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_TRUE(WaitWitnessPart::s_looked);
    EXPECT_TRUE(WaitWitnessPart::s_found);
    EXPECT_EQ(WaitWitnessPart::s_message, SJ("ｼｰﾄを読込み中です."));
    EXPECT_EQ(ShownWaitDialog(), nullptr) << "gone once the design is open";
}
