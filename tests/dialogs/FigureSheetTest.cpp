// The figure sheet and its pages as a user works them: the line width's steps and its limit,
// the linked shadow offsets and the blur steps, radii in millimetres stored as percentages,
// the polygon limits, the repeat count and style cells of the gradient, a picture loaded and
// abandoned, and the defaults that take no picture.
#include "dialogs/FigureSheet.h"

#include "controls/FillPicturePicker.h"
#include "controls/GradientChooser.h"
#include "images/DibTestUtil.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiTestSupport.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiDefs.h"
#include "resources/FigureSheetTemplates.h"
#include "shapes/VxFigParts.h"
#include "support/GoldenImage.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>
#include <utility>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace {

// Drives the figure settings sheet through its controls and messages and checks what it shows,
// refuses and would write. The fixture holds the sheet and a recorder of messages; tests set
// starting values, flags or kinds, open the sheet on one page, then type, step, slide or click.
// Collect gathers the pages into copies of the sheet's flags and values, where a flag tells
// whether its value is to be written. Other tests call static helpers directly, or draw the sample
// preview without creating a window. The texts here are compared with the recorded messages in
// full.
const std::string kWidthRefusal = "太さは 0～20mm の範囲で指定してください";
// This text ends with a full stop and the other two do not. The comparison is exact, so the
// difference matters.
const std::string kCornerRefusal = "多角形の角数は 3～60 の範囲で指定してください。";
const std::string kPictureRefusal = "図形の色がイメージの場合デフォルトとして設定できません";

// Googletest constructs a new fixture for each test, so the sheet's values, its flags and the
// recorded messages start fresh and may be changed freely before Open.
class FigureSheetTest : public ::testing::Test {
protected:
    // Some tests have already closed the sheet with OK or Cancel, so the window is destroyed only
    // if it still exists. The deferred deletes are delivered by hand, so that widgets given up in
    // this test are gone before the next.
    void TearDown() override {
        if (sheet.GetSafeHwnd() != nullptr) {
            sheet.DestroyWindow();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The defaults' sheet with every page, opened on the page.
    void Open(CPropertyPage& page) {
        // The width is kept in tenths of a millimetre: 5.0 appears as "0.5" on the line page. Open
        // overwrites the line's style and width, so a test that wants others has to set them after
        // this call.
        sheet.values.line.style = 1;
        sheet.values.line.width = 5.0;
        sheet.AddLinePage();
        sheet.AddPaintPage();
        sheet.AddShapePage();
        sheet.AddShadowPage();
        // ASSERT needs a function that returns void, which is why Open, Step and Slide return
        // nothing. When it fails, it leaves this helper and not the calling test.
        ASSERT_TRUE(sheet.Create());
        // A control counts as visible only when its parents are, so the checks of IsWindowVisible
        // need the sheet itself to be shown.
        sheet.ShowWindow(SW_SHOW);
        sheet.SetActivePage(&page);
    }
    static CString Text(CWnd& page, int id) {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }
    // Presses one arrow of a spin button once. A wrong id or a control of another type makes the
    // cast null and fails here instead of crashing.
    static void Step(CWnd& page, int spinId, bool up) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(page.GetDlgItem(spinId));
        ASSERT_NE(spin, nullptr);
        spin->Step(up);
    }
    static void Slide(CWnd& page, int id, int pos) {
        auto* slider = dynamic_cast<CSliderCtrl*>(page.GetDlgItem(id));
        ASSERT_NE(slider, nullptr);
        slider->SetPos(pos);
        // The page learns of the new position through this message, sent as a drag of the thumb
        // would send it. The slider is converted to CWnd* before it becomes a number, because the
        // receiver gets the address as that of a CWnd.
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, pos),
                         reinterpret_cast<LPARAM>(static_cast<CWnd*>(slider)));
    }
    // Sends the click's notification and sets no check state itself. For radio buttons and for the
    // shadow link the tests set the check first and then call this, so the page's handler finds
    // the new state.
    static void Click(CWnd& page, int id) {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(id)));
    }
    // Starts from copies of the sheet's flags and values and lets the pages write into them, so
    // the sheet's own are not replaced and a test can collect repeatedly. False means that a page
    // refused its input.
    bool Collect(FigPropFlags& flags, FigPropValues& values) {
        flags = sheet.flags;
        values = sheet.values;
        return sheet.CollectPages(flags, values, true, false) != FALSE;
    }

    CFigureSheet sheet{IDS_FIGURE_SETTINGS};
    // Holds the texts of the messages in order. Tests that collect repeatedly clear it first, so a
    // count of one belongs to the case at hand.
    MessageRecorder messages;
};

