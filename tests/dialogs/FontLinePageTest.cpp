// The border tab of the text settings sheet: the box values as texts and back into the record,
// which controls a new part, an arched text and a line style of none leave usable, the spinners
// and sliders within their ranges, and the record holding the last typed values at OK.
#include "dialogs/FontLinePage.h"

#include "dialogs/FontSheet.h"
#include "engine/ProgramFolders.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiTestSupport.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/FontLinePageTemplate.h"
#include "support/MessageRecorder.h"
#include "support/PointerClick.h"
#include "support/TempDir.h"
#include "text/VexaTextParts.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>

namespace {

// The first tests use a CFontLinePage without a window, where LoadBox turns the record into texts
// and StoreBox turns them back; the others open a whole CFontSheet and work its controls by
// messages. Lengths in the record are tenths of a millimetre, the texts are millimetres with one
// decimal, and corner radii are stored as percentages of half the box's width or height. The
// settings are filled before the sheet is created, and its window is destroyed before the sheet
// goes out of scope. TearDown then runs Qt's deferred deletions while the program folders are
// still set.
class FontLinePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The second folder is a subdirectory of the temporary one and has to be created, since
        // naming a path does not make it.
        std::filesystem::create_directories(m_dir.path() / "settings");
        SetProgramFolders(CString(VX_DATA_DIR), CString((m_dir / "settings").c_str()));
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetProgramFolders("", "");
    }
    // A box of 40 x 20 mm with rounded corners and a 0.5 mm red line 2 mm from the text.
    static void PlacedBox(TextSettingsRecord& record) {
        record.newPart = 0;
        record.text = "Box";
        record.halfWidth = 200.0;
        record.halfHeight = 100.0;
        // Percentages: 50 of the 20 mm half width is a radius of 10.0 mm, 25 of the 10 mm half
        // height is 2.5 mm.
        record.cornerRadius[0] = 50.0;
        record.cornerRadius[1] = 25.0;
        record.border.style = 1;
        record.border.width = 5.0;
        record.border.colour = RGB(255, 0, 0);
        record.margin[0] = record.margin[1] = 20.0;
    }
    // Opens the sheet on its border tab.
    static CFontLinePage& OpenOnBorder(CFontSheet& sheet) {
        // The record must be complete by now, because the tests expect the controls to show it as
        // soon as the tab is active.
        EXPECT_TRUE(sheet.Create());
        sheet.ShowWindow(SW_SHOW);
        sheet.SetActivePage(&sheet.LinePage());
        return sheet.LinePage();
    }
    static CString Text(CWnd& page, int id) {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }
    // A control that does not exist counts as disabled, so a wrong id fails only where a case
    // expects true.
    static bool Enabled(CWnd& page, int id) {
        CWnd* w = page.GetDlgItem(id);
        return w != nullptr && w->IsWindowEnabled();
    }
    static bool Shown(CWnd& page, int id) {
        CWnd* w = page.GetDlgItem(id);
        // Reads the control's own visible bit. IsWindowVisible would also ask its parents, and a
        // hidden page would then look like a hidden control.
        return w != nullptr && (w->GetStyle() & WS_VISIBLE) != 0;
    }
    // Goes through the spinner itself, so the page parses whatever text the edit holds at that
    // moment. The fatal assertion is why this returns void.
    static void Step(CWnd& page, int spinId, bool up) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(page.GetDlgItem(spinId));
        ASSERT_NE(spin, nullptr);
        spin->Step(up);
    }
    static CSliderCtrl* Slider(CWnd& page, int id) {
        return dynamic_cast<CSliderCtrl*>(page.GetDlgItem(id));
    }
    static void Slide(CWnd& page, int id, int pos) {
        CSliderCtrl* slider = Slider(page, id);
        ASSERT_NE(slider, nullptr);
        // The position is set before the message, so the slider and the message agree on it.
        slider->SetPos(pos);
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, pos),
                         reinterpret_cast<LPARAM>(static_cast<CWnd*>(slider)));
    }

    TempDir m_dir;
    MessageRecorder m_messages;
};

