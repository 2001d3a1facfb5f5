// Texts filled in every way through the fill tabs of the text settings sheet, written into the
// part, saved and read back: letters, shadow, text box background and frame recolouring of each
// kind, with their gradients, patterns and pictures, come back as the sheet left them. And a
// text made on the tabs drawn as a golden image.
#include "app/AppPartKinds.h"
#include "controls/GradientChooser.h"
#include "controls/PaletteDialog.h"
#include "dialogs/FontSheet.h"
#include "dialogs/TextSettingsTransfer.h"
#include "engine/PartKindServices.h"
#include "engine/PartParams.h"
#include "engine/ProgramFolders.h"
#include "images/DibTestUtil.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBox.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/TextFillPageTemplates.h"
#include "support/GoldenImage.h"
#include "support/ModalAnswer.h"
#include "support/TempDir.h"
#include "text/DecoratedTextFixture.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

// Each colour uses one channel alone, so exchanged stops or red and blue swapped in a file give a
// different value.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Sets the values of every kind whatever the type. A solid fill therefore carries gradient and
// pattern settings too, and the comparison after loading shows whether the unused ones survive.
void FillText(TextFillRecord& fill, int type) {
    fill.type = type;
    fill.pattern = 3;
    fill.colour1 = kRed;
    fill.colour2 = kBlue;
    fill.gradientKind = 6;
    fill.gradientAngle = 180.0;
    fill.gradientOffsetX = 50.0;
    fill.gradientOffsetY = 40.0;
    fill.extra[1] = 10;
    fill.extra[2] = 50;
    // Has to agree with the number of entries the loop below fills. The positions rise from 0 to
    // 100 and each goes with the colour of the same index.
    fill.stopCount = 3;
    const std::uint16_t positions[3] = {0, 40, 100};
    const COLORREF colours[3] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) {
        fill.stopPositions[i] = positions[i];
        fill.stopColours[i] = colours[i];
    }
    fill.repeatCount = 2;
}

// Boxes and frames use another record, with the gradient in a structure of its own. Pattern, kind,
// angle and repeat differ from those in FillText, so values that ended up in the wrong record
// would be noticed.
void FillBox(FillAttr& fill, int type) {
    fill.type = type;
    fill.pattern = 2;
    fill.colour1 = kRed;
    fill.colour2 = kBlue;
    fill.gradient.kind = 8;
    fill.gradient.angle = 45.0;
    fill.gradient.centre = DPoint{50.0, 50.0};
    fill.gradient.stopCount = 3;
    fill.gradient.positions[0] = 0;
    fill.gradient.positions[1] = 25;
    fill.gradient.positions[2] = 100;
    fill.gradient.colours[0] = kRed;
    fill.gradient.colours[1] = kGreen;
    fill.gradient.colours[2] = kBlue;
    fill.gradient.repeat = 4;
}

// The caller owns the new item and either deletes it or hands it over. The picture is 4 x 4 pixels
// of one colour, hence the 16 values.
CVxImageItem* Picture(COLORREF colour) {
    auto* item = new CVxImageItem;
    item->AttachDib(dibtest::Make24(4, 4, dibtest::Flat(16, colour)));
    return item;
}

// One pixel is enough because the test pictures have a single colour. The item must exist and hold
// an image, so callers check for null first.
COLORREF FirstPixel(const CVxImageItem* item) {
    return dibtest::Pixels(*item->GetImage())[0];
}

class TextFillRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both folders are made before they are announced, so that whatever looks there finds
        // them.
        std::filesystem::create_directories(m_dir.path() / "program");
        std::filesystem::create_directories(m_dir.path() / "settings");
        SetProgramFolders(CString((m_dir / "program").c_str()),
                          CString((m_dir / "settings").c_str()));
        // The services in place before are kept and put back in TearDown. The ones installed here
        // belong to the fixture and must not stay registered after it is gone.
        m_oldKinds = GetPartKindServices();
        SetPartKindServices(&m_kinds);
        // Every message box is answered with OK at once; one waiting for a person would stop the
        // test.
        m_old = AfxSetMessageBoxAnswerer([](const MessageBoxRequest&) { return IDOK; });
    }
    void TearDown() override {
        // Comes first, so that windows waiting for deletion go while the part kinds and the
        // folders are still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AfxSetMessageBoxAnswerer(m_old);
        SetPartKindServices(m_oldKinds);
        SetProgramFolders("", "");
    }

    TempDir m_dir;
    AppPartKinds m_kinds;
    PartKindServices* m_oldKinds = nullptr;
    MessageBoxAnswerer m_old;
};