TEST_F(FigureSheetTest, TheLineWidthStepsByATenthWithinTwentyMillimetres) {
    Open(sheet.LinePage());
    CFigLinePage& page = sheet.LinePage();
    EXPECT_EQ(Text(page, IDC_FIG_LINE_WIDTH), CString("0.5"));
    struct Case {
        const char* typed;
        int step; // +1 up, -1 down, 0 none
        const char* shown;
        bool refused;
    };
    // A step rewrites the text with one decimal and stops at the limits: 12 becomes 12.1, and 0
    // stepped down becomes 0.0. Typed text stays as it is even when wrong; the refusal comes on
    // collecting.
    const Case cases[] = {
        {"12", +1, "12.1", false},
        {"0", -1, "0.0", false},
        {"20", +1, "20", false}, // at the top nothing moves
        {"21", 0, "21", true},
        {"-1", 0, "-1", true},
        // Text that is no number as a whole.
        {"abc", 0, "abc", true},
        {"abc-5", 0, "abc-5", true},
        {"1.5mm", 0, "1.5mm", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        page.SetDlgItemText(IDC_FIG_LINE_WIDTH, c.typed);
        if (c.step != 0) {
            Step(page, IDC_FIG_LINE_WIDTH_SPIN, c.step > 0);
        }
        EXPECT_EQ(Text(page, IDC_FIG_LINE_WIDTH), CString(c.shown));
        messages.texts.clear();
        FigPropFlags flags;
        FigPropValues values;
        // Typing 21 is therefore not corrected in the field, but makes the collection fail with a
        // single message.
        EXPECT_EQ(Collect(flags, values), !c.refused);
        if (c.refused) {
            ASSERT_EQ(messages.texts.size(), 1u);
            EXPECT_EQ(messages.texts[0], kWidthRefusal);
        } else {
            EXPECT_TRUE(flags.Has(FigPropFlags::kLineWidth));
            // Millimetres become tenths: 12.1 typed or stepped to is collected as 121, and 20 as
            // 200.
            EXPECT_EQ(values.line.width, static_cast<int>(atof(c.shown) * 10.0));
        }
    }
    // No line: width and colour are hidden, only the style is written.
    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(IDC_FIG_LINE_STYLE));
    ASSERT_NE(combo, nullptr);
    // The selection is set in code, so the change notification a user's choice would bring is sent
    // by hand after it.
    combo->SetCurSel(0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FIG_LINE_STYLE, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(static_cast<CWnd*>(combo)));
    EXPECT_FALSE(page.GetDlgItem(IDC_FIG_LINE_WIDTH)->IsWindowVisible());
    FigPropFlags flags;
    FigPropValues values;
    // The last case typed "1.5mm", which was refused with a line. With style 0 the collection
    // succeeds, as the hidden width no longer takes part.
    ASSERT_TRUE(Collect(flags, values));
    EXPECT_TRUE(flags.Has(FigPropFlags::kLineStyle));
    EXPECT_EQ(values.line.style, 0);
    EXPECT_FALSE(flags.Has(FigPropFlags::kLineWidth));
    EXPECT_FALSE(flags.Has(FigPropFlags::kLineColour));
}

TEST_F(FigureSheetTest, ShadowOffsetsStayWithinHalfAndMoveTogetherWhenLinked) {
    // The shadow has to be on before Open, so that the page starts with its controls in use.
    sheet.values.shadowOn = 1;
    Open(sheet.ShadowPage());
    CFigShadowPage& page = sheet.ShadowPage();
    page.CheckDlgButton(IDC_FIG_SHADOW_LINK, BST_CHECKED);
    Click(page, IDC_FIG_SHADOW_LINK);
    // With the link on, 70 typed for X is cut to 50 at once, and the same 50 goes to Y.
    page.SetDlgItemText(IDC_FIG_SHADOW_X, "70");
    EXPECT_EQ(Text(page, IDC_FIG_SHADOW_X), CString("50"));
    EXPECT_EQ(Text(page, IDC_FIG_SHADOW_Y), CString("50"));
    // The slider counts in steps, not in the stored unit: position 3 is collected as a blur of 12
    // below.
    Slide(page, IDC_FIG_SHADOW_BLUR, 3);
    FigPropFlags flags;
    FigPropValues values;
    ASSERT_TRUE(Collect(flags, values));
    EXPECT_EQ(values.shadowX, 50);
    EXPECT_EQ(values.shadowY, 50);
    EXPECT_EQ(values.blur, 12);
    EXPECT_EQ(values.link, 1);
    EXPECT_TRUE(flags.Has(FigPropFlags::kShadowBlur));
}