TEST_F(FontLinePageTest, TheBoxBecomesMillimetreTextsAndComesBack) {
    TextSettingsRecord record;
    PlacedBox(record);
    CFontLinePage page;
    // No sheet is needed: both directions work on the page's members alone.
    page.LoadBox(record);
    EXPECT_EQ(page.radiusText[0], CString("10.0"));
    EXPECT_EQ(page.radiusText[1], CString("2.5"));
    EXPECT_EQ(page.styleIndex, 1);
    EXPECT_EQ(page.colour, RGB(255, 0, 0));
    EXPECT_EQ(page.widthText, CString("0.5"));
    EXPECT_EQ(page.marginText, CString("2.0"));
}

TEST_F(FontLinePageTest, AValueLeftAsShownKeepsItsPrecision) {
    TextSettingsRecord record;
    PlacedBox(record);
    // 33.3 % of 20 mm is 6.66 mm, shown as 6.7. Storing that text would give 33.5 %, so a text
    // nobody changed must leave the record's value alone. In the same way 5.04 is shown as 0.5 and
    // must not become 5.0.
    record.cornerRadius[0] = 33.3;
    record.border.width = 5.04;
    // The page has one margin text for two stored margins. Unchanged, it must not level the 12.0
    // to the 20.0; once edited to 1.5 it sets both to 15.0.
    record.margin[1] = 12.0;
    CFontLinePage page;
    page.LoadBox(record);
    page.StoreBox(record);
    EXPECT_DOUBLE_EQ(record.cornerRadius[0], 33.3);
    EXPECT_DOUBLE_EQ(record.border.width, 5.04);
    EXPECT_DOUBLE_EQ(record.margin[0], 20.0);
    EXPECT_DOUBLE_EQ(record.margin[1], 12.0);
    page.radiusText[0] = "6.8";
    page.widthText = "0.6";
    page.marginText = "1.5";
    page.StoreBox(record);
    // 6.8 mm of a 20 mm half width is 34 %.
    EXPECT_DOUBLE_EQ(record.cornerRadius[0], 34.0);
    EXPECT_DOUBLE_EQ(record.border.width, 6.0);
    EXPECT_DOUBLE_EQ(record.margin[0], 15.0);
    EXPECT_DOUBLE_EQ(record.margin[1], 15.0);
}

TEST_F(FontLinePageTest, TypedValuesAreHeldToWhatTheControlsOffer) {
    struct Case {
        const char* name;
        // In the record's tenths of a millimetre, so 200.0 caps the radius at 20 mm. With 0.0
        // there is nothing to take a percentage of, and the result has to be 0 and not a division
        // by zero.
        double halfWidth;
        const char* radius;
        const char* width;
        const char* margin;
        int style;
        // The expected radius: a typed 5.0 on 20 mm gives 25, a typed 25.0 is held to 100, and a
        // negative one to 0.
        double percent;
        double lineWidth;
        // Expected for both margins. The width and the margin end at 20 mm, so 25 is stored as
        // 200.0. The text 1e999 does not fit a double and counts as no number, giving 0 and not
        // the maximum.
        double marginValue;
        // A style index of -1 means no list entry is chosen, and the record then keeps the 4 it
        // had.
        int storedStyle;
    };
    const Case cases[] = {
        {"radius of half the half width", 200.0, "10.0", "0.5", "2.0", 1, 50.0, 5.0, 20.0, 1},
        {"radius beyond the half width", 200.0, "25.0", "1.0", "1.0", 2, 100.0, 10.0, 10.0, 2},
        {"negative radius", 200.0, "-3", "1.0", "1.0", 2, 0.0, 10.0, 10.0, 2},
        {"no box yet", 0.0, "5.0", "1.0", "1.0", 2, 0.0, 10.0, 10.0, 2},
        {"width and margin beyond 20 mm", 200.0, "5.0", "300", "25", 3, 25.0, 200.0, 200.0, 3},
        {"negative width and margin", 200.0, "5.0", "-1", "-2.5", 3, 25.0, 0.0, 0.0, 3},
        {"no number", 200.0, "abc", "x", "1e999", 3, 0.0, 0.0, 0.0, 3},
        {"style the list lacks", 200.0, "5.0", "1.0", "1.0", -1, 25.0, 10.0, 10.0, 4},
    };
    for (const Case& c : cases) {
        CFontLinePage page;
        // LoadBox is not called here, so the half sizes that limit the radii are set by hand.
        page.halfSize[0] = c.halfWidth;
        page.halfSize[1] = 100.0;
        page.radiusText[0] = c.radius;
        page.radiusText[1] = "0";
        page.widthText = c.width;
        page.marginText = c.margin;
        page.styleIndex = c.style;
        TextSettingsRecord record;
        record.border.style = 4;
        page.StoreBox(record);
        EXPECT_DOUBLE_EQ(record.cornerRadius[0], c.percent) << c.name;
        EXPECT_DOUBLE_EQ(record.border.width, c.lineWidth) << c.name;
        EXPECT_DOUBLE_EQ(record.margin[0], c.marginValue) << c.name;
        EXPECT_DOUBLE_EQ(record.margin[1], c.marginValue) << c.name;
        EXPECT_EQ(record.border.style, c.storedStyle) << c.name;
    }
}

