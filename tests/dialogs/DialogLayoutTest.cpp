// The dialogs of this folder and the text settings sheet's tabs at the IPA fonts' metrics: no
// text is cut off. With VX_SCREENSHOT_DIR set the pictures are saved there.
#include "dialogs/BorderDataMng.h"
#include "dialogs/FontSheet.h"
#include "dialogs/ImageReplaceDialog.h"
#include "dialogs/LoadBorderDlg.h"
#include "dialogs/PolyDlg.h"
#include "dialogs/Position5WeekDlg.h"
#include "dialogs/PositionDlg.h"
#include "dialogs/PositionPage.h"
#include "dialogs/SampleText.h"
#include "engine/ProgramFolders.h"
#include "images/VxImageFrameParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowStyles.h"
#include "print/DialogTestSupport.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/ImageReplaceDialogTemplate.h"
#include "resources/LoadBorderDialogTemplate.h"
#include "resources/PolyDialogTemplate.h"
#include "resources/PositionDialogTemplates.h"
#include "resources/SampleTextDialogTemplate.h"
#include "support/ClippedTexts.h"
#include "support/TempDir.h"

#include <cstring>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

// Opens dialogs and tabs filled with sample values and fails when a text in them is cut off. A
// test writes the fields, creates the window, picks the tab where there are several, and hands the
// window to this helper, which shows it, searches its widget for clipped texts, saves a picture
// and destroys it. The check is an EXPECT, so a cut text still leaves its picture and a destroyed
// window. Deferred deletes are then delivered by hand, as no event loop runs between the windows.
// Tests of the text settings sheet also point the program folders at a temporary folder and reset
// them at the end.
void ExpectWhole(CWnd& wnd, const char* name) {
    wnd.ShowWindow(SW_SHOW);
    const std::vector<std::string> clipped = ClippedTexts(wnd.GetWidget());
    EXPECT_TRUE(clipped.empty()) << name << ": " << ::testing::PrintToString(clipped);
    SaveScreenshot(wnd, name);
    wnd.DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DialogsLayout, PositionPageShowsEveryTextWhole) {
    // The sheet gets a plain pointer to this page. Declared before the sheet, the page is
    // destroyed after it and so outlives it.
    CPositionPage page;
    page.leftText = "12.5";
    page.topText = "30.0";
    page.widthText = "100.0";
    page.heightText = "50.0";
    page.angleText = "45";
    page.noPrint = 1;
    CPropertySheet sheet(SJ("文字の設定"));
    // Pages are added before Create, when the sheet builds its window. ExpectWhole is then given
    // the sheet, so the tab captions and buttons around the page are checked along with it.
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    ExpectWhole(sheet, "position-page.png");
}

// Two pickers are opened one after the other. ExpectWhole has destroyed the first window before
// the second is created, so the two do not overlap in the widget search or the pictures.
TEST(DialogsLayout, AnchorPickersShowEveryTextWhole) {
    CPositionDlg picker(nullptr, nullptr);
    // The anchor is chosen before Create, so that the window opens with a selection; the five week
    // picker below does the same with anchor 9.
    picker.selectedAnchor = 4;
    ASSERT_TRUE(picker.Create(IDD_POSITION_ANCHOR));
    ExpectWhole(picker, "anchor-picker.png");
    CPosition5WeekDlg fiveWeek(nullptr, nullptr);
    fiveWeek.selectedAnchor = 9;
    ASSERT_TRUE(fiveWeek.Create(IDD_POSITION_ANCHOR_5WEEK));
    ExpectWhole(fiveWeek, "anchor-picker-5week.png");
}

// A Japanese name is filled in before the dialog is created, so the check covers a filled dialog
// and not an empty one.
TEST(DialogsLayout, SampleTextShowsEveryTextWhole) {
    CSampleText dialog;
    dialog.name = SJ("春の飾り");
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE_TEXT));
    ExpectWhole(dialog, "sample-text.png");
}

// Both dialogs get their values before Create, as fields and not through controls. The polygon
// uses shape 1 with a ratio of 38.
TEST(DialogsLayout, PolygonAndImageReplaceShowEveryTextWhole) {
    CPolyDlg polygon;
    polygon.cornerCount = 5;
    polygon.polyShape = 1;
    polygon.starRatio = 38;
    ASSERT_TRUE(polygon.Create(IDD_POLY));
    ExpectWhole(polygon, "polygon.png");
    CImageReplaceDialog replace;
    replace.fitMode = 2;
    ASSERT_TRUE(replace.Create(IDD_IMAGE_REPLACE));
    ExpectWhole(replace, "image-replace.png");
}