TEST_F(FigureSheetTest, AnUndecidedShadowTurnsOffAndTheBlurStaysUndecided) {
    // A zero flag marks a value as undecided, as when the edited parts differ in it. The flags are
    // cleared before Open, because the page takes its starting state from them.
    sheet.flags.entry[FigPropFlags::kShadowOn] = 0;
    sheet.flags.entry[FigPropFlags::kShadowBlur] = 0;
    sheet.flags.entry[FigPropFlags::kShadowOffsets] = 0;
    sheet.flags.entry[FigPropFlags::kShadowLink] = 0;
    Open(sheet.ShadowPage());
    CFigShadowPage& page = sheet.ShadowPage();
    // 2 is the third state of the check box, neither on nor off. The blur slider is disabled in
    // it.
    EXPECT_EQ(page.shadowOn, 2);
    EXPECT_FALSE(page.GetDlgItem(IDC_FIG_SHADOW_BLUR)->IsWindowEnabled());
    // One click leads from undecided to off, not to on. Turning the shadow off decides the fill as
    // well, as type none, while blur, offsets and link stay undecided and are not written.
    Click(page, IDC_FIG_SHADOW_ON);
    FigPropFlags flags;
    FigPropValues values;
    ASSERT_TRUE(Collect(flags, values));
    EXPECT_EQ(values.shadowOn, 0);
    EXPECT_TRUE(flags.Has(FigPropFlags::kShadowFill)) << "the shadow fill becomes none";
    EXPECT_EQ(values.shadowFill.type, 0);
    EXPECT_FALSE(flags.Has(FigPropFlags::kShadowBlur));
    EXPECT_FALSE(flags.Has(FigPropFlags::kShadowOffsets)) << "the 10 % shown is not written";
    EXPECT_FALSE(flags.Has(FigPropFlags::kShadowLink));
}

TEST(FigShapePage, RadiiInMillimetresBecomePercentagesOfTheHalfSize) {
    struct Case {
        const char* typed;
        double half;
        double percent;
    };
    // The half size is in tenths of a millimetre. 10 mm are 100 tenths, and 100 of 500 is 20
    // percent; 60 mm would be 120 percent and is cut to 100. A negative radius gives 0, and so
    // does a half size of 0, where there is nothing to divide by.
    const Case cases[] = {
        {"10.0", 500.0, 20.0}, {"60", 500.0, 100.0}, {"0", 500.0, 0.0},
        {"-3", 500.0, 0.0},    {"5", 0.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CFigShapePage::RadiusPercent(c.typed, c.half), c.percent) << c.typed;
    }
}

TEST(FigShapePage, TheStarPreviewHasTwicePointsTheFirstAtTheTop) {
    const RECT box{0, 0, 100, 100};
    // Five points at a ratio of 50 give ten corners, outer and inner in turn. The box has its
    // centre at 50 and a radius of 50, so the first corner lies at y 0.
    const std::vector<POINT> star = CFigShapePage::PolygonPoints(box, 5, true, 50);
    ASSERT_EQ(star.size(), 10u);
    EXPECT_EQ(star[0].x, 50);
    EXPECT_EQ(star[0].y, 0);
    // The inner radius is 25 and the point is turned by 36 degrees: 50 - 25 * cos 36° is about
    // 29.8, rounded to 30.
    EXPECT_EQ(star[1].y, 30) << "an inner point at half the radius";
    EXPECT_EQ(CFigShapePage::PolygonPoints(box, 5, false, 50).size(), 5u);
}

TEST_F(FigureSheetTest, PolygonLimitsRefuseButAPolygonsRatioIsNotChecked) {
    // The kind is set before Open, so that the shape page treats the figure as a polygon and
    // offers its corner count.
    sheet.kinds = kKindPolygonFigure;
    Open(sheet.ShapePage());
    CFigShapePage& page = sheet.ShapePage();
    struct Case {
        const char* corners;
        int star;
        const char* ratio;
        bool refused;
        bool ratioWritten;
    };
    // 61 and 2 lie just outside the limits of 3 and 60. A ratio of 150 passes for a plain polygon
    // because it is neither checked nor written. An empty corner count is no error: it means
    // undecided, so its flag stays off while the star's ratio is still written.
    const Case cases[] = {
        {"61", 0, "38", true, false}, {"2", 0, "38", true, false}, {"6", 0, "150", false, false},
        {"6", 1, "40", false, true},  {"", 1, "40", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corners);
        page.SetDlgItemText(IDC_FIG_CORNERS, c.corners);
        page.CheckRadioButton(IDC_FIG_POLYGON, IDC_FIG_STAR,
                              c.star == 1 ? IDC_FIG_STAR : IDC_FIG_POLYGON);
        page.SetDlgItemText(IDC_FIG_RATIO, c.ratio);
        messages.texts.clear();
        FigPropFlags flags;
        FigPropValues values;
        EXPECT_EQ(Collect(flags, values), !c.refused);
        if (c.refused) {
            ASSERT_EQ(messages.texts.size(), 1u);
            EXPECT_EQ(messages.texts[0], kCornerRefusal);
            // After a refusal the flags and values are not a finished result, so they are not
            // looked at.
            continue;
        }
        // The corner count is expected to be written exactly when the field holds some text.
        EXPECT_EQ(flags.Has(FigPropFlags::kCorners), *c.corners != '\0');
        EXPECT_EQ(flags.Has(FigPropFlags::kStarRatio), c.ratioWritten);
    }
}