TEST_F(FontLinePageTest, ControlsAreUsableOnlyWhereTheBoxHasThem) {
    struct Case {
        const char* name;
        bool newPart;
        int deformation;
        bool radiusX;
        bool radiusY;
        bool others;
    };
    const Case cases[] = {
        {"placed text", false, 0, true, true, true},
        {"new text", true, 0, false, false, true},
        {"arched text", false, 1, false, false, false},
    };
    for (const Case& c : cases) {
        CFontSheet sheet(IDS_TEXT_SETTINGS);
        PlacedBox(sheet.settings);
        if (c.newPart) {
            sheet.settings.newPart = 1;
            // A new part has no box yet, and without half sizes a radius has nothing to be a
            // percentage of. The other values do not depend on the size and stay usable.
            sheet.settings.halfWidth = sheet.settings.halfHeight = 0.0;
        }
        sheet.settings.deformation.mode = static_cast<std::int16_t>(c.deformation);
        CFontLinePage& page = OpenOnBorder(sheet);
        // The edit, spinner and slider of one value must agree, so each of the three is checked
        // against the same flag.
        for (const int id : {IDC_LINE_RADIUS_X, IDC_LINE_RADIUS_X_SPIN, IDC_LINE_RADIUS_X_SLIDER}) {
            EXPECT_EQ(Enabled(page, id), c.radiusX) << c.name << " " << id;
        }
        for (const int id : {IDC_LINE_RADIUS_Y, IDC_LINE_RADIUS_Y_SPIN, IDC_LINE_RADIUS_Y_SLIDER}) {
            EXPECT_EQ(Enabled(page, id), c.radiusY) << c.name << " " << id;
        }
        for (const int id :
             {IDC_LINE_STYLE, IDC_LINE_COLOUR, IDC_LINE_WIDTH, IDC_LINE_WIDTH_SPIN,
              IDC_LINE_WIDTH_SLIDER, IDC_LINE_MARGIN, IDC_LINE_MARGIN_SPIN, IDC_LINE_MARGIN_SLIDER,
              IDC_LINE_CAPTION_FIRST, IDC_LINE_CAPTION_LAST}) {
            EXPECT_EQ(Enabled(page, id), c.others) << c.name << " " << id;
        }
        // The size flag belongs to the preview and not to the box, so it stays usable even for an
        // arched text.
        EXPECT_TRUE(Enabled(page, IDC_FONT_ACTUAL_SIZE)) << c.name;
        sheet.DestroyWindow();
    }
}

TEST_F(FontLinePageTest, StyleNoneHidesColourAndWidth) {
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    PlacedBox(sheet.settings);
    sheet.settings.border.style = 0;
    CFontLinePage& page = OpenOnBorder(sheet);
    const int lineIds[] = {IDC_LINE_COLOUR_LABEL, IDC_LINE_COLOUR,      IDC_LINE_WIDTH,
                           IDC_LINE_WIDTH_SPIN,   IDC_LINE_WIDTH_LABEL, IDC_LINE_WIDTH_UNIT,
                           IDC_LINE_WIDTH_SLIDER};
    for (const int id : lineIds) {
        EXPECT_FALSE(Shown(page, id)) << id;
    }
    // The margin has a meaning without a line, so it stays when the line's own controls go.
    EXPECT_TRUE(Shown(page, IDC_LINE_MARGIN));

    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(IDC_LINE_STYLE));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 6);
    // Selecting an entry from code sends no notification, so CBN_SELCHANGE is sent by hand to make
    // the page react.
    combo->SetCurSel(3);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LINE_STYLE, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(static_cast<CWnd*>(combo)));
    for (const int id : lineIds) {
        EXPECT_TRUE(Shown(page, id)) << id;
    }
    EXPECT_EQ(page.styleIndex, 3);
    sheet.DestroyWindow();
}

