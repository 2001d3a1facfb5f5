// The insert commands in the running program: picture files dropped on the main window become
// photo and metafile parts or the background, the year and month labels come from the text
// settings sheet, and the barcode and QR code sheets make parts that the next click puts down and
// that an outside decoder reads back; a scan through SANE's test backend becomes a photo part and
// TWAIN設定 chooses its source or says there is no scanner access. With VX_SCREENSHOT set (a PNG
// path, run under xvfb-run with QT_QPA_PLATFORM=xcb) the label with a text, a barcode and a QR code
// is photographed.
#include "AppFixture.h"
#include "app/AppPartKinds.h"
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "dataparts/DataPartsTestSupport.h"
#include "dataparts/VxBarcodeParts.h"
#include "dataparts/VxQRcodeParts.h"
#include "engine/VxPartsList.h"
#include "images/ScanDlg.h"
#include "images/ScanSourceDlg.h"
#include "images/VexaPhotoParts.h"
#include "images/VxWmfParts.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WndBridge.h"
#include "resources/BarcodePageTemplate.h"
#include "resources/QRPageTemplate.h"
#include "resources/ShellIds.h"
#include "shapes/VxBackGround.h"
#include "support/ModalAnswer.h"
#include "support/PointerClick.h"
#include "support/SaneTestScanner.h"
#include "text/VexaTextParts.h"
#include "view/VexaroView.h"

#include <ZXing/BarcodeFormat.h>
#include <cstdlib>

#include <QtCore/QEventLoop>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>

namespace {

// Every start of the program asks SANE whether it is there, and SANE keeps the configuration
// folder it saw first: the whole run uses the test scanners' folder.
class SaneFolderForTheRun : public ::testing::Environment {
public:
    void SetUp() override { SaneTestScanner::NameTheFolderForTheWholeRun(); }
};
[[maybe_unused]] ::testing::Environment* const kSaneFolder =
    ::testing::AddGlobalTestEnvironment(new SaneFolderForTheRun);

class InsertCommandsAppTest : public AppFixture {
protected:
    CVexaroView* StartView() {
        if (!Start()) {
            return nullptr;
        }
        RunFirstMessage();
        return Frame() != nullptr ? Frame()->GetLayoutView() : nullptr;
    }
    // Files dropped on the main window, with Shift held or not.
    void Drop(std::vector<CString> files, bool shift) {
        HDROP__ drop;
        drop.files = std::move(files);
        drop.point = POINT{10, 10};
        const Qt::KeyboardModifiers keys = shift ? Qt::ShiftModifier : Qt::NoModifier;
        AfxSetDropKeyState(&keys);
        Frame()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop), 0);
        AfxSetDropKeyState(nullptr);
    }
    // The part the point tool holds is put down by a click this far from the window's middle.
    static void PutDown(CVexaroView* view, int dx = 0, int dy = 0) {
        CRect client;
        view->GetClientRect(&client);
        const LPARAM at = MAKELPARAM(client.Width() / 2 + dx, client.Height() / 2 + dy);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        view->SendMessage(WM_LBUTTONUP, 0, at);
    }
    static DPoint Size(CVxParts* part) {
        const DPoint* p = part->GetPoints();
        return {p[1].x - p[0].x, p[1].y - p[0].y};
    }
    static DPoint Centre(CVxParts* part) {
        const DPoint* p = part->GetPoints();
        return {(p[0].x + p[1].x) / 2.0, (p[0].y + p[1].y) / 2.0};
    }
    std::string WritePicture(int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 200));
        const std::string path = m_root / "picture.png";
        picture.save(QString::fromStdString(path));
        return path;
    }
};

// Answers the next sheets: the barcode's data, or the QR code's text, then OK.
class SheetFiller {
public:
    SheetFiller()
        : m_old(CPropertySheet::SetAnswerer([](CPropertySheet& sheet) -> INT_PTR {
              CPropertyPage* page = sheet.GetActivePage();
              if (page->GetDlgItem(IDC_BARCODE_CODE) != nullptr) {
                  page->SetDlgItemText(IDC_BARCODE_CODE, "490123456789");
              } else {
                  // A plain text for any reader: the generic carrier's text kind.
                  page->CheckDlgButton(IDC_QR_DOCOMO, 0);
                  page->CheckDlgButton(IDC_QR_GENERIC, 1);
                  page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QR_GENERIC, BN_CLICKED), 0);
                  page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QR_KIND_TEXT, BN_CLICKED), 0);
                  page->SetDlgItemText(IDC_QR_TEXT, "VEXARIN LABEL");
              }
              return page->OnKillActive() ? IDOK : IDCANCEL;
          })) {}
    ~SheetFiller() { CPropertySheet::SetAnswerer(m_old); }
    SheetFiller(const SheetFiller&) = delete;
    SheetFiller& operator=(const SheetFiller&) = delete;