TEST_F(FigureSheetTest, TheRepeatCountRevertsOutsideOneToTen) {
    // Fill type 3 is the gradient; set before Open, it makes the page start in that kind with the
    // chooser in use.
    sheet.values.fill.type = 3;
    Open(sheet.PaintPage());
    CFigPaintPage& page = sheet.PaintPage();
    EXPECT_EQ(page.kind, CFigPaintPage::kGradient);
    page.SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, "4");
    EXPECT_EQ(page.chooser.m_strRepeat, CString("4"));
    // 11 is above the limit. The field goes back to 4, the last accepted count, and not to a
    // default or to the limit of 10.
    page.SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, "11");
    EXPECT_EQ(Text(page, CGradientChooser::IDC_REPEAT_EDIT), CString("4"));
    EXPECT_EQ(page.chooser.m_strRepeat, CString("4"));
}

// Clicks the fourth style cell by sending the mouse message to the middle of its rectangle, then
// checks the selection, the angle field and the collected gradient.
TEST_F(FigureSheetTest, TheDiagonalCellDrawnTurnedBackWritesItsOwnRotation) {
    sheet.values.fill.type = 3;
    Open(sheet.PaintPage());
    CFigPaintPage& page = sheet.PaintPage();
    const CRect cell = page.chooser.m_cells[3];
    page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    // Row and column are turned back into the running number of the cell, which has to be 3, the
    // index clicked.
    EXPECT_EQ(page.chooser.m_nSelRow * CGradientChooser::kColumns + page.chooser.m_nSelColumn, 3);
    EXPECT_EQ(page.chooser.m_strAngle, CString("45"));
    FigPropFlags flags;
    FigPropValues values;
    ASSERT_TRUE(Collect(flags, values));
    EXPECT_EQ(values.fill.gradient.angle, 45.0);
    EXPECT_EQ(values.fill.gradient.kind, 3);

    // Eight colours are spread at the positions a colour set of eight takes.
    GradientAttr templ;
    for (const GradientAttr& sample : CGradientChooser::MakeColourSamples(templ)) {
        if (sample.stopCount == 8) {
            // Eight stops leave seven gaps, so stop i lies at i * 100 / 7 with the fraction
            // dropped: stop 2 at 28.57 becomes 28, stop 6 at 85.71 becomes 85.
            const int expected[8] = {0, 14, 28, 42, 57, 71, 85, 100};
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(sample.positions[i], expected[i]) << i;
            }
            // One colour set of eight is enough for the check; the others are passed over.
            break;
        }
    }
}

// Stands in for the picture dialog. It hands out a small blue picture without asking, so the tests
// can load one and recognise it by its colour.
class OnePicturePicker : public IFillPicturePicker {
public:
    // Every call makes a new item and passes its ownership to the caller. The page has to ask for
    // a background picture, which the expectation checks.
    std::unique_ptr<CVxImageItem> PickFillImage(BOOL background) override {
        EXPECT_TRUE(background);
        auto item = std::make_unique<CVxImageItem>();
        // Two by two pixels, hence the four equal colours.
        item->AttachDib(dibtest::Make24(2, 2, std::vector<COLORREF>(4, RGB(0, 0, 255))));
        return item;
    }
    // Reports that nothing was changed and leaves the frame as it is.
    BOOL EditFrameDetails(std::unique_ptr<CVxImageFrameParts>&) override { return FALSE; }
};