TEST_F(FontLinePageTest, SpinnersStepByATenthWithinTheirRange) {
    struct Case {
        const char* name;
        int edit;
        int spin;
        // Put into the edit as typed, with or without a decimal; the spinner has to read it and
        // write it back with one.
        const char* typed;
        bool up;
        const char* shown;
    };
    // A step past either end stays at the end, and a radius of 35 is pulled to the 20 mm half
    // width. Down from 1.25 must give 1.2, as it does when the value is first rounded to 13 tenths
    // and then lowered to 12; taking 0.1 off 1.25 directly gives about 1.15, which could be shown
    // as 1.1.
    const Case cases[] = {
        {"width up from a typed 2", IDC_LINE_WIDTH, IDC_LINE_WIDTH_SPIN, "2", true, "2.1"},
        {"width up from 20 mm", IDC_LINE_WIDTH, IDC_LINE_WIDTH_SPIN, "20.0", true, "20.0"},
        {"width down from 0", IDC_LINE_WIDTH, IDC_LINE_WIDTH_SPIN, "0", false, "0.0"},
        {"width down from 1.25", IDC_LINE_WIDTH, IDC_LINE_WIDTH_SPIN, "1.25", false, "1.2"},
        {"margin up from a typed 3", IDC_LINE_MARGIN, IDC_LINE_MARGIN_SPIN, "3", true, "3.1"},
        {"radius up to the half width", IDC_LINE_RADIUS_X, IDC_LINE_RADIUS_X_SPIN, "20.0", true,
         "20.0"},
        {"radius beyond the half width", IDC_LINE_RADIUS_X, IDC_LINE_RADIUS_X_SPIN, "35", true,
         "20.0"},
        {"vertical radius down", IDC_LINE_RADIUS_Y, IDC_LINE_RADIUS_Y_SPIN, "2.5", false, "2.4"},
    };
    for (const Case& c : cases) {
        // A new sheet for each case, so no typed value carries over into the next.
        CFontSheet sheet(IDS_TEXT_SETTINGS);
        PlacedBox(sheet.settings);
        CFontLinePage& page = OpenOnBorder(sheet);
        page.SetDlgItemText(c.edit, c.typed);
        Step(page, c.spin, c.up);
        EXPECT_EQ(Text(page, c.edit), CString(c.shown)) << c.name;
        sheet.DestroyWindow();
    }
}

TEST_F(FontLinePageTest, TypedLengthsMoveTheirSliders) {
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    PlacedBox(sheet.settings);
    CFontLinePage& page = OpenOnBorder(sheet);
    // A margin typed is written back with its decimal at once.
    page.SetDlgItemText(IDC_LINE_MARGIN, "3");
    EXPECT_EQ(Text(page, IDC_LINE_MARGIN), CString("3.0"));
    // Sliders count tenths of a millimetre: 3.0 mm is position 30.
    EXPECT_EQ(Slider(page, IDC_LINE_MARGIN_SLIDER)->GetPos(), 30);
    page.SetDlgItemText(IDC_LINE_WIDTH, "1.5");
    EXPECT_EQ(Slider(page, IDC_LINE_WIDTH_SLIDER)->GetPos(), 15);
    // Out of range, the slider stays where it was.
    page.SetDlgItemText(IDC_LINE_WIDTH, "35");
    EXPECT_EQ(Slider(page, IDC_LINE_WIDTH_SLIDER)->GetPos(), 15);
    page.SetDlgItemText(IDC_LINE_RADIUS_X, "7.25");
    // 7.25 mm is 72.5 tenths, and the half is rounded up to 73.
    EXPECT_EQ(Slider(page, IDC_LINE_RADIUS_X_SLIDER)->GetPos(), 73);
    sheet.DestroyWindow();
}