private:
    CPropertySheet::Answerer m_old;
};

// The text settings sheet belongs to another part of the program: here it answers OK with a text.
class TextSheetKinds : public AppPartKinds {
public:
    bool EditNewTextSettings(CVxParts& part) override {
        auto* text = dynamic_cast<CVexaTextParts*>(&part);
        if (text == nullptr) {
            return false;
        }
        text->m_text = SJ("ラベル印刷");
        return true;
    }
};

TEST_F(InsertCommandsAppTest, DroppedPicturesBecomePartsOfTheirNaturalSizeOrTheBackground) {
    CVexaroView* view = StartView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    ASSERT_NE(block, nullptr);
    const std::string picture = WritePicture(300, 200);
    const CString metafile = CString(VX_FIXTURES_DIR "/images/metafiles/shapes.wmf");

    Drop({CString(picture.c_str()), metafile}, false);
    ASSERT_EQ(block->GetParts().GetCount(), 2);
    CVxParts* front = block->GetParts().GetHead();
    CVxParts* back = block->GetParts().GetTail();
    ASSERT_NE(dynamic_cast<CVxWmfParts*>(front), nullptr);
    ASSERT_NE(dynamic_cast<CVexaPhotoParts*>(back), nullptr);
    EXPECT_NEAR(Size(front).x, 254.0, 1e-6);
    EXPECT_NEAR(Size(front).y, 254.0, 1e-6);
    EXPECT_NEAR(Size(back).x, 300.0, 1e-6);
    EXPECT_NEAR(Size(back).y, 200.0, 1e-6);
    for (CVxParts* part : {front, back}) {
        EXPECT_NEAR(Centre(part).x, 0.0, 1.0) << "centred in the cell";
        EXPECT_NEAR(Centre(part).y, 0.0, 1.0);
    }
    EXPECT_EQ(block->GetBackground(), nullptr);

    Drop({CString(picture.c_str())}, true);
    EXPECT_EQ(block->GetParts().GetCount(), 2) << "with Shift the picture is the background";
    auto* background = dynamic_cast<CVxBackGround*>(block->GetBackground());
    ASSERT_NE(background, nullptr);
    EXPECT_NE(background->m_picture, nullptr);

    Drop({CString((m_root / "missing.png").c_str())}, false);
    EXPECT_EQ(block->GetParts().GetCount(), 2) << "a file that cannot be read adds nothing";
}

TEST_F(InsertCommandsAppTest, ADroppedPhotoCdPictureBecomesAPhotoPart) {
    CVexaroView* view = StartView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    ASSERT_NE(block, nullptr);
    Drop({CString(VX_FIXTURES_DIR "/images/pcd/bars.pcd")}, false);
    ASSERT_EQ(block->GetParts().GetCount(), 1);
    CVxParts* photo = block->GetParts().GetHead();
    ASSERT_NE(dynamic_cast<CVexaPhotoParts*>(photo), nullptr);
    EXPECT_NEAR(Size(photo).x, 768.0, 1e-6);
    EXPECT_NEAR(Size(photo).y, 512.0, 1e-6);
}