TEST(DialogsLayout, TextSheetShowsEveryTextWhole) {
    // One opening of the sheet: its caption, the label kind and value, the text, whether the
    // position tab is added and shown, the deformation mode and the picture's file name.
    struct Case {
        UINT caption;
        int kind;
        int value;
        const char* text;
        bool positionTab;
        int deformation;
        const char* file;
    };
    // The month case has the value 4 and an empty text, the plain texts have -1. No case asks for
    // both the position tab and a deformation, so at most one of the two tab switches below takes
    // place; with neither, the sheet stays on the tab it opens with.
    const Case cases[] = {
        {IDS_TEXT_SETTINGS, kPlainText, -1, "春のセール\r\n全品２割引", false, 0,
         "text-sheet-text.png"},
        {IDS_MONTH_SETTINGS, kMonthLabel, 4, "", false, 0, "text-sheet-month.png"},
        {IDS_TEXT_SETTINGS, kPlainText, -1, "位置", true, 0, "text-sheet-position.png"},
        {IDS_TEXT_SETTINGS, kPlainText, -1, "春のセール", false, 2, "text-sheet-deform.png"},
        {IDS_TEXT_SETTINGS, kPlainText, -1, "春のセール", false, 3, "text-sheet-deform-block.png"},
    };
    // The styles the sheet reads and writes stay in a folder of the test.
    TempDir folder;
    // The folders are set before the first sheet is constructed, so that the sheets find the
    // shipped data in the one and keep their own files in the other.
    SetProgramFolders(CString(VX_DATA_DIR), CString(folder.path().c_str()));
    for (const Case& c : cases) {
        CFontSheet sheet(c.caption);
        // The position case stands for a part that exists already, the other cases for a new one.
        sheet.settings.newPart = c.positionTab ? 0 : 1;
        sheet.settings.labelKind = c.kind;
        sheet.settings.labelValue = c.value;
        sheet.settings.text = SJ(c.text);
        sheet.settings.decoration.size = 360;
        sheet.settings.decoration.letterFill.type = 1;
        sheet.settings.decoration.letterFill.colour1 = RGB(200, 30, 30);
        sheet.settings.decoration.shadowOn = 1;
        sheet.settings.decoration.shadowOffsetX = 8;
        sheet.settings.decoration.shadowOffsetY = 8;
        sheet.settings.decoration.shadowFill.type = 1;
        sheet.settings.decoration.shadowFill.colour1 = RGB(160, 160, 160);
        std::strcpy(sheet.settings.decoration.faceName, SJ("ＭＳ ゴシック").c_str());
        // Mode 0 goes with the cases that do not show the deformation tab. The pattern and the
        // amount are set for all cases, so the mode is what tells them apart.
        sheet.settings.deformation.mode = static_cast<std::uint16_t>(c.deformation);
        sheet.settings.deformation.patternIndex = 4;
        sheet.settings.deformation.amount = 80;
        // Declared after the sheet, this page is destroyed first at the end of the round.
        // ExpectWhole has destroyed the sheet's window by then.
        CPositionPage position;
        position.sizeEditable = 0;
        position.leftText = "12.5";
        position.topText = "30.0";
        position.widthText = "80.0";
        position.heightText = "20.0";
        position.angleText = "0";
        // The page has to be added before Create, but it can be made the active one only after it,
        // hence the same condition twice.
        if (c.positionTab) {
            sheet.AddPositionPage(&position);
        }
        ASSERT_TRUE(sheet.Create());
        if (c.positionTab) {
            sheet.SetActivePage(&position);
        }
        if (c.deformation != 0) {
            sheet.SetActivePage(&sheet.DeformationPage());
        }
        ExpectWhole(sheet, c.file);
    }
    // Set back so that the path of the temporary folder does not carry over into later tests of
    // the same process.
    SetProgramFolders("", "");
}

// The character tab is shown with a narrowed face, 80 percent wide, and with alignment and full
// width switched on, so that its controls hold values other than zero.
TEST(DialogsLayout, CharacterPageShowsEveryTextWhole) {
    TempDir folder;
    SetProgramFolders(CString(VX_DATA_DIR), CString(folder.path().c_str()));
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    sheet.settings.newPart = 1;
    sheet.settings.text = SJ("春のセール");
    sheet.settings.decoration.size = 105;
    sheet.settings.decoration.style = 1;
    sheet.settings.decoration.widthMode = 1;
    sheet.settings.decoration.widthPercent = 80;
    sheet.settings.decoration.letterFill.type = 1;
    sheet.settings.decoration.letterFill.colour1 = RGB(30, 60, 160);
    sheet.settings.character.alignment = 1;
    sheet.settings.character.fullWidth = 1;
    std::strcpy(sheet.settings.decoration.faceName, SJ("ＭＳ 明朝").c_str());
    ASSERT_TRUE(sheet.Create());
    // The pages belong to the sheet and are reached through its accessors; the tab is changed
    // after Create, before ExpectWhole shows the window.
    sheet.SetActivePage(&sheet.CharacterPage());
    ExpectWhole(sheet, "text-sheet-character.png");
    SetProgramFolders("", "");
}