TEST_F(TextFillRoundTripTest, EveryFillKindComesBackFromTheFile) {
    struct Case {
        const char* name;
        int letter;
        int shadow; // 0: no shadow
        int background;
        // The lowest bit turns the recolouring on. With 0 the frame keeps its own colours, and the
        // fill type has to be 0 as well.
        int frameFlags;
        int frameType;
    };
    // The types run from 1 for one colour through pattern and gradient to 4 for a picture. Boxes
    // and frames also have 0, which is transparent.
    const Case cases[] = {
        {"one colour", 1, 1, 1, 1, 1},
        {"pattern", 2, 2, 2, 1, 2},
        {"gradient", 3, 3, 3, 1, 3},
        {"picture", 4, 4, 4, 1, 4},
        {"transparent box and frame", 1, 0, 0, 1, 0},
        {"frame as drawn", 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto part = MakeText("飾", 10, 10, 200, 100);
        CFontSheet sheet(IDS_TEXT_SETTINGS);
        // The sheet first takes everything from the part, as when a user opens it, and then the
        // fills are overwritten. This must happen before Create so that the pages start from these
        // values.
        FillTextSettings(sheet.settings, *part);
        TextSettingsRecord& r = sheet.settings;
        FillText(r.decoration.letterFill, c.letter);
        r.decoration.shadowOn = c.shadow != 0 ? 1 : 0;
        r.decoration.shadowOffsetX = 8;
        r.decoration.shadowOffsetY = -6;
        // Without a shadow the fill still gets type 1, since 0 in the table means no shadow and is
        // not a fill for it.
        FillText(r.decoration.shadowFill, c.shadow != 0 ? c.shadow : 1);
        CVxImageItem* letter = Picture(kRed);
        CVxImageItem* shadow = Picture(kBlue);
        // Both items are deleted right after this call and their colours are still expected in the
        // saved text, so the settings cannot depend on these two objects.
        r.SetFillImages(letter, shadow);
        delete letter;
        delete shadow;
        FillBox(r.background, c.background);
        CVxImageItem* box = Picture(kGreen);
        // The box gets its picture only when its fill is of the picture kind. The item is deleted
        // in either case, so it is freed for the other kinds too.
        r.SetBackgroundImage(c.background == 4 ? box : nullptr);
        delete box;
        r.backgroundTransparency = 33;
        auto frame = std::make_unique<CVxImageFrameParts>();
        ASSERT_TRUE(frame->SetDib(dibtest::Make24(8, 8, dibtest::Flat(64, kGreen))));
        ImageFillParam recolour;
        recolour.block.flags = static_cast<std::uint16_t>(c.frameFlags);
        FillBox(recolour.block.fill, c.frameType);
        // A frame recoloured with a picture holds it; the part takes it over.
        recolour.picture = c.frameType == 4 ? Picture(kBlue) : nullptr;
        frame->SetParam(kParamImageFill, &recolour, 0);
        // The settings own the frame from here on, so its picture and recolouring have to be
        // complete before this line.
        r.imageFrame = std::move(frame);

        ASSERT_TRUE(sheet.Create()) << c.name;
        sheet.ShowWindow(SW_SHOW);
        // Every fill page is shown once before OK, so each one takes its values from the settings
        // and has the chance to write them back changed. The casts give the list one common
        // pointer type.
        for (CPropertyPage* page : {static_cast<CPropertyPage*>(&sheet.ColorPage()),
                                    static_cast<CPropertyPage*>(&sheet.ShadowPage()),
                                    static_cast<CPropertyPage*>(&sheet.FramePage()),
                                    static_cast<CPropertyPage*>(&sheet.PaintPage())}) {
            ASSERT_TRUE(sheet.SetActivePage(page)) << c.name;
        }
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // A successful OK hides the modeless sheet but does not destroy it. A sheet still visible
        // here would mean that a page refused its values.
        ASSERT_FALSE(sheet.IsWindowVisible()) << c.name;
        // Carries the accepted settings into the part while the sheet still exists; only then is
        // the window destroyed.
        TakeTextSettings(sheet.settings, *part, nullptr);
        sheet.DestroyWindow();

        // The part is checked before it is saved, which tells a value lost on the sheet from one
        // lost in the file.
        EXPECT_EQ(part->m_decoration.letterFill.type, c.letter) << c.name;
        EXPECT_EQ(part->m_decoration.shadowOn, c.shadow != 0 ? 1 : 0) << c.name;
        EXPECT_EQ(part->m_frame.m_fill.type, c.background) << c.name;
        EXPECT_EQ(part->m_frame.transparency, 33) << c.name;
        const auto back = LoadText(StoreText(*part));
        TextDecorationBlock want = part->m_decoration;
        TextDecorationBlock got = back->m_decoration;
        // The item fields refer to pictures in memory and differ between the part and its reloaded
        // copy. They are cleared in both local copies so that the byte comparison covers the rest,
        // and the pictures are compared by colour below.
        want.letterFill.imageItem = got.letterFill.imageItem = 0;
        want.shadowFill.imageItem = got.shadowFill.imageItem = 0;
        EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << c.name;
        EXPECT_EQ(std::memcmp(&back->m_frame.m_fill, &part->m_frame.m_fill, sizeof(FillAttr)), 0)
            << c.name;
        EXPECT_EQ(back->m_frame.transparency, 33) << c.name;
        if (c.letter == 4) {
            // Index 0 is the letters' picture and 1 the shadow's. Only the letter type is tested
            // because in the table a picture for the letters comes with one for the shadow.
            ASSERT_NE(back->GetFillImage(0), nullptr) << c.name;
            EXPECT_EQ(FirstPixel(back->GetFillImage(0)), kRed) << c.name;
            ASSERT_NE(back->GetFillImage(1), nullptr) << c.name;
            EXPECT_EQ(FirstPixel(back->GetFillImage(1)), kBlue) << c.name;
        }
        if (c.background == 4) {
            ASSERT_NE(back->m_frame.GetFillImage(), nullptr) << c.name;
            EXPECT_EQ(FirstPixel(back->m_frame.GetFillImage()), kGreen) << c.name;
        }
        const auto* wantFrame = dynamic_cast<const CVxImageParts*>(part->GetImageFrame());
        const auto* gotFrame = dynamic_cast<const CVxImageParts*>(back->GetImageFrame());
        ASSERT_NE(wantFrame, nullptr) << c.name;
        ASSERT_NE(gotFrame, nullptr) << c.name;
        // Only the lowest bit is held against the table. The comparison of the whole block below
        // covers the other flags, taking the part's own block as the measure.
        EXPECT_EQ(gotFrame->m_fillBlock.flags & 1, c.frameFlags) << c.name;
        EXPECT_EQ(gotFrame->m_fillBlock.fill.type, c.frameType) << c.name;
        EXPECT_EQ(
            std::memcmp(&gotFrame->m_fillBlock, &wantFrame->m_fillBlock, sizeof(ImageFillBlock)), 0)
            << c.name;
    }
}

void Press(CWnd& page, int id) {
    // The control's handle goes along as in a real click, so the id has to exist on this page.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
}

// Does what a click on a radio button would: the marks are set first, because the page may read
// them when the message arrives. The group has to contain the id itself, or nothing ends up
// checked.
void Choose(CWnd& page, int id, std::initializer_list<int> group) {
    for (const int other : group) {
        page.CheckDlgButton(other, other == id ? 1 : 0);
    }
    Press(page, id);
}

void PickColour(CWnd& page, int button, COLORREF colour) {
    // The answer has to be in place before the press, because the colour dialog opens and closes
    // inside it. It ends with this function, so the next colour gets its own.
    ModalAnswer<CPaletteDialog> answer([colour](CPaletteDialog& picker) {
        picker.m_color = colour;
        picker.EndDialog(IDOK);
    });
    Press(page, button);
}

TEST_F(TextFillRoundTripTest, GradientLettersHatchShadowAndRecolouredFrameAsDrawn) {
    auto part = MakeText("彩り", 20, 20, 360, 140, 360);
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    FillTextSettings(sheet.settings, *part);
    auto frame = std::make_unique<CVxImageFrameParts>();
    // A frame picture: a dark ring on white, which the recolouring fills.
    std::vector<COLORREF> ring(32 * 32, RGB(255, 255, 255));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The ring is 4 pixels wide: columns and rows 0 to 3 and 28 to 31 are black, which
            // leaves 24 x 24 white pixels inside.
            if (x < 4 || y < 4 || x >= 28 || y >= 28) {
                ring[static_cast<size_t>(y * 32 + x)] = RGB(0, 0, 0);
            }
        }
    }
    ASSERT_TRUE(frame->SetDib(dibtest::Make24(32, 32, ring)));
    sheet.settings.imageFrame = std::move(frame);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    // The buttons shared by the letter and shadow pages. The frame page has more kinds, so it is
    // given its own list further down.
    const std::initializer_list<int> kinds = {IDC_FILL_SOLID, IDC_FILL_IMAGE, IDC_FILL_GRADIENT,
                                              IDC_FILL_PATTERN};

    CFontColorPage& letters = sheet.ColorPage();
    ASSERT_TRUE(sheet.SetActivePage(&letters));
    Choose(letters, IDC_FILL_GRADIENT, kinds);
    // Cell 1 is the gradient kind expected in the part at the end.
    CRect cell = letters.Chooser().m_cells[1];
    letters.SendMessage(
        WM_LBUTTONDOWN, MK_LBUTTON,
        MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y - letters.Chooser().m_nGridOffset));
    // Scrolled to the top so that the fifth button shows the fifth sample, wherever the list stood
    // before.
    letters.Chooser().ScrollColourSamples(SB_TOP, 0);
    Press(letters, CGradientChooser::IDC_SAMPLE_FIRST + 4);

    CFontShadowPage& shadow = sheet.ShadowPage();
    ASSERT_TRUE(sheet.SetActivePage(&shadow));
    // The mark is set before the press for the same reason as in Choose: the message alone does
    // not change the check box.
    shadow.CheckDlgButton(IDC_SHADOW_ON, 1);
    Press(shadow, IDC_SHADOW_ON);
    Choose(shadow, IDC_FILL_PATTERN, kinds);
    PickColour(shadow, IDC_FILL_COLOUR1, RGB(255, 255, 255));
    PickColour(shadow, IDC_FILL_COLOUR2, RGB(40, 40, 160));
    auto* combo = dynamic_cast<CComboBox*>(shadow.GetDlgItem(IDC_FILL_PATTERN_COMBO));
    ASSERT_NE(combo, nullptr);
    // Selecting from code does not notify the page, so the change is sent afterwards. Entry 5
    // comes back as pattern 5 in the part.
    combo->SetCurSel(5);
    shadow.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILL_PATTERN_COMBO, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));

    CFontFramePage& framePage = sheet.FramePage();
    ASSERT_TRUE(sheet.SetActivePage(&framePage));
    Choose(framePage, IDC_FILL_SOLID,
           {IDC_FILL_ORIGINAL, IDC_FILL_SOLID, IDC_FILL_GRADIENT, IDC_FILL_IMAGE,
            IDC_FILL_TRANSPARENT, IDC_FILL_PATTERN});
    PickColour(framePage, IDC_BOX_COLOUR1, RGB(230, 120, 0));

    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_FALSE(sheet.IsWindowVisible());
    TakeTextSettings(sheet.settings, *part, nullptr);
    sheet.DestroyWindow();
    // These checks come before the drawing, so a choice that went wrong on a page is named
    // directly and not only seen as a different picture.
    EXPECT_EQ(part->m_decoration.letterFill.type, 3);
    EXPECT_EQ(part->m_decoration.letterFill.gradientKind, 1);
    EXPECT_EQ(part->m_decoration.shadowFill.type, 2);
    EXPECT_EQ(part->m_decoration.shadowFill.pattern, 5);

    MemoryCanvas canvas(400, 180);
    part->Draw(&canvas.dc, nullptr);
    SaveForReview(canvas.Image(), "text_fill_tabs.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "text_fill_tabs.png", 200));
}

} // namespace