TEST_F(FigureSheetTest, APictureLoadedAndAbandonedIsDeletedAndTheDefaultsTakeNone) {
    OnePicturePicker picker;
    // The picker is registered by plain pointer and is a local of this test, so it is taken out
    // again before the test ends.
    SetFillPicturePicker(&picker);
    int registered = 0;
    // Counts the registrations. The counter is captured by reference and read below, where it must
    // still be 0.
    sheet.registerDefaults = [&](const FigPropValues&) { ++registered; };
    Open(sheet.PaintPage());
    CFigPaintPage& page = sheet.PaintPage();
    page.CheckRadioButton(IDC_FIG_PAINT_COLOUR_KIND, IDC_FIG_PAINT_NONE_KIND,
                          IDC_FIG_PAINT_PICTURE_KIND);
    // Checking the radio button does not tell the page; the click does, and the page then shows
    // the button that loads a picture.
    Click(page, IDC_FIG_PAINT_PICTURE_KIND);
    ASSERT_EQ(page.kind, CFigPaintPage::kPicture);
    EXPECT_TRUE(page.GetDlgItem(IDC_FIG_PAINT_PICTURE)->IsWindowVisible());
    // The page now calls the picker and keeps the item itself. It is not yet the sheet's
    // fillImage.
    Click(page, IDC_FIG_PAINT_PICTURE);
    ASSERT_NE(page.picture, nullptr);

    // Neither "デフォルト" nor OK keeps a picture as the defaults of new figures.
    sheet.SendMessage(WM_COMMAND, IDC_FIG_DEFAULT, 0);
    sheet.SendMessage(WM_COMMAND, IDOK, 0);
    // Each of the two commands gave one refusal, so the sheet stayed open after OK and can still
    // be cancelled below.
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[0], kPictureRefusal);
    EXPECT_EQ(messages.texts[1], kPictureRefusal);
    EXPECT_EQ(registered, 0);
    EXPECT_EQ(sheet.fillImage, nullptr);

    // Cancel lets go of the picture the page loaded (the leak check sees it otherwise).
    sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(page.picture, nullptr);
    SetFillPicturePicker(nullptr);
}

TEST_F(FigureSheetTest, KindCaptions) {
    struct Case {
        int kinds;
        int figurePart;
        const char* caption;
    };
    // The kinds are bits, so several can be joined. A plain and a rounded rectangle share one
    // caption, a mixture gets the general one, and a figure part has its own whatever the kind.
    const Case cases[] = {
        {kKindLine, 0, "直線"},        {kKindRectangle, 0, "四角形"},
        {kKindRoundRect, 0, "四角形"}, {kKindPolygonFigure, 0, "多角形"},
        {kKindEllipse, 0, "円"},       {kKindArc, 0, "扇形"},
        {kKindFreehand, 0, "自由線"},  {kKindPolyline, 0, "連続直線"},
        {kKindCurve, 0, "ベジェ曲線"}, {kKindLine | kKindRectangle, 0, "図形の設定"},
        {kKindCurve, 1, "図形部品"},
    };
    for (const Case& c : cases) {
        // The caption is in code page 932 and is converted to UTF-8 to be compared with the
        // literals of this file. No window is needed.
        EXPECT_EQ(cp932::ToUtf8(CFigureSheet::CaptionOf(c.kinds, c.figurePart).c_str()), c.caption)
            << c.kinds;
    }
}

} // namespace

namespace {

// The previews a person sees: the edited rounded rectangle fitted at 1.2 times its size, the
// same at actual size, and the shape page's own star when the defaults are edited.
TEST(FigurePreview, SampleFittedAndAtActualSizeAndTheShapePagesStar) {
    // Three squares of 160 side by side: the fitted sample, the sample at actual size and the
    // star.
    MemoryCanvas canvas(480, 160);
    auto part = std::make_unique<CVxFigParts>();
    const DPoint corners[2] = {{0, 0}, {400, 200}};
    part->SetPoints(corners, 2);
    part->UpdateDrawPoints();
    part->m_kind = CVxFigParts::kRoundRect;
    part->m_geometry.point1 = {40, 40};
    part->m_line.width = 4.0;
    part->m_line.colour = RGB(20, 60, 160);
    part->m_fill.type = 3;
    part->m_fill.gradient.colours[0] = RGB(250, 220, 60);
    part->m_fill.gradient.colours[1] = RGB(220, 40, 40);
    part->m_fill.gradient.resolution = 42;
    for (const int actual : {0, 1}) {
        CFigureSheet sheet(IDS_FIGURE_SETTINGS);
        // The merge works on plain pointers, so the part has to live longer than the merge and the
        // sheet; it is declared outside the loop.
        CFigPropMerge merge(nullptr, {part.get()});
        sheet.kinds = merge.Gather(sheet.values);
        // The flags are read after Gather, which fills the sheet's values and returns the kinds
        // found.
        sheet.flags = merge.flags;
        sheet.SetSamplePart(*part);
        sheet.actualSize = actual;
        // The round number chooses the square: 0 draws from x 0 to 160, 1 from 160 to 320.
        const RECT area{actual * 160, 0, actual * 160 + 160, 160};
        ASSERT_TRUE(sheet.DrawSamplePreview(&canvas.dc, area));
        EXPECT_GT(sheet.panRange[0], 0.0);
    }
    // Lies within the third square, from x 320 to 480, so the star does not touch the samples.
    const RECT starBox{352, 16, 464, 144};
    const std::vector<POINT> star = CFigShapePage::PolygonPoints(starBox, 5, true, 40);
    canvas.dc.Polygon(star.data(), static_cast<int>(star.size()));
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "dialogs/figure_previews.png", 40));
}