TEST_F(FontLinePageTest, SlidersWriteTheirEdits) {
    struct Case {
        int slider;
        int edit;
        int pos;
        const char* shown;
    };
    // Positions are tenths again, so 125 is written as 12.5, and whole values keep their decimal,
    // as in 20.0. One sheet serves all cases, since each slider has its own edit.
    const Case cases[] = {
        {IDC_LINE_RADIUS_X_SLIDER, IDC_LINE_RADIUS_X, 125, "12.5"},
        {IDC_LINE_RADIUS_Y_SLIDER, IDC_LINE_RADIUS_Y, 0, "0.0"},
        {IDC_LINE_WIDTH_SLIDER, IDC_LINE_WIDTH, 200, "20.0"},
        {IDC_LINE_MARGIN_SLIDER, IDC_LINE_MARGIN, 35, "3.5"},
    };
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    PlacedBox(sheet.settings);
    CFontLinePage& page = OpenOnBorder(sheet);
    for (const Case& c : cases) {
        Slide(page, c.slider, c.pos);
        EXPECT_EQ(Text(page, c.edit), CString(c.shown)) << c.slider;
    }
    sheet.DestroyWindow();
}

TEST_F(FontLinePageTest, OkKeepsTheLastTypedBoxEvenBeforeAPreview) {
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    PlacedBox(sheet.settings);
    CFontLinePage& page = OpenOnBorder(sheet);
    // Nothing asks for a preview between typing and OK, so OK itself has to fetch the texts from
    // the page.
    page.SetDlgItemText(IDC_LINE_WIDTH, "3");
    page.SetDlgItemText(IDC_LINE_RADIUS_Y, "10.0");
    page.SetDlgItemText(IDC_LINE_MARGIN, "0.5");
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // OK hides the sheet but does not destroy it, so the test still has to.
    EXPECT_FALSE(sheet.IsWindowVisible());
    EXPECT_DOUBLE_EQ(sheet.settings.border.width, 30.0);
    EXPECT_DOUBLE_EQ(sheet.settings.cornerRadius[0], 50.0);
    // 10.0 mm is the whole half height, so the vertical radius becomes 100 %. The horizontal one
    // was not typed and keeps its 50.
    EXPECT_DOUBLE_EQ(sheet.settings.cornerRadius[1], 100.0);
    EXPECT_DOUBLE_EQ(sheet.settings.margin[0], 5.0);
    EXPECT_DOUBLE_EQ(sheet.settings.margin[1], 5.0);
    // Valid values must go through without a message to the user.
    EXPECT_TRUE(m_messages.texts.empty());
    sheet.DestroyWindow();
}

TEST_F(FontLinePageTest, AnUntouchedTabLeavesTheBoxAsTheCallerGaveIt) {
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    PlacedBox(sheet.settings);
    // Both values are ones the texts cannot carry: 33.3 % is rounded when shown, and the second
    // margin has no text of its own. Any conversion back from the texts would change them.
    sheet.settings.cornerRadius[0] = 33.3;
    sheet.settings.margin[1] = 12.0;
    CFontLinePage& page = OpenOnBorder(sheet);
    MemoryCanvas canvas(100, 80);
    // A preview and a change of tab are two moments when the page's values could be written back
    // before OK, so both happen here first.
    sheet.CollectSettings(&canvas.dc, RECT{0, 0, 100, 80}, 0, 0, 0);
    sheet.SetActivePage(&sheet.TextPage());
    EXPECT_EQ(Text(page, IDC_LINE_RADIUS_X), CString("6.7"));
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_DOUBLE_EQ(sheet.settings.cornerRadius[0], 33.3);
    EXPECT_DOUBLE_EQ(sheet.settings.cornerRadius[1], 25.0);
    EXPECT_DOUBLE_EQ(sheet.settings.border.width, 5.0);
    EXPECT_DOUBLE_EQ(sheet.settings.margin[0], 20.0);
    EXPECT_DOUBLE_EQ(sheet.settings.margin[1], 12.0);
    sheet.DestroyWindow();
}

TEST_F(FontLinePageTest, ThePreviewDrawsTheBorderOfThePage) {
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    PlacedBox(sheet.settings);
    // The record starts without a line, so the style found in the drawn part can only come from
    // the page.
    sheet.settings.border.style = 0;
    CFontLinePage& page = OpenOnBorder(sheet);
    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(IDC_LINE_STYLE));
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(1);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LINE_STYLE, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(static_cast<CWnd*>(combo)));
    page.SetDlgItemText(IDC_LINE_WIDTH, "1.0");
    MemoryCanvas canvas(100, 80);
    sheet.CollectSettings(&canvas.dc, RECT{0, 0, 100, 80}, 0, 0, 0);
    EXPECT_EQ(sheet.WorkingPart().m_frame.m_line.style, 1);
    EXPECT_DOUBLE_EQ(sheet.WorkingPart().m_frame.m_line.width, 10.0);
    // Collecting for the preview also updates the sheet's record, before any OK.
    EXPECT_DOUBLE_EQ(sheet.settings.border.width, 10.0);
    sheet.DestroyWindow();
}