TEST(DialogsLayout, TextSheetBorderTabShowsEveryTextWhole) {
    struct Case {
        int newPart;
        int style;
        const char* file;
    };
    // The first case is an existing part with border style 3, the second a new part with style 0.
    // The width and colour of the border are given to both.
    const Case cases[] = {
        {0, 3, "text-sheet-border.png"},
        {1, 0, "text-sheet-border-new.png"},
    };
    TempDir folder;
    SetProgramFolders(CString(VX_DATA_DIR), CString(folder.path().c_str()));
    for (const Case& c : cases) {
        CFontSheet sheet(IDS_TEXT_SETTINGS);
        sheet.settings.newPart = c.newPart;
        sheet.settings.text = SJ("枠線の見本");
        sheet.settings.decoration.size = 360;
        sheet.settings.decoration.letterFill.type = 1;
        sheet.settings.decoration.letterFill.colour1 = RGB(30, 30, 160);
        std::strcpy(sheet.settings.decoration.faceName, SJ("ＭＳ ゴシック").c_str());
        // Sizes, corner radii and margins are given to the existing part alone; a new part keeps
        // the values the sheet starts with. The radius of 40 stays below the smaller half size of
        // 80.
        if (!c.newPart) {
            sheet.settings.halfWidth = 300.0;
            sheet.settings.halfHeight = 80.0;
            sheet.settings.cornerRadius[0] = sheet.settings.cornerRadius[1] = 40.0;
            sheet.settings.margin[0] = sheet.settings.margin[1] = 30.0;
        }
        sheet.settings.border.style = c.style;
        sheet.settings.border.width = 8.0;
        sheet.settings.border.colour = RGB(220, 40, 40);
        ASSERT_TRUE(sheet.Create());
        sheet.SetActivePage(&sheet.LinePage());
        ExpectWhole(sheet, c.file);
    }
    SetProgramFolders("", "");
}

TEST(DialogsLayout, TextSheetOutlineTabShowsEveryTextWhole) {
    struct Case {
        int single;
        int listOn;
        const char* file;
    };
    // The two switches are tried as list on, single on and both off. The widths, colours and
    // layers below are the same in the three rounds, so a difference between the pictures comes
    // from the switches.
    const Case cases[] = {
        {0, 1, "text-sheet-outline.png"},
        {1, 0, "text-sheet-outline-single.png"},
        {0, 0, "text-sheet-outline-none.png"},
    };
    TempDir folder;
    SetProgramFolders(CString(VX_DATA_DIR), CString(folder.path().c_str()));
    for (const Case& c : cases) {
        CFontSheet sheet(IDS_TEXT_SETTINGS);
        sheet.settings.newPart = 1;
        sheet.settings.text = SJ("フチ取り");
        sheet.settings.decoration.size = 360;
        sheet.settings.decoration.letterFill.type = 1;
        sheet.settings.decoration.letterFill.colour1 = RGB(250, 250, 250);
        std::strcpy(sheet.settings.decoration.faceName, SJ("ＭＳ ゴシック").c_str());
        // A reference, so the lines below write into the sheet's own settings and not into a copy.
        // They must come before Create.
        TextDecorationBlock& d = sheet.settings.decoration;
        d.outlineOn = static_cast<std::int16_t>(c.single);
        d.outlineWidthCode = 6;
        d.outlineWidth = 80;
        d.outlineColour = RGB(200, 30, 30);
        d.outlines.flags = static_cast<std::uint16_t>(c.listOn);
        // This count has to agree with the number of layers the loop below fills.
        d.outlines.layerCount = 3;
        d.outlines.joinKind = 2;
        const COLORREF colours[3] = {RGB(30, 30, 160), RGB(250, 200, 40), RGB(40, 140, 60)};
        for (int i = 0; i < 3; ++i) {
            // The layers get wider by 30 each time: 40, 70 and 100.
            d.outlines.layers[i].width = static_cast<std::int16_t>(40 + 30 * i);
            d.outlines.layers[i].colour = colours[i];
        }
        ASSERT_TRUE(sheet.Create());
        sheet.SetActivePage(&sheet.OutlinePage());
        ExpectWhole(sheet, c.file);
    }
    SetProgramFolders("", "");
}

