// The insert commands in the running program: picture files dropped on the main window become
// illustration and metafile parts or the background, a new text is fitted to its word and
// arches, the year and month labels come from the text settings sheet, and the barcode and QR
// code sheets make parts that the next click puts down and that an outside decoder reads back; a
// scan through SANE's test backend becomes a photo part and TWAIN設定 chooses its source or says
// there is no scanner access. With VX_SCREENSHOT set (a PNG path, run under xvfb-run with
// QT_QPA_PLATFORM=xcb) the label with a text, a barcode and a QR code is photographed.
#include "AppFixture.h"
#include "app/AppPartKinds.h"
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "controls/DecoSelect.h"
#include "dataparts/DataPartsTestSupport.h"
#include "dataparts/VxBarcodeParts.h"
#include "dataparts/VxNumberingParts.h"
#include "dataparts/VxQRcodeParts.h"
#include "dialogs/FontSheet.h"
#include "document/VexaroDoc.h"
#include "engine/ViewOrDisplayDC.h"
#include "engine/VxPartsList.h"
#include "images/ScanDlg.h"
#include "images/ScanSourceDlg.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageParts.h"
#include "images/VxWmfParts.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WndBridge.h"
#include "resources/BarcodePageTemplate.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/QRPageTemplate.h"
#include "resources/ShellIds.h"
#include "shapes/VxBackGround.h"
#include "support/ModalAnswer.h"
#include "support/PointerClick.h"
#include "support/SaneTestScanner.h"
#include "support/SheetAnswer.h"
#include "text/VexaTextParts.h"
#include "view/CommandProbe.h"
#include "view/VexaroView.h"

#include <ZXing/BarcodeFormat.h>
#include <cstdlib>
#include <filesystem>
#include <functional>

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

// 挿入 ▸ 文字 ends with the text in a frame fitted to its word, and the text keeps its own fit
// flag; アーチ is offered on it and bends it over a half circle in one undo step.
TEST_F(InsertCommandsAppTest, ANewTextIsFittedToItsWordAndArches) {
    CVexaroView* view = StartView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    ASSERT_NE(block, nullptr);
    const int fit = view->GetDocument()->textDefaults.layout.adjust;
    TextSheetKinds textSheet;
    view->SendMessage(WM_COMMAND, ID_INSERT_TEXT, 0);
    ASSERT_EQ(block->GetSelection().GetCount(), 1);
    auto* text = dynamic_cast<CVexaTextParts*>(block->GetSelection().GetHead());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_character.adjust, fit) << "the fit flag is put back";
    const DRect frame = text->FrameBox();
    std::unique_ptr<CVexaTextParts> fitted(text->Clone(1));
    {
        ViewOrDisplayDC measure(&view->GetEvent());
        fitted->FitFrameToText(measure.Get());
    }
    const DRect expected = fitted->FrameBox();
    EXPECT_NEAR(frame.right - frame.left, expected.right - expected.left, 1.0);
    EXPECT_NEAR(frame.bottom - frame.top, expected.bottom - expected.top, 1.0);
    const DRect cell = view->GetCellRect();
    EXPECT_LT(frame.right - frame.left, (cell.right - cell.left) * 0.4) << "not the wide box";

    view->GetDocument()->SetModifiedFlag(FALSE);
    ASSERT_TRUE(QueryCommandState(view, ID_ARCH).enabled);
    view->SendMessage(WM_COMMAND, ID_ARCH, 0);
    EXPECT_TRUE(text->IsArched());
    EXPECT_DOUBLE_EQ(text->m_deformation.archCentreX, (frame.right - frame.left) / 2.0);
    EXPECT_DOUBLE_EQ(text->m_deformation.archCentreY, (frame.bottom - frame.top) / 2.0);
    EXPECT_TRUE(view->GetDocument()->IsModified());
    view->GetEvent().Undo();
    text = dynamic_cast<CVexaTextParts*>(block->GetParts().GetHead());
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->IsArched()) << "one undo step";
}

// The width and the height of the letters of a decoration: its size, shrunk across by a 長体
// ratio or down by a 平体 one.
DPoint LetterSize(const TextDecorationBlock& decoration) {
    const double size = decoration.size;
    return {decoration.widthMode == 1 ? size * decoration.widthPercent / 100.0 : size,
            decoration.widthMode == 2 ? size * decoration.heightPercent / 100.0 : size};
}