TEST_F(FontLinePageTest, TheTabTakesTheActualSizeFlagWhenItBecomesActive) {
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    PlacedBox(sheet.settings);
    // The border tab is not opened yet: the flag has to change on the text tab first, so that it
    // is the switch that brings it over.
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    // Checking the box from code sends no notification, so the click is sent separately.
    sheet.TextPage().CheckDlgButton(IDC_FONT_ACTUAL_SIZE, 1);
    sheet.TextPage().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FONT_ACTUAL_SIZE, BN_CLICKED), 0);
    sheet.SetActivePage(&sheet.LinePage());
    EXPECT_EQ(sheet.LinePage().actualSize, 1);
    EXPECT_EQ(sheet.LinePage().IsDlgButtonChecked(IDC_FONT_ACTUAL_SIZE), 1U);
    // The tab writes nothing back when it is left.
    sheet.LinePage().CheckDlgButton(IDC_FONT_ACTUAL_SIZE, 0);
    sheet.LinePage().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FONT_ACTUAL_SIZE, BN_CLICKED), 0);
    sheet.SetActivePage(&sheet.TextPage());
    // The border tab's box was cleared, yet the record still holds the 1 set on the text tab.
    EXPECT_EQ(sheet.settings.actualSize, 1);
    sheet.DestroyWindow();
}

TEST_F(FontLinePageTest, ThePreviewBarsMoveTheTextOnlyAtActualSize) {
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    PlacedBox(sheet.settings);
    sheet.settings.text = "A line of text far wider than the preview at its actual size";
    CFontLinePage& page = OpenOnBorder(sheet);
    auto* bar = dynamic_cast<CScrollBar*>(page.GetDlgItem(IDC_FONT_PREVIEW_HSCROLL));
    CWnd* preview = page.GetDlgItem(IDC_FONT_PREVIEW);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(preview, nullptr);
    // UpdateWindow paints at once and does not wait for the message loop, so the bar can be
    // checked directly afterwards.
    const auto paint = [&] {
        preview->Invalidate(FALSE);
        preview->UpdateWindow();
    };
    paint();
    EXPECT_FALSE(bar->IsWindowEnabled()) << "fitted into the box, the preview does not scroll";
    ClickControl(page, IDC_FONT_ACTUAL_SIZE);
    paint();
    ASSERT_TRUE(bar->IsWindowEnabled());
    int low = 0;
    int high = 0;
    bar->GetScrollRange(&low, &high);
    ASSERT_GT(high, 100);
    // The range is symmetric, so offset 0 is the middle of the text's travel.
    EXPECT_EQ(low, -high);
    // From the middle: a line is 50, a page 100, top and bottom the ends, the thumb its place,
    // all held to the range; the end of a scroll moves nothing.
    const struct {
        UINT code;
        int thumb;
        // The offset aimed at, counted from where the previous step ended: 0, 50, 150, then back
        // to 100 and 0. It is held to the range only when compared.
        int offset;
    } steps[] = {
        {SB_LINERIGHT, 0, 50},   {SB_PAGERIGHT, 0, 150},    {SB_LINELEFT, 0, 100},
        {SB_PAGELEFT, 0, 0},     {SB_TOP, 0, low},          {SB_LINELEFT, 0, low},
        {SB_BOTTOM, 0, high},    {SB_THUMBTRACK, -40, -40}, {SB_THUMBPOSITION, 9999, high},
        {SB_ENDSCROLL, 0, high},
    };
    for (const auto& step : steps) {
        // A message word has 16 bits, so -40 travels as 65496 and the page has to read it back as
        // a signed value.
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(step.code, static_cast<WORD>(step.thumb)),
                         reinterpret_cast<LPARAM>(static_cast<CWnd*>(bar)));
        const int expected = std::clamp(step.offset, low, high);
        EXPECT_EQ(sheet.settings.scrollOffset[0], expected) << "code " << step.code;
        // The bar and the record must move together, or the thumb would stand for another offset
        // than the one drawn.
        EXPECT_EQ(bar->GetScrollPos(), expected) << "code " << step.code;
    }
    sheet.DestroyWindow();
}

} // namespace