TEST_F(InsertCommandsAppTest, AScanBecomesAPhotoPartAndACancelledOneMakesNothing) {
    SaneTestScanner scanner("mode Color");
    CVexaroView* view = StartView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    ASSERT_NE(block, nullptr);
    {
        ModalAnswer<CScanDlg> cancel([](CScanDlg& d) { ClickControl(d, IDCANCEL); });
        view->SendMessage(WM_COMMAND, ID_INSERT_SCAN, 0);
        EXPECT_EQ(cancel.answered, 1);
    }
    PutDown(view);
    EXPECT_EQ(block->GetParts().GetCount(), 0);
    EXPECT_TRUE(m_messages.empty());

    ModalAnswer<CScanDlg> scan([](CScanDlg& d) { ClickControl(d, IDOK); });
    view->SendMessage(WM_COMMAND, ID_INSERT_SCAN, 0);
    EXPECT_EQ(scan.answered, 1);
    PutDown(view);
    ASSERT_EQ(block->GetParts().GetCount(), 1);
    EXPECT_NE(dynamic_cast<CVexaPhotoParts*>(block->GetParts().GetHead()), nullptr);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(InsertCommandsAppTest, ScannerSettingsChooseASourceOrSayThereIsNoScannerAccess) {
    SaneTestScanner scanner;
    ASSERT_NE(StartView(), nullptr);
    EXPECT_TRUE(m_app->m_bTwainPresent);
    ModalAnswer<CScanSourceDlg> choose([](CScanSourceDlg& d) { ClickControl(d, IDOK); });
    Frame()->SendMessage(WM_COMMAND, ID_TWAIN_SOURCE, 0);
    EXPECT_EQ(choose.answered, 1);
    EXPECT_TRUE(m_messages.empty());

    // As at a start that found no SANE.
    m_app->m_bTwainPresent = FALSE;
    Frame()->SendMessage(WM_COMMAND, ID_TWAIN_SOURCE, 0);
    EXPECT_EQ(choose.answered, 1);
    EXPECT_TRUE(Said("ＴＷＡＩＮドライバが見つかりません。"));
}

TEST_F(InsertCommandsAppTest, ABarcodeAndAQRCodeFromTheirSheetsAreReadBack) {
    CVexaroView* view = StartView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    SheetFiller filler;
    view->SendMessage(WM_COMMAND, ID_INSERT_BARCODE, 0);
    EXPECT_EQ(view->GetTools().currentId, toolPoint);
    PutDown(view);
    view->SendMessage(WM_COMMAND, ID_INSERT_QRCODE, 0);
    EXPECT_EQ(view->GetTools().currentId, toolPoint);
    PutDown(view);
    EXPECT_TRUE(m_messages.empty());
    ASSERT_EQ(block->GetParts().GetCount(), 2);
    auto* qr = dynamic_cast<CVxQRcodeParts*>(block->GetParts().GetHead());
    auto* barcode = dynamic_cast<CVxBarcodeParts*>(block->GetParts().GetTail());
    ASSERT_NE(qr, nullptr);
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(DecodeSymbol(RenderPartAt(*barcode, TurnedFrameBox(*barcode), 600, true),
                           static_cast<int>(ZXing::BarcodeFormat::EAN13)),
              "4901234567894");
    EXPECT_EQ(DecodeSymbol(RenderPartAt(*qr, TurnedFrameBox(*qr), 600, true),
                           static_cast<int>(ZXing::BarcodeFormat::QRCode)),
              "VEXARIN LABEL");
}

TEST_F(InsertCommandsAppTest, YearAndMonthLabelsAreMadeOnOkAndCentredInTheCell) {
    CVexaroView* view = StartView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    const struct {
        UINT command;
        INT_PTR answer;
        bool year; // which label is made on OK
    } cases[] = {{ID_INSERT_MONTH, IDCANCEL, false},
                 {ID_INSERT_YEAR, IDOK, true},
                 {ID_INSERT_MONTH, IDOK, false}};
    int expected = block->GetParts().GetCount();
    for (const auto& c : cases) {
        CPropertySheet::Answerer old = CPropertySheet::SetAnswerer([&c](CPropertySheet& sheet) {
            sheet.SendMessage(WM_COMMAND, MAKEWPARAM(c.answer, BN_CLICKED), 0);
            return c.answer;
        });
        view->SendMessage(WM_COMMAND, c.command, 0);
        CPropertySheet::SetAnswerer(old);
        expected += c.answer == IDOK ? 1 : 0;
        ASSERT_EQ(block->GetParts().GetCount(), expected) << c.command;
        if (c.answer != IDOK) {
            continue;
        }
        CVxParts* made = block->GetParts().GetHead();
        EXPECT_EQ(dynamic_cast<CVexaYearParts*>(made) != nullptr, c.year) << c.command;
        EXPECT_EQ(dynamic_cast<CVexaMonthParts*>(made) != nullptr, !c.year) << c.command;
        ASSERT_EQ(block->GetSelection().GetCount(), 1);
        EXPECT_EQ(block->GetSelection().GetHead(), made);
        const DRect cell = view->GetCellRect();
        const DRect box = static_cast<CVexaTextParts*>(made)->FrameBox();
        EXPECT_LT(box.left, box.right) << c.command;
        EXPECT_NEAR((box.left + box.right) / 2.0, (cell.left + cell.right) / 2.0, 1.0) << c.command;
        EXPECT_NEAR((box.top + box.bottom) / 2.0, (cell.top + cell.bottom) / 2.0, 1.0) << c.command;
    }
}

TEST_F(InsertCommandsAppTest, LabelWithTextBarcodeAndQRCodeOnScreen) {
    const char* shot = std::getenv("VX_SCREENSHOT");
    if (!shot || !*shot) {
        GTEST_SKIP() << "VX_SCREENSHOT names the picture to take";
    }
    CVexaroView* view = StartView();
    ASSERT_NE(view, nullptr);
    TextSheetKinds textSheet;
    SheetFiller filler;
    view->SendMessage(WM_COMMAND, ID_INSERT_TEXT, 0);
    view->SendMessage(WM_COMMAND, ID_INSERT_BARCODE, 0);
    PutDown(view, -60, 80);
    view->SendMessage(WM_COMMAND, ID_INSERT_QRCODE, 0);
    PutDown(view, 80, 80);
    QEventLoop loop;
    QTimer::singleShot(1500, [&]() {
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(shot));
        loop.quit();
    });
    loop.exec();
}

} // namespace