// 挿入 ▸ 文字 with a name wider than 0.8 of the cell. With the fit flag on (every quick style
// turns it on) the frame follows the text and the letters are narrowed until the text is 0.8 of
// the cell wide, centred in the cell; with it off the drawn box stays and the letters keep their
// shape. The whole text is one undo step.
TEST_F(InsertCommandsAppTest, ATextWiderThanTheDrawnBoxIsNarrowedToItInTheMiddleOfTheCell) {
    // The quick styles the program ships.
    std::filesystem::copy_file(std::filesystem::path(VX_DATA_DIR) / "ZelnarTextStyle.dat",
                               m_root.path() / "prog" / "ZelnarTextStyle.dat");
    CVexaroView* view = StartView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    ASSERT_NE(block, nullptr);
    CVexaroDoc* doc = view->GetDocument();
    doc->textDefaults.decoration.size = 480;
    doc->textDefaults.decoration.widthMode = 0;
    const CString name = SJ("山田 太郎 山田 太郎 山田 太郎 山田 太郎 山田 太郎");
    const DRect cell = view->GetCellRect();
    const double b = (cell.right - cell.left) / 2.0 * 0.8;
    const DPoint middle{(cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0};
    int styles = 0;
    const auto insert = [&](int style, TextDecorationBlock& chosen) {
        SheetAnswer answer([&](CPropertySheet& shown) -> INT_PTR {
            auto& sheet = dynamic_cast<CFontSheet&>(shown);
            styles = sheet.Presets().GetCount();
            sheet.TextPage().SetDlgItemText(IDC_FONT_TEXT, name);
            if (style >= 0) {
                ModalAnswer<CDecoSelect> pick([style](CDecoSelect& picker) {
                    picker.m_nQuickSel = style;
                    picker.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                });
                sheet.TextPage().SendMessage(WM_COMMAND,
                                             MAKEWPARAM(IDC_FONT_QUICK_STYLE, BN_CLICKED), 0);
                EXPECT_EQ(pick.answered, 1);
            }
            sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            chosen = sheet.settings.decoration;
            return INT_PTR{IDOK};
        });
        view->SendMessage(WM_COMMAND, ID_INSERT_TEXT, 0);
    };
    const auto check = [&](const std::string& what, int style) {
        SCOPED_TRACE(what);
        block->DeleteAll();
        view->GetEvent().ClearUndoRedo();
        TextDecorationBlock chosen{};
        insert(style, chosen);
        ASSERT_EQ(block->GetSelection().GetCount(), 1);
        auto* text = dynamic_cast<CVexaTextParts*>(block->GetSelection().GetHead());
        ASSERT_NE(text, nullptr);
        const DRect frame = text->FrameBox();
        EXPECT_NEAR((frame.left + frame.right) / 2.0, middle.x, 1.0) << "centred in the cell";
        EXPECT_NEAR((frame.top + frame.bottom) / 2.0, middle.y, 1.0);
        // The text as the sheet gave it, fitted to its letters.
        std::unique_ptr<CVexaTextParts> given(text->Clone(1));
        given->SetDecoration(chosen, nullptr, nullptr);
        {
            ViewOrDisplayDC measure(&view->GetEvent());
            given->FitFrameToText(measure.Get());
        }
        const DRect natural = given->FrameBox();
        const double wide = natural.right - natural.left;
        if (style < 0) {
            ASSERT_GT(wide, 2.0 * b) << "the name is meant to be too wide for the box";
        }
        if (wide <= 2.0 * b) {
            // A style that writes down the page: the column fits the box across and stays.
            EXPECT_NEAR(frame.right - frame.left, wide, 1.0) << "fitted to its letters";
            EXPECT_EQ(text->m_decoration.widthMode, chosen.widthMode) << "letters as chosen";
            EXPECT_EQ(text->m_decoration.size, chosen.size);
        } else if (text->m_character.adjust == 1) {
            EXPECT_NEAR(frame.right - frame.left, 2.0 * b, 0.03 * b) << "as wide as the box";
            const DPoint before = LetterSize(chosen);
            const DPoint after = LetterSize(text->m_decoration);
            EXPECT_NEAR(after.x, before.x * 2.0 * b / wide, 0.04 * before.x) << "narrowed";
            EXPECT_NEAR(after.y, before.y, 1.0) << "as high as chosen";
        } else {
            EXPECT_NEAR(frame.right - frame.left, 2.0 * b, 0.01 * b) << "the drawn box";
            EXPECT_EQ(text->m_decoration.widthMode, chosen.widthMode) << "letters as chosen";
            EXPECT_EQ(text->m_decoration.size, chosen.size);
        }
        ASSERT_TRUE(view->GetEvent().CanUndo());
        view->GetEvent().Undo();
        EXPECT_TRUE(block->GetParts().IsEmpty()) << "one undo step takes the text away";
        EXPECT_FALSE(view->GetEvent().CanUndo()) << "and it is the only one";
    };
    for (const int fit : {1, 0}) {
        doc->textDefaults.layout.adjust = static_cast<std::int16_t>(fit);
        check("no quick style, fit " + std::to_string(fit), -1);
    }
    ASSERT_GT(styles, 1);
    for (int style = 0; style < styles; ++style) {
        check("quick style " + std::to_string(style), style);
    }
}

// What アーチ is offered on: a decorated text without a box, a picture frame or a layout frame,
// unlocked; an arched one is offered again and gets its half circle back.
TEST_F(InsertCommandsAppTest, ArchIsOfferedOnTextsThatCanBend) {
    CVexaroView* view = StartView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    ASSERT_NE(block, nullptr);
    const struct {
        const char* name;
        void (*change)(CVexaTextParts&);
        bool offered;
    } cases[] = {
        {"a plain text", [](CVexaTextParts&) {}, true},
        {"a text with a box line", [](CVexaTextParts& t) { t.m_frame.m_line.style = 1; }, false},
        {"a filled box", [](CVexaTextParts& t) { t.m_frame.m_fill.type = 1; }, false},
        {"a layout frame", [](CVexaTextParts& t) { t.m_layoutFrame = 1; }, false},
        {"an envelope", [](CVexaTextParts& t) { t.m_deformation.mode = 2; }, false},
        {"a locked text", [](CVexaTextParts& t) { t.SetLocked(1); }, false},
        {"an arch dragged deeper",
         [](CVexaTextParts& t) { t.ResizeByHandle(nullptr, 8, 0.0, -300.0); }, true},
    };
    for (const auto& c : cases) {
        auto* text = new CVexaTextParts;
        text->m_text = SJ("アーチ");
        text->SetFrame(-200.0, -40.0, 200.0, 40.0);
        c.change(*text);
        block->AddPart(text);
        block->Deselect(nullptr);
        block->Select(text, 0);
        EXPECT_EQ(QueryCommandState(view, ID_ARCH).enabled, c.offered) << c.name;
        if (c.offered) {
            view->SendMessage(WM_COMMAND, ID_ARCH, 0);
            EXPECT_TRUE(text->IsArched()) << c.name;
            DPoint middle;
            text->GetLayoutCentre(&middle, 0);
            EXPECT_NEAR(middle.y, -200.0, 1e-9) << c.name << ": a half circle over the frame";
        }
        block->Deselect(nullptr);
        block->RemovePart(text, true);
    }
}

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
    ASSERT_EQ(back->GetRuntimeClass(), RUNTIME_CLASS(CVxImageParts)) << "an illustration";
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

TEST_F(InsertCommandsAppTest, ADroppedPhotoCdPictureBecomesAnIllustration) {
    CVexaroView* view = StartView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    ASSERT_NE(block, nullptr);
    Drop({CString(VX_FIXTURES_DIR "/images/pcd/bars.pcd")}, false);
    ASSERT_EQ(block->GetParts().GetCount(), 1);
    CVxParts* picture = block->GetParts().GetHead();
    ASSERT_EQ(picture->GetRuntimeClass(), RUNTIME_CLASS(CVxImageParts));
    EXPECT_NEAR(Size(picture).x, 768.0, 1e-6);
    EXPECT_NEAR(Size(picture).y, 512.0, 1e-6);
}

// プロパティ on a dropped picture opens the illustration's sheet: transparency, the picture
// check and the position; its transparency flag comes from the settings.
TEST_F(InsertCommandsAppTest, ADroppedPictureOpensTheIllustrationSheet) {
    CVexaroView* view = StartView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    ASSERT_NE(block, nullptr);
    GetUserProfile().WriteProfileInt("Config", "TransparentIllust", 1);
    Drop({CString(WritePicture(120, 80).c_str())}, false);
    ASSERT_EQ(block->GetSelection().GetCount(), 1);
    auto* picture = dynamic_cast<CVxImageParts*>(block->GetSelection().GetHead());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->m_settings.keyColoursOn, 1);
    CString caption;
    int pages = 0;
    SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
        sheet.GetWindowText(caption);
        pages = sheet.GetPageCount();
        return IDCANCEL;
    });
    view->SendMessage(WM_COMMAND, ID_PART_PROPERTIES, 0);
    EXPECT_EQ(caption, SJ("イラスト"));
    EXPECT_EQ(pages, 3) << "透明, イメージ確認 and 位置";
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