// The preset dialog works with a text sheet as its host, so a sheet is created first although it
// is not shown here.
TEST(DialogsLayout, OutlinePresetListShowsEveryTextWhole) {
    TempDir folder;
    SetProgramFolders(CString(VX_DATA_DIR), CString(folder.path().c_str()));
    SetBorderFolder(CString(folder.path().c_str()));
    // The user has none of their own yet: the shipped presets are shown.
    CFontSheet host(IDS_TEXT_SETTINGS);
    host.settings.newPart = 1;
    host.settings.decoration.letterFill.type = 1;
    host.settings.decoration.letterFill.colour1 = RGB(255, 255, 255);
    std::strcpy(host.settings.decoration.faceName, SJ("ＭＳ ゴシック").c_str());
    ASSERT_TRUE(host.Create());
    CLoadBorderDlg dialog;
    // The host is a plain pointer and is set before Create. The dialog is declared after the host
    // and therefore destroyed before it.
    dialog.m_pHost = &host;
    ASSERT_TRUE(dialog.Create(IDD_LOAD_BORDER));
    ExpectWhole(dialog, "outline-presets.png");
    // ExpectWhole destroyed the dialog alone. The host's window is still there and is destroyed
    // here, before the folders are set back.
    host.DestroyWindow();
    SetBorderFolder("");
    SetProgramFolders("", "");
}

TEST(DialogsLayout, TextSheetFillTabsShowEveryTextWhole) {
    struct Case {
        int page; // 0 letter colour, 1 shadow, 2 frame, 3 background
        int type; // the fill type shown
        const char* file;
    };
    const Case cases[] = {
        {0, 3, "text-sheet-letter-gradient.png"},     {0, 2, "text-sheet-letter-pattern.png"},
        {1, 3, "text-sheet-shadow-gradient.png"},     {1, 2, "text-sheet-shadow-pattern.png"},
        {2, 3, "text-sheet-frame-gradient.png"},      {2, 2, "text-sheet-frame-pattern.png"},
        {3, 3, "text-sheet-background-gradient.png"}, {3, 2, "text-sheet-background-pattern.png"},
    };
    TempDir folder;
    SetProgramFolders(CString(VX_DATA_DIR), CString(folder.path().c_str()));
    for (const Case& c : cases) {
        CFontSheet sheet(IDS_TEXT_SETTINGS);
        sheet.settings.newPart = 1;
        sheet.settings.text = SJ("彩り");
        sheet.settings.decoration.size = 360;
        std::strcpy(sheet.settings.decoration.faceName, SJ("ＭＳ ゴシック").c_str());
        TextDecorationBlock& d = sheet.settings.decoration;
        // The letters and the shadow get the same fill: two stops running from blue to yellow, the
        // second at 100. The colours are also written as colour1 and colour2, because the same
        // record serves the pattern cases.
        for (TextFillRecord* fill : {&d.letterFill, &d.shadowFill}) {
            fill->type = c.type;
            fill->colour1 = RGB(30, 60, 160);
            fill->colour2 = RGB(250, 200, 40);
            fill->stopCount = 2;
            fill->stopPositions[1] = 100;
            fill->stopColours[0] = RGB(30, 60, 160);
            fill->stopColours[1] = RGB(250, 200, 40);
            fill->repeatCount = 1;
        }
        d.shadowOn = 1;
        d.shadowOffsetX = 8;
        d.shadowOffsetY = 8;
        sheet.settings.background.type = c.type;
        sheet.settings.background.gradient.angle = 90.0;
        sheet.settings.background.gradient.centre = DPoint{50.0, 50.0};
        // A new frame is made in each round, as the move below hands its ownership to the sheet's
        // settings and leaves this pointer empty.
        auto frame = std::make_unique<CVxImageFrameParts>();
        frame->m_fillBlock.flags = 1;
        frame->m_fillBlock.fill.type = c.type;
        frame->m_fillBlock.fill.gradient.angle = 90.0;
        frame->m_fillBlock.fill.gradient.centre = DPoint{50.0, 50.0};
        sheet.settings.imageFrame = std::move(frame);
        ASSERT_TRUE(sheet.Create());
        // The order must match the page numbers in the table: a case with page 2 takes the third
        // entry, the frame tab. All four fills are set in every round, whichever tab is shown.
        CPropertyPage* pages[4] = {&sheet.ColorPage(), &sheet.ShadowPage(), &sheet.FramePage(),
                                   &sheet.PaintPage()};
        sheet.SetActivePage(pages[c.page]);
        ExpectWhole(sheet, c.file);
    }
    SetProgramFolders("", "");
}

} // namespace