// The preview of a hatch fill shows the part as it will be drawn: the lines in the pattern
// colour on a ground of the face colour.
TEST(FigurePreview, AHatchShowsItsLinesInThePatternColourOnTheFaceColour) {
    // The face colour comes first, the pattern colour second. The second pair has neither black
    // nor white, so a preview that ignored the part's colours would fail.
    const std::pair<COLORREF, COLORREF> colours[] = {
        {RGB(255, 255, 255), RGB(0, 0, 0)},
        {RGB(255, 0, 0), RGB(0, 0, 255)},
    };
    for (const auto& [face, pattern] : colours) {
        SCOPED_TRACE(pattern);
        auto part = std::make_unique<CVxFigParts>();
        const DPoint corners[2] = {{0, 0}, {400, 200}};
        part->SetPoints(corners, 2);
        part->UpdateDrawPoints();
        part->m_kind = CVxFigParts::kRectangle;
        // Without a border, no line colour can get among the counted pixels.
        part->m_line.style = 0;
        part->m_fill.type = 2;
        part->m_fill.pattern = 0;
        part->m_fill.colour1 = face;
        part->m_fill.colour2 = pattern;
        CFigureSheet sheet(IDS_FIGURE_SETTINGS);
        CFigPropMerge merge(nullptr, {part.get()});
        sheet.kinds = merge.Gather(sheet.values);
        sheet.flags = merge.flags;
        sheet.SetSamplePart(*part);
        MemoryCanvas canvas(160, 160);
        ASSERT_TRUE(sheet.DrawSamplePreview(&canvas.dc, RECT{0, 0, 160, 160}));
        // Inside the rectangle: a line every eight rows.
        int lines = 0;
        int ground = 0;
        // The block is 80 pixels wide and 32 high, around the middle of the preview. As 32 is four
        // times eight, it holds four lines wherever the pattern starts.
        for (int y = 64; y < 96; ++y) {
            for (int x = 40; x < 120; ++x) {
                // The comparison yields 0 or 1, so adding it counts the exact matches.
                lines += canvas.At(x, y) == pattern;
                ground += canvas.At(x, y) == face;
            }
        }
        EXPECT_EQ(lines, 4 * 80);
        // The 28 rows between the lines. Together with the 4 line rows they make up all 32, so no
        // pixel may have a third or blended colour.
        EXPECT_EQ(ground, 28 * 80);
    }
}

} // namespace

namespace {

TEST_F(FigureSheetTest, OkKeepsTheMergesArrowFlagsAndCurvesAloneHaveNoShadowToEdit) {
    // Curves alone are selected, and the arrow flags are cleared as if the merged parts differed
    // in their arrows.
    sheet.kinds = kKindCurve;
    sheet.flags.entry[FigPropFlags::kArrowEnds] = 0;
    sheet.flags.entry[FigPropFlags::kArrowShape] = 0;
    Open(sheet.ShadowPage());
    EXPECT_FALSE(sheet.ShadowPage().GetDlgItem(IDC_FIG_SHADOW_ON)->IsWindowEnabled());
    EXPECT_FALSE(sheet.ShadowPage().GetDlgItem(IDC_FIG_SHADOW_COLOUR)->IsWindowEnabled());
    // OK writes to the sheet's own flags, unlike Collect, so they are read directly. The arrow
    // flags have to come through unchanged while the line style is still written.
    sheet.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_FALSE(sheet.flags.Has(FigPropFlags::kArrowEnds)) << "no page edits the arrows";
    EXPECT_FALSE(sheet.flags.Has(FigPropFlags::kArrowShape));
    EXPECT_TRUE(sheet.flags.Has(FigPropFlags::kLineStyle));
}

} // namespace