// A part the next click puts down keeps the size its sheet gave it: the barcode and the
// numbering as measured on OK, the table its starting square, and the QR code the side its
// sheet shows, whether or not it is fitted to its text; the code is read back from a print.
TEST_F(InsertCommandsAppTest, APartPlacedByClickTakesTheSizeItsSheetGaveIt) {
    CVexaroView* view = StartView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    // The side the QR sheet shows last, in 0.1 mm.
    double shownSide = 0.0;
    const auto qrSheet = [&shownSide](bool autoFit) {
        return [&shownSide, autoFit](CPropertySheet& sheet) -> INT_PTR {
            CPropertyPage* page = sheet.GetActivePage();
            page->CheckDlgButton(IDC_QR_DOCOMO, 0);
            page->CheckDlgButton(IDC_QR_GENERIC, 1);
            page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QR_GENERIC, BN_CLICKED), 0);
            page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QR_KIND_TEXT, BN_CLICKED), 0);
            page->SetDlgItemText(IDC_QR_TEXT, "hello");
            page->CheckDlgButton(IDC_QR_AUTO_FIT, autoFit ? 1 : 0);
            if (!page->OnKillActive()) {
                return IDCANCEL;
            }
            CString shown;
            page->GetDlgItemText(IDC_QR_SIZE_TEXT, shown);
            shownSide = std::atof(shown.c_str()) * 10.0;
            return IDOK;
        };
    };
    const auto leave = [](CPropertySheet& sheet) -> INT_PTR {
        return sheet.GetActivePage()->OnKillActive() ? IDOK : IDCANCEL;
    };
    const auto barcodeSheet = [](CPropertySheet& sheet) -> INT_PTR {
        sheet.GetActivePage()->SetDlgItemText(IDC_BARCODE_CODE, "490123456789");
        return sheet.GetActivePage()->OnKillActive() ? IDOK : IDCANCEL;
    };
    const struct {
        const char* name;
        UINT command;
        CPropertySheet::Answerer answer;
        std::function<DPoint(CVxParts&)> given;
    } cases[] = {
        {"barcode", ID_INSERT_BARCODE, barcodeSheet,
         [](CVxParts& p) {
             auto& b = dynamic_cast<CVxBarcodeParts&>(p);
             return DPoint{static_cast<double>(b.naturalWidth),
                           static_cast<double>(b.naturalHeight)};
         }},
        {"numbering", ID_INSERT_NUMBERING, leave,
         [](CVxParts& p) {
             auto& n = dynamic_cast<CVxNumberingParts&>(p);
             return DPoint{static_cast<double>(n.boxWidth), static_cast<double>(n.boxHeight)};
         }},
        {"table", ID_INSERT_TABLE, leave,
         [](CVxParts&) {
             return DPoint{254.0, 254.0};
         }},
        {"QR code", ID_INSERT_QRCODE, qrSheet(false),
         [&shownSide](CVxParts&) {
             return DPoint{shownSide, shownSide};
         }},
        {"QR code fitted to its text", ID_INSERT_QRCODE, qrSheet(true),
         [&shownSide](CVxParts&) {
             return DPoint{shownSide, shownSide};
         }},
    };
    for (const auto& c : cases) {
        {
            SheetAnswer answer(c.answer);
            view->SendMessage(WM_COMMAND, c.command, 0);
        }
        ASSERT_EQ(view->GetTools().currentId, toolPoint) << c.name;
        const int before = block->GetParts().GetCount();
        PutDown(view);
        ASSERT_EQ(block->GetParts().GetCount(), before + 1) << c.name;
        CVxParts* part = block->GetParts().GetHead();
        const DRect box = TurnedFrameBox(*part);
        const DPoint given = c.given(*part);
        // A QR code's frame is its symbol's side in whole units, and one more.
        EXPECT_NEAR(box.right - box.left, given.x, 1.0) << c.name;
        EXPECT_NEAR(box.bottom - box.top, given.y, 1.0) << c.name;
        if (auto* qr = dynamic_cast<CVxQRcodeParts*>(part)) {
            EXPECT_GT(shownSide, 101.0) << "larger than the size taken without the view";
            EXPECT_EQ(DecodeSymbol(RenderPartAt(*qr, box, 600, true),
                                   static_cast<int>(ZXing::BarcodeFormat::QRCode)),
                      "hello")
                << c.name;
        }
    }
    EXPECT_TRUE(m_messages.empty());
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