namespace {

// Uses a green part and a blue picture, so one pixel in the middle of the preview tells which fill
// was drawn.
TEST_F(FigureSheetTest, TheEditedPartsPreviewShowsAPictureJustLoaded) {
    OnePicturePicker picker;
    SetFillPicturePicker(&picker);
    auto part = std::make_unique<CVxFigParts>();
    const DPoint corners[2] = {{0, 0}, {300, 300}};
    part->SetPoints(corners, 2);
    part->UpdateDrawPoints();
    part->m_kind = CVxFigParts::kRectangle;
    part->m_fill.type = 1;
    part->m_fill.colour1 = RGB(0, 200, 0);
    CFigPropMerge merge(nullptr, {part.get()});
    // Values, flags and sample part are handed over before Open, as the pages are filled from them
    // when the window is created.
    sheet.kinds = merge.Gather(sheet.values);
    sheet.flags = merge.flags;
    sheet.SetSamplePart(*part);
    Open(sheet.PaintPage());
    CFigPaintPage& page = sheet.PaintPage();
    page.CheckRadioButton(IDC_FIG_PAINT_COLOUR_KIND, IDC_FIG_PAINT_NONE_KIND,
                          IDC_FIG_PAINT_PICTURE_KIND);
    Click(page, IDC_FIG_PAINT_PICTURE_KIND);
    Click(page, IDC_FIG_PAINT_PICTURE);
    ASSERT_NE(page.picture, nullptr);
    // Draws the preview afresh on a canvas of its own and returns the middle pixel. The check
    // inside is an EXPECT, because ASSERT cannot be used in a lambda that returns a value.
    const auto centre = [&] {
        MemoryCanvas canvas(100, 100);
        EXPECT_TRUE(sheet.DrawSamplePreview(&canvas.dc, RECT{0, 0, 100, 100}));
        return canvas.At(50, 50);
    };
    EXPECT_EQ(centre(), RGB(0, 0, 255));
    // Back to the colour and to the picture again: the preview follows each time.
    page.CheckRadioButton(IDC_FIG_PAINT_COLOUR_KIND, IDC_FIG_PAINT_NONE_KIND,
                          IDC_FIG_PAINT_COLOUR_KIND);
    Click(page, IDC_FIG_PAINT_COLOUR_KIND);
    EXPECT_EQ(centre(), RGB(0, 200, 0));
    page.CheckRadioButton(IDC_FIG_PAINT_COLOUR_KIND, IDC_FIG_PAINT_NONE_KIND,
                          IDC_FIG_PAINT_PICTURE_KIND);
    // The picture is not loaded a second time: the page kept it while the colour was chosen.
    Click(page, IDC_FIG_PAINT_PICTURE_KIND);
    EXPECT_EQ(centre(), RGB(0, 0, 255));
    EXPECT_EQ(part->GetFillImage(), nullptr) << "the edited part is left alone";
    // Cancelling closes the sheet before the picker is taken out and before the local part goes
    // away.
    sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
    SetFillPicturePicker(nullptr);
}

} // namespace

namespace {

TEST_F(FigureSheetTest, AColourFillTurnedGradientRunsFromItsColourToItsPatternColour) {
    sheet.values.fill.type = 1;
    sheet.values.fill.colour1 = RGB(255, 0, 0);
    sheet.values.fill.colour2 = RGB(0, 0, 255);
    // The fill's flags are a block that starts at kFill, so the stops are addressed by adding
    // their place within it. Cleared, they say that the parts have no common stops, and the page
    // has to make them from the two colours.
    sheet.flags.entry[FigPropFlags::kFill + FigPropFlags::kFillStops] = 0;
    Open(sheet.PaintPage());
    CFigPaintPage& page = sheet.PaintPage();
    // A style cell clicked while the kind is a colour does nothing.
    const CRect cell = page.chooser.m_cells[3];
    // Remembered before the click, to show that the selection does not move.
    const int column = page.chooser.m_nSelColumn;
    page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    EXPECT_EQ(page.chooser.m_nSelColumn, column);
    // 45 is the angle this same cell sets when the kind is a gradient.
    EXPECT_NE(page.chooser.m_strAngle, CString("45"));
    page.CheckRadioButton(IDC_FIG_PAINT_COLOUR_KIND, IDC_FIG_PAINT_NONE_KIND,
                          IDC_FIG_PAINT_GRADIENT_KIND);
    Click(page, IDC_FIG_PAINT_GRADIENT_KIND);
    FigPropFlags flags;
    FigPropValues values;
    ASSERT_TRUE(Collect(flags, values));
    EXPECT_EQ(values.fill.type, 3);
    // An ASSERT, because the colours and positions below are read by index and make sense only
    // with two stops.
    ASSERT_EQ(values.fill.gradient.stopCount, 2);
    EXPECT_EQ(values.fill.gradient.colours[0], RGB(255, 0, 0));
    EXPECT_EQ(values.fill.gradient.colours[1], RGB(0, 0, 255));
    EXPECT_EQ(values.fill.gradient.positions[1], 100);
}

// The fill page as a person sees it in each kind. Only the gradient shows the style palette,
// drawn in its frame (the first cell in the red to blue of the two colours), and the two rows
// of colour sets inside their strip above 詳細設定; no swatch stays behind in the other kinds.
TEST_F(FigureSheetTest, TheFillPageShowsThePaletteAndColourSetsOnlyForAGradient) {
    sheet.values.fill.type = 1;
    sheet.values.fill.colour1 = RGB(255, 0, 0);
    sheet.values.fill.colour2 = RGB(0, 0, 255);
    Open(sheet.PaintPage());
    CFigPaintPage& page = sheet.PaintPage();
    // The swatches belong in the strip between these two frames, the top one's lower edge and the
    // bottom one's upper edge.
    const CRect top = page.GetDlgItemRect(CGradientChooser::IDC_SAMPLE_FRAME_TOP);
    const CRect bottom = page.GetDlgItemRect(CGradientChooser::IDC_SAMPLE_FRAME_BOTTOM);
    const CRect details = page.GetDlgItemRect(IDC_FIG_PAINT_DETAILS);
    const CRect repeat = page.GetDlgItemRect(CGradientChooser::IDC_REPEAT_LABEL);
    // The swatches have consecutive ids, so the loop reaches them all, including the last.
    for (int id = CGradientChooser::IDC_SAMPLE_FIRST; id <= CGradientChooser::IDC_SAMPLE_LAST;
         ++id) {
        const CRect swatch = page.GetDlgItemRect(id);
        EXPECT_GE(swatch.top, top.bottom) << id;
        EXPECT_LE(swatch.bottom, bottom.top) << id;
        CRect overlap;
        // IntersectRect returns false when the two rectangles have no area in common, so touching
        // edges are allowed.
        EXPECT_FALSE(overlap.IntersectRect(swatch, details)) << id << " under 詳細設定";
        EXPECT_FALSE(overlap.IntersectRect(swatch, repeat)) << id << " under 繰り返し回数";
    }
    const struct {
        int radio;
        const char* name;
        bool gradient;
    } kinds[] = {
        {IDC_FIG_PAINT_GRADIENT_KIND, "gradient", true},
        {IDC_FIG_PAINT_COLOUR_KIND, "colour", false},
        {IDC_FIG_PAINT_NONE_KIND, "none", false},
        {IDC_FIG_PAINT_PATTERN_KIND, "pattern", false},
    };
    // The gradient comes first on purpose of the check: the kinds after it show that the swatches
    // are hidden again once they were visible.
    for (const auto& kind : kinds) {
        page.CheckRadioButton(IDC_FIG_PAINT_COLOUR_KIND, IDC_FIG_PAINT_NONE_KIND, kind.radio);
        Click(page, kind.radio);
        for (int id = CGradientChooser::IDC_SAMPLE_FIRST; id <= CGradientChooser::IDC_SAMPLE_LAST;
             ++id) {
            EXPECT_EQ(page.GetDlgItem(id)->IsWindowVisible() != FALSE, kind.gradient)
                << kind.name << " " << id;
        }
        // Lets pending layout and paint events run, so that the picture shows the kind just
        // chosen.
        QCoreApplication::processEvents();
        const QImage image = page.GetWidget()->grab().toImage();
        if (kind.gradient) {
            const CRect cell = page.chooser.m_cells[0];
            // Two pixels in from each edge, clear of the cell's border. The right edge lies
            // outside the rectangle, so right - 1 is the last pixel and right - 3 the matching
            // one.
            const QColor start = image.pixelColor(cell.left + 2, cell.CenterPoint().y);
            const QColor end = image.pixelColor(cell.right - 3, cell.CenterPoint().y);
            // A threshold and not an exact colour, as the gradient has already moved a little from
            // its pure ends at these places.
            EXPECT_GT(start.red(), 150) << "the first cell starts red";
            EXPECT_GT(end.blue(), 150) << "and runs to blue";
        }
        SaveForReview(image, std::string("fig_paint_") + kind.name + ".png");
        EXPECT_TRUE(
            MatchesGolden(image, std::string("dialogs/fig_paint_") + kind.name + ".png", 60))
            << kind.name;
    }
}

// No kinds are set and no part is given, so this is the sheet of the defaults: the corner count
// can be edited, while radius, fan and closed line are disabled.
TEST_F(FigureSheetTest, TheDefaultsShapePageOffersPolygonsOnly) {
    Open(sheet.ShapePage());
    CFigShapePage& page = sheet.ShapePage();
    EXPECT_FALSE(page.GetDlgItem(IDC_FIG_RADIUS_X)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(IDC_FIG_CORNERS)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_FIG_FAN)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_FIG_CLOSED)->IsWindowEnabled());
}

} // namespace
