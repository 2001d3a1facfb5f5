// The calendar sheet: the defaults in the profile, Apply and the undoing of an Apply, and the
// rules of its pages (the date, the style switch, the older size form, the colour pattern bar,
// vertical boxes, the square moon picture, a box drag the mouse is taken from, the sample date's
// size) and the photo frame of a trimmed picture.
#include "dialogs/CalendarSheet.h"

#include "calendar/CalendarCellPreview.h"
#include "controls/FillPicturePicker.h"
#include "dialogs/CalendarOption.h"
#include "dialogs/PositionPage.h"
#include "images/CellImageItem.h"
#include "images/DIB.h"
#include "images/DibTestUtil.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/UiDefs.h"
#include "resources/CalendarSheetTemplates.h"
#include "support/GoldenImage.h"
#include "support/MessageRecorder.h"
#include "support/MouseTaken.h"
#include "support/SheetAnswer.h"
#include "view/BlockViewFixture.h"

#include <gtest/gtest.h>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace {

// The block goes through its own archive writer instead of being copied from memory, so the bytes
// have the layout that the reader expects.
std::vector<BYTE> StyleBytes(const CalendarStyleBlock& block) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        WriteCalendarBlock(ar, block);
        // Close writes out what the archive still buffers. It has to come before the length is
        // read, or the file could look shorter than the block.
        ar.Close();
    }
    const UINT size = static_cast<UINT>(file.GetLength());
    // Detach hands the buffer over to the caller, so it must be freed here, and with free, as
    // CMemFile allocates with the malloc family. The length is taken first because the file is
    // empty after the detach.
    BYTE* data = file.Detach();
    std::vector<BYTE> bytes(data, data + size);
    free(data);
    return bytes;
}

// Changing a combo box from code sends its parent no CBN_SELCHANGE, so the tests send the
// notification themselves to make the page react. The control must exist on the page, since its
// handle is read.
void Notice(CWnd& page, int id, int code) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, code),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(id)->m_hWnd));
}

TEST(CalendarSheet, AStoredStyleCountsOnlyWhenItHoldsTheWholeBlock) {
    ScopedProfile profile;
    CalendarStyleBlock stored;
    stored.year = 2030;
    stored.month = 7;
    std::vector<BYTE> bytes = StyleBytes(stored);
    ASSERT_EQ(bytes.size(), 344u);
    const struct {
        size_t size;
        int year;
    } cases[] = {{343, 0}, {344, 2030}, {400, 2030}};
    // A year of 0 in the table stands for a refused value: 343 bytes are one short of the block,
    // and the sheet must keep the year it started with. 344 and 400 bytes are both accepted.
    for (const auto& c : cases) {
        std::vector<BYTE> value = bytes;
        // resize either cuts the last byte off or fills up with 0xAB, so the 400-byte case shows
        // that bytes after the block do not disturb it.
        value.resize(c.size, 0xAB);
        profile.Get().WriteProfileBinary(CCalendarSheet::kSection, "Style", value.data(),
                                         static_cast<UINT>(value.size()));
        CCalendarSheet sheet("カレンダー");
        // The year is read before LoadDefaults, so it is the sheet's own starting value and the
        // comparison needs no fixed date.
        const int today = sheet.Working().style.year;
        sheet.LoadDefaults();
        EXPECT_EQ(sheet.Working().style.year, c.year != 0 ? c.year : today) << c.size;
        // Only "Style" was written, so the fit has to come from its built-in default whether or
        // not the style was accepted.
        EXPECT_EQ(sheet.Working().fillFit, 3) << "no ImageType";
    }
}

TEST(CalendarSheet, SavedDefaultsComeBackAsTheyWereSaved) {
    ScopedProfile profile;
    {
        // The values are spread over the fill and the separate style blocks, so a block left out
        // of saving or loading makes a check below fail.
        CCalendarSheet sheet("カレンダー");
        CVxCalendarParts& w = sheet.Working();
        w.style.year = 2031;
        w.style.month = 3;
        w.style.startDay = 9;
        w.fill.type = 2;
        w.fill.pattern = 4;
        w.fillFit = 1;
        w.style3.fiveWeeks = 1;
        w.style5.splitKind = 1;
        w.style6.showMoonAge = 1;
        w.style2.autoLayout = 1;
        sheet.SaveDefaults();
    }
    // The first sheet is already destroyed, so what this one shows after LoadDefaults can only
    // have come from the profile.
    CCalendarSheet sheet("カレンダー");
    sheet.LoadDefaults();
    const CVxCalendarParts& w = sheet.Working();
    EXPECT_EQ(w.style.year, 2031);
    EXPECT_EQ(w.style.month, 3);
    EXPECT_EQ(w.style.startDay, 9);
    EXPECT_EQ(w.fill.type, 2);
    EXPECT_EQ(w.fill.pattern, 4);
    EXPECT_EQ(w.fillFit, 1);
    EXPECT_EQ(w.style3.fiveWeeks, 1);
    EXPECT_EQ(w.style5.splitKind, 1);
    EXPECT_EQ(w.style6.showMoonAge, 1);
    EXPECT_EQ(w.style2.autoLayout, 1);
}

// A placed calendar edited in the sheet with its position page.
class EditedCalendar : public ::testing::Test {
protected:
    // The part gets its place, angle and settings before LoadFromPart takes them into the sheet,
    // because later changes to the part would not reach the working calendar. The position page
    // and the edited part are joined to the sheet by pointer and stay owned by the fixture.
    void SetUp() override {
        const DPoint corners[2] = {{100.0, 200.0}, {400.0, 500.0}};
        part.SetPoints(corners, 2);
        part.SetAngle(30.0);
        part.UpdateDrawPoints();
        part.noPrint = 0;
        part.style.year = 2025;
        part.style.month = 4;
        part.fill.type = 1;
        part.fill.colour1 = RGB(10, 20, 30);
        position.angleText = "90";
        position.leftText = "5";
        position.topText = "6";
        sheet.AddPage(&position);
        sheet.positionPage = &position;
        sheet.editedPart = &part;
        sheet.placePart = [](CVxParts& p, const CString&, const CString&) {
            p.MoveBy(1000.0, 0.0);
        };
        sheet.LoadFromPart(part);
    }

    // Changes the working calendar as the pages would, then applies it.
    void ChangeAndApply() {
        // Only the working calendar is changed here; the part follows when the Apply command is
        // sent. The function needs the sheet's window, so it is called from inside a SheetAnswer
        // while DoModal runs.
        CVxCalendarParts& w = sheet.Working();
        w.style.year = 2027;
        w.fill.colour1 = RGB(200, 0, 0);
        w.style5.splitKind = 1;
        w.style6.showMoonAge = 1;
        sheet.SendMessage(WM_COMMAND, ID_APPLY_NOW, 0);
        EXPECT_EQ(part.style.year, 2027);
        // The part's angle runs opposite to the one on the page: 90 in the text becomes 360 - 90 =
        // 270.
        EXPECT_DOUBLE_EQ(part.GetAngle(), 270.0) << "90 as the page shows it";
        EXPECT_NEAR(part.GetPoints()[0].x, 1100.0, 1e-9);
    }

    MessageRecorder messages;
    CVxCalendarParts part;
    CPositionPage position;
    // The sheet is declared last and so destroyed first, while the part and the position page it
    // points to still exist.
    CCalendarSheet sheet{"カレンダー"};
};

TEST_F(EditedCalendar, CancelAfterApplyPutsBackAllButTheFiveWeekAndMoonSettings) {
    // The answer has to be in place before DoModal: its function runs while the sheet is open, and
    // the value it returns ends the sheet.
    SheetAnswer answer([&](CPropertySheet&) -> INT_PTR {
        ChangeAndApply();
        return IDCANCEL;
    });
    sheet.DoModal();
    // Each of these values was changed by the Apply: the year was 2027, the angle 270 and the
    // first corner at 1100. The undo restores them in the part itself, not just in the working
    // copy.
    EXPECT_EQ(part.style.year, 2025);
    EXPECT_EQ(part.fill.colour1, RGB(10, 20, 30));
    EXPECT_DOUBLE_EQ(part.GetAngle(), 30.0);
    EXPECT_NEAR(part.GetPoints()[0].x, 100.0, 1e-9);
    EXPECT_NEAR(part.GetPoints()[1].y, 500.0, 1e-9);
    EXPECT_EQ(part.noPrint, 0);
    EXPECT_EQ(part.style5.splitKind, 1) << "the five-week options keep the applied values";
    EXPECT_EQ(part.style6.showMoonAge, 1) << "and so do the moon settings";
}

TEST_F(EditedCalendar, AnOkThatAPageRefusedStillKeepsTheAppliedState) {
    SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
        ChangeAndApply();
        // 2000 is one below the lowest year the page accepts, so the OK that follows is refused
        // with a message and the sheet stays open.
        s.GetActivePage()->SetDlgItemText(IDC_FORMAT_YEAR, "2000");
        s.SendMessage(WM_COMMAND, IDOK, 0);
        // Accepted is already 1 although the page refused the OK. That is what separates this
        // IDCANCEL from the one in the test before, which undoes the Apply.
        EXPECT_EQ(sheet.Accepted(), 1);
        return IDCANCEL;
    });
    sheet.DoModal();
    EXPECT_EQ(part.style.year, 2027) << "no revert after OK was pressed";
    // The assertion guards back(), which is undefined on an empty vector. Only the last message is
    // compared, so earlier ones would not matter.
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.back(), "年は2001～2037,月は1～12で指定してください。");
}

TEST_F(EditedCalendar, CancelWithoutApplyLeavesThePartAlone) {
    SheetAnswer answer([&](CPropertySheet&) -> INT_PTR {
        // The working calendar is a copy: without an Apply, 2030 never reaches the part and Cancel
        // has nothing to undo.
        sheet.Working().style.year = 2030;
        return IDCANCEL;
    });
    sheet.DoModal();
    EXPECT_EQ(part.style.year, 2025);
    EXPECT_DOUBLE_EQ(part.GetAngle(), 30.0);
}

// A new calendar's sheet answered by steps on its pages.
void RunNewSheet(CCalendarSheet& sheet, const std::function<void(CCalendarSheet&)>& steps) {
    // The sheet is marked as one for a new calendar before it opens. It always ends with IDCANCEL,
    // so a test checks its results in the steps or in the working calendar, not in a placed part.
    sheet.newCalendar = 1;
    SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
        s.ShowWindow(SW_SHOW);
        steps(sheet);
        return IDCANCEL;
    });
    sheet.DoModal();
}

TEST(CalendarFormatPage, AShorterMonthLowersTheDayToItsLast) {
    ScopedProfile profile;
    // 2008 is a leap year and 2009 is not, so the same change from January to February has to stop
    // at 29 in one and at 28 in the other.
    for (const auto& [year, last] : {std::pair{2008, 29}, std::pair{2009, 28}}) {
        CCalendarSheet sheet("カレンダー");
        sheet.Working().style.year = year;
        sheet.Working().style.month = 1;
        sheet.Working().style.startDay = 31;
        RunNewSheet(sheet, [&](CCalendarSheet& s) {
            CPropertyPage& page = s.FormatPage();
            page.SetDlgItemText(IDC_FORMAT_MONTH, "2");
            // The page takes over the typed month when it is notified of the change. The working
            // day and the text in the day field must both follow, or the page would show another
            // day than it stores.
            Notice(page, IDC_FORMAT_MONTH, EN_CHANGE);
            EXPECT_EQ(s.Working().style.startDay, last) << year;
            CString day;
            page.GetDlgItemText(IDC_FORMAT_DAY, day);
            EXPECT_EQ(day, CString(std::to_string(last).c_str())) << year;
            // A new calendar has no placed part to apply to, so the button may be missing or
            // disabled; either passes.
            CWnd* apply = s.GetDlgItem(ID_APPLY_NOW);
            EXPECT_TRUE(apply == nullptr || !apply->IsWindowEnabled()) << "new calendars";
        });
    }
}

TEST(CalendarFormatPage, LeavingTheGridDropsAPictureBackground) {
    ScopedProfile profile;
    CCalendarSheet sheet("カレンダー");
    // Kind 3 is the picture background of the weekdays. It and placement 4 belong to the grid, so
    // choosing another style has to set both back to 0 instead of keeping a value the new style
    // does not offer.
    sheet.Working().style.weekdayBackKind = 3;
    sheet.Working().style.datePlacement = 4;
    RunNewSheet(sheet, [](CCalendarSheet& s) {
        CPropertyPage& page = s.FormatPage();
        static_cast<CComboBox*>(page.GetDlgItem(IDC_FORMAT_STYLE))->SetCurSel(1);
        Notice(page, IDC_FORMAT_STYLE, CBN_SELCHANGE);
        EXPECT_EQ(s.Working().style.layoutKind, 1);
        EXPECT_EQ(s.Working().style.weekdayBackKind, 0) << "なし";
        EXPECT_EQ(s.Working().style.datePlacement, 0) << "文字のみ";
    });
}

// The five-week split choices stand beside their pictures: a date cell cut across and one cut
// corner to corner, each with its two dates.
TEST(CalendarFormatPage, TheSplitChoicesShowTheirPictures) {
    ScopedProfile profile;
    CCalendarSheet sheet("カレンダー");
    sheet.Working().style3.fiveWeeks = 1;
    RunNewSheet(sheet, [](CCalendarSheet& s) {
        CPropertyPage& page = s.FormatPage();
        s.SetActivePage(&page);
        // The page was only just brought to the front; handling the waiting events lets it lay out
        // and paint itself before it is grabbed.
        QCoreApplication::processEvents();
        const QImage image = page.GetWidget()->grab().toImage();
        for (const int id : {IDC_FORMAT_SPLIT_PICTURE1, IDC_FORMAT_SPLIT_PICTURE2}) {
            const CRect picture = page.GetDlgItemRect(id);
            EXPECT_EQ(picture.Width(), 20) << id;
            int dark = 0;
            for (int y = picture.top; y < picture.bottom; ++y) {
                for (int x = picture.left; x < picture.right; ++x) {
                    // Lightness runs from 0 to 255, so this counts the clearly dark pixels. An
                    // empty or missing picture would leave the count near zero, far from the 40
                    // demanded below.
                    dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
                }
            }
            EXPECT_GT(dark, 40) << id << ": the frame, the cut and the dates";
        }
        const CRect group = page.GetDlgItemRect(IDC_FORMAT_FIVE_WEEK_GROUP);
        // Only the option group is cut out and compared, so changes elsewhere on the page do not
        // affect the stored image.
        const QImage options =
            image.copy(QRect(group.left, group.top, group.Width(), group.Height()));
        SaveForReview(options, "calendar_split_pictures.png");
        EXPECT_TRUE(MatchesGolden(options, "calendar/split_pictures.png", 40));
    });
}

TEST(CalendarStylePage, AnOlderSizeShowsTenfoldAndIsStoredInTheNewerForm) {
    ScopedProfile profile;
    CCalendarSheet sheet("カレンダー");
    sheet.Working().style.dateSize = 5;
    RunNewSheet(sheet, [](CCalendarSheet& s) {
        auto* slider = static_cast<CSliderCtrl*>(s.StylePage().GetDlgItem(IDC_STYLE_DATE_SIZE));
        // No step touches the slider: opening the page is enough to convert the size. The old 5
        // becomes 5 * 10 = 50 on the slider and is stored as 50 + 100 = 150.
        EXPECT_EQ(slider->GetPos(), 50);
        EXPECT_EQ(s.Working().style.dateSize, 150);
    });
}

TEST(CalendarPaintPage, TheColourPatternBarRunsOverTheWholeTable) {
    ScopedProfile profile;
    CCalendarSheet sheet("カレンダー");
    RunNewSheet(sheet, [](CCalendarSheet& s) {
        CGradientChooser& chooser = s.PaintPage().Chooser();
        ASSERT_EQ(chooser.m_samples.size(), 126u);
        // Each scroll step moves the bar by six samples and twelve are visible, so the last
        // position is (126 - 12) / 6 = 19. There the first visible sample is 19 * 6 = 114.
        EXPECT_EQ(chooser.m_nSampleScrollMax, 19);
        chooser.ScrollColourSamples(SB_THUMBPOSITION, 19);
        EXPECT_EQ(chooser.m_nFirstSample, 114) << "the last twelve: 114 to 125";
    });
}

TEST(CalendarPaintPage, FillKindsAndPageKindsMapBothWays) {
    // The index is the page's kind and the entry the stored fill type, so kind 1 is type 4 and
    // kind 2 is type 0. Checking both directions keeps the two functions each other's inverse.
    const int types[] = {1, 4, 0, 3, 2};
    for (int kind = 0; kind < 5; ++kind) {
        EXPECT_EQ(CCalendarPaintPage::FillTypeOfKind(kind), types[kind]);
        EXPECT_EQ(CCalendarPaintPage::KindOfFillType(types[kind]), kind);
    }
}

TEST(CalendarOptionPage, BoxEditorGeometry) {
    // The box is 400 wide and 70 high. Swapping keeps its top left corner and exchanges the sides,
    // giving 100 + 70 = 170 and 640 + 400 = 1040; the result is not held within 1000.
    ItemBox box{100, 640, 500, 710};
    CCalendarOption::SwapBoxSides(box);
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.top, 640);
    EXPECT_EQ(box.right, 170);
    EXPECT_EQ(box.bottom, 1040);

    const struct {
        int handle;
        CPoint drag;
        bool moves;
        CPoint offset;
    } moon[] = {{4, {20, 5}, true, {5, 5}},
                {0, {-3, 8}, true, {-3, -3}},
                {2, {10, -4}, true, {4, -4}},
                {3, {20, 5}, false, {20, 5}}};
    // At a corner, the smaller of the two movements sets the size and the other takes its amount,
    // with the sign that keeps the box square: (10, -4) at handle 2 becomes (4, -4). Handle 3 is
    // refused and leaves the offset as it was.
    for (const auto& c : moon) {
        CPoint offset = c.drag;
        EXPECT_EQ(CCalendarOption::SquareOffset(c.handle, offset), c.moves) << c.handle;
        EXPECT_EQ(offset.x, c.offset.x) << c.handle;
        EXPECT_EQ(offset.y, c.offset.y) << c.handle;
    }
    const CRect r(100, 100, 160, 160);
    // Resizing by handle 4 shifts only the right and bottom edges. A move has no handle, hence -1,
    // and shifts all four edges, so the size stays 60 by 60.
    EXPECT_EQ(CCalendarOption::DraggedRect(r, CCalendarOption::kResize, 4, {5, 5}),
              CRect(100, 100, 165, 165));
    EXPECT_EQ(CCalendarOption::DraggedRect(r, CCalendarOption::kMove, -1, {5, -5}),
              CRect(105, 95, 165, 155));
    // A box dragged past the cell is stored past 0..1000.
    const RECT cell{0, 0, 200, 100};
    // Boxes are stored in thousandths of the cell: 180 / 200 gives 900, 220 / 200 gives 1100 and
    // -10 / 100 gives -100. Left and right arrive reversed and are put in order.
    const ItemBox stored = cell_preview::StoreBox(cell, RECT{220, -10, 180, 50});
    EXPECT_EQ(stored.left, 900);
    EXPECT_EQ(stored.right, 1100);
    EXPECT_EQ(stored.top, -100);
}

TEST(CalendarCellPreview, TheSampleDateFollowsTheSizeAndTheCell) {
    EXPECT_EQ(cell_preview::ReferenceSize(300, 240, 0), 220);
    // The size takes the same share as in the drawing, 60 of 110 for a stored 150, so 220 * 60 /
    // 110 = 120. The older value 5 means the same size and must give the same height.
    EXPECT_EQ(cell_preview::DateHeight(150, 220), 120);
    EXPECT_EQ(cell_preview::ReferenceSize(300, 240, 8), 240);
    EXPECT_EQ(cell_preview::ReferenceSize(300, 240, 6), 200);
    EXPECT_EQ(cell_preview::DateHeight(5, 220), 120) << "the older form";
    // 100 is the lowest size in the newer form. Of a reference of 1 it would leave less than a
    // pixel, so the lower limit takes over.
    EXPECT_EQ(cell_preview::DateHeight(100, 1), 2) << "at least two pixels";
}

TEST(FitPhotoFrame, ATrimmedPictureGivesItsFrameTheTrimmedAspect) {
    const struct {
        int shape;
        int width;
        int height;
        double right;
        double bottom;
    } cases[] = {
        {1, 50, 100, 100.0 + 2000.0 / 3.0, 1100.0},
        // Untrimmed: the frame takes the picture's own ratio.
        {0, 50, 100, 1100.0, 850.0},
    };
    // The trimming is in percent of the picture: 50 and 100 of 400 by 300 leave 200 by 300. Fitted
    // into the 1000 by 1000 frame, that keeps the height and makes the width 2000 / 3. Untrimmed,
    // 4 to 3 keeps the width and gives a height of 750, so the bottom is at 850.
    for (const auto& c : cases) {
        CVxImageParts part;
        part.SetDib(dibtest::Make24(400, 300, dibtest::Flat(400 * 300, RGB(0, 0, 0))));
        const DPoint corners[2] = {{100.0, 100.0}, {1100.0, 1100.0}};
        part.SetPoints(corners, 2);
        part.UpdateDrawPoints();
        part.m_settings.frameShapeKind = static_cast<WORD>(c.shape);
        part.m_settings.frameWidth = c.width;
        part.m_settings.frameHeight = c.height;
        FitPhotoFrameToImage(part);
        // The first corner is the anchor: only the second one moves when the frame takes the new
        // ratio.
        EXPECT_NEAR(part.GetPoints()[0].x, 100.0, 1e-6) << c.shape;
        EXPECT_NEAR(part.GetPoints()[0].y, 100.0, 1e-6) << c.shape;
        EXPECT_NEAR(part.GetPoints()[1].x, c.right, 0.05) << c.shape;
        EXPECT_NEAR(part.GetPoints()[1].y, c.bottom, 0.05) << c.shape;
    }
}

TEST(FitPhotoFrame, AReplacedPictureFollowsItsTrimmingOnlyWhereTheUserAskedForAFit) {
    const struct {
        int shape;
        int fit;
        double right;
        double bottom;
    } cases[] = {
        // Trimmed to half its width: the frame shows that half, whatever plain mode was chosen.
        {1, 0, 100.0 + 2000.0 / 3.0, 1100.0},
        {1, 1, 100.0 + 2000.0 / 3.0, 1100.0},
        // "Leave the frame" leaves it, trimmed or not.
        {1, 2, 1100.0, 1100.0},
        // Untrimmed: the plain fit, here keeping the height.
        {0, 0, 100.0 + 4000.0 / 3.0, 1100.0},
        {0, 2, 1100.0, 1100.0},
    };
    // Fit 2 always leaves the 1000 by 1000 frame. With the other modes a trimmed picture gets the
    // width 2000 / 3, while an untrimmed one under mode 0 keeps the height and widens to 1000 * 4
    // / 3.
    for (const auto& c : cases) {
        CVxImageParts part;
        part.SetDib(dibtest::Make24(400, 300, dibtest::Flat(400 * 300, RGB(0, 0, 0))));
        const DPoint corners[2] = {{100.0, 100.0}, {1100.0, 1100.0}};
        part.SetPoints(corners, 2);
        part.UpdateDrawPoints();
        part.m_settings.frameShapeKind = static_cast<WORD>(c.shape);
        part.m_settings.frameWidth = 50;
        part.m_settings.frameHeight = 100;
        FitReplacedPicture(part, c.fit);
        const DPoint* p = part.GetPoints();
        // Only width and height are compared, so the test does not fix where the frame lies after
        // the replacement.
        EXPECT_NEAR(p[1].x - p[0].x, c.right - 100.0, 0.05) << c.shape << " fit " << c.fit;
        EXPECT_NEAR(p[1].y - p[0].y, c.bottom - 100.0, 0.05) << c.shape << " fit " << c.fit;
    }
}

} // namespace

namespace {

// A picker that answers every illustration request with the prepared answer.
class FakeIllustrations : public IFillPicturePicker {
public:
    // The picker is registered for the whole program through a plain pointer, so the destructor
    // has to clear it: otherwise the pointer would dangle, and later tests would find a picker
    // where they expect none.
    FakeIllustrations() { SetFillPicturePicker(this); }
    ~FakeIllustrations() override { SetFillPicturePicker(nullptr); }
    // A copy is ruled out because destroying it would unregister the original.
    FakeIllustrations(const FakeIllustrations&) = delete;
    FakeIllustrations& operator=(const FakeIllustrations&) = delete;

    std::unique_ptr<CVxImageItem> PickFillImage(BOOL) override { return nullptr; }
    BOOL EditFrameDetails(std::unique_ptr<CVxImageFrameParts>&) override { return FALSE; }
    // Every request is counted, including one that is then cancelled. The null result plays the
    // user's cancel, and the 600 by 700 picture is deliberately larger than the 512 limit checked
    // in the test.
    std::unique_ptr<CVxParts> PickIllustration() override {
        ++asked;
        if (!answer) {
            return nullptr;
        }
        auto part = std::make_unique<CVxImageParts>();
        part->SetDib(dibtest::Make24(600, 700, dibtest::Flat(600 * 700, RGB(0, 128, 0))));
        return part;
    }

    bool answer = false;
    int asked = 0;
};

void ChooseKind(CPropertyPage& page, int id, int kind) {
    static_cast<CComboBox*>(page.GetDlgItem(id))->SetCurSel(kind);
    Notice(page, id, CBN_SELCHANGE);
}

// The picker is created before the sheet opens, because without one the picture kinds are not
// offered in the lists. It starts with answer at false, so the first request is a cancel.
TEST(CalendarStylePage, AWeekdayPictureIsAskedForAndACancelGoesBackToNone) {
    ScopedProfile profile;
    FakeIllustrations picker;
    CCalendarSheet sheet("カレンダー");
    RunNewSheet(sheet, [&](CCalendarSheet& s) {
        s.SetActivePage(1);
        CPropertyPage& page = s.StylePage();
        ChooseKind(page, IDC_STYLE_WEEKDAY_BACK_KIND, 3);
        EXPECT_EQ(picker.asked, 1);
        EXPECT_EQ(s.Working().style.weekdayBackKind, 0) << "cancelled: なし";

        picker.answer = true;
        // In the date list the picture is kind 5, while in the weekday list it is kind 3.
        ChooseKind(page, IDC_STYLE_DATE_BACK_KIND, 5);
        EXPECT_EQ(s.Working().style.dateBackKind, 5);
        const CCellImageItem* image = s.Working().GetDateCellImage();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->m_pBitmap, nullptr);
        EXPECT_EQ(image->m_nType, CCellImageItem::kBitmap);
        // The picture arrives with 600 by 700 pixels, so both sides being within 512 shows that it
        // was reduced before being kept.
        EXPECT_LE(image->m_pBitmap->GetWidth(), 512);
        EXPECT_LE(image->m_pBitmap->GetHeight(), 512);

        // A held picture is used again without asking.
        ChooseKind(page, IDC_STYLE_DATE_BACK_KIND, 0);
        ChooseKind(page, IDC_STYLE_DATE_BACK_KIND, 5);
        // The two requests are the cancelled weekday picture and the first date picture. Going to
        // kind 0 keeps the date picture, so the return to 5 needs no third one.
        EXPECT_EQ(picker.asked, 2);
    });
}

TEST(CalendarStylePage, WithoutAPickerThereIsNoPictureKindToChoose) {
    ScopedProfile profile;
    CCalendarSheet sheet("カレンダー");
    RunNewSheet(sheet, [](CCalendarSheet& s) {
        s.SetActivePage(1);
        auto* kinds =
            static_cast<CComboBox*>(s.StylePage().GetDlgItem(IDC_STYLE_WEEKDAY_BACK_KIND));
        // Three entries are the kinds 0 to 2, so the picture, kind 3, is missing from the list.
        EXPECT_EQ(kinds->GetCount(), 3);
    });
}

TEST(CalendarSheetOk, AMissingPictureBringsUpItsPage) {
    ScopedProfile profile;
    MessageRecorder messages;
    FakeIllustrations picker;
    CCalendarSheet sheet("カレンダー");
    // The kind calls for a picture that the calendar does not have, a state the style page itself
    // avoids by going back to 0 on a cancel.
    sheet.Working().style.weekdayBackKind = 3;
    RunNewSheet(sheet, [&](CCalendarSheet& s) {
        // The sheet starts on another page, so ending on page 1 can only come from the refused OK.
        s.SetActivePage(3);
        s.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(s.GetActiveIndex(), 1);
        // Here the refusal leaves Accepted at 0, unlike the refused year in the format page, where
        // it was already 1.
        EXPECT_EQ(s.Accepted(), 0);
    });
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "曜日の背景色のイメージを指定して下さい。");
}

TEST(CalendarOptionPage, TheMoonPictureIsDraggedByItsCornerAndStaysSquare) {
    ScopedProfile profile;
    CCalendarSheet sheet("カレンダー");
    CVxCalendarParts& w = sheet.Working();
    w.style6.showMoonAge = 1;
    w.style6.showMoonImage = 1;
    RunNewSheet(sheet, [&](CCalendarSheet& s) {
        s.SetActivePage(3);
        CCalendarOption& page = s.OptionPage();
        CRect frame;
        // The page works out the sample cell from the pane's rectangle in page coordinates, less a
        // one-pixel border. The test repeats those steps so that its points hit the same boxes.
        page.GetDlgItem(IDC_CALENDAR_PREVIEW)->GetWindowRect(&frame);
        page.ScreenToClient(&frame);
        frame.DeflateRect(1, 1);
        const RECT cell = cell_preview::SampleCell(frame);
        const RECT moon = cell_preview::GetTargetRect(w, cell, cell_preview::kMoonImage);
        const ItemBox before = w.style6.moonImageBox;
        // A click inside selects it; its bottom-right handle then drags.
        page.PaneMouse(IDC_CALENDAR_PREVIEW, WM_LBUTTONDOWN,
                       CPoint((moon.left + moon.right) / 2, (moon.top + moon.bottom) / 2));
        // The button is released without a move in between, so the far-off point (0, 0) changes
        // nothing and the click only selects.
        page.PaneMouse(IDC_CALENDAR_PREVIEW, WM_LBUTTONUP, CPoint(0, 0));
        EXPECT_EQ(page.SelectedTarget(), cell_preview::kMoonImage);
        page.PaneMouse(IDC_CALENDAR_PREVIEW, WM_LBUTTONDOWN, CPoint(moon.right, moon.bottom));
        // The pointer goes 20 right and 5 down, but the box has to stay square, so it grows by
        // just 5 on each side.
        page.PaneMouse(IDC_CALENDAR_PREVIEW, WM_MOUSEMOVE,
                       CPoint(moon.right + 20, moon.bottom + 5));
        page.PaneMouse(IDC_CALENDAR_PREVIEW, WM_LBUTTONUP,
                       CPoint(moon.right + 20, moon.bottom + 5));
        // Stored back in per mille, the box is as near to the pixels as that allows.
        const RECT after = cell_preview::GetTargetRect(w, cell, cell_preview::kMoonImage);
        EXPECT_NEAR(after.left, moon.left, 1);
        EXPECT_NEAR(after.top, moon.top, 1);
        EXPECT_NEAR(after.right, moon.right + 5, 1);
        EXPECT_NEAR(after.bottom, moon.bottom + 5, 1);
        EXPECT_NE(w.style6.moonImageBox.right, before.right);

        // A click where no box is drops the selection.
        page.PaneMouse(IDC_CALENDAR_PREVIEW, WM_LBUTTONDOWN, CPoint(cell.left + 2, cell.top + 2));
        // -1 stands for no selected box.
        EXPECT_EQ(page.SelectedTarget(), -1);
    });
}

TEST(CalendarOptionPage, ABoxDragTheMouseIsTakenFromMovesNothingAndTheNextOneMoves) {
    ScopedProfile profile;
    // Each way of losing the mouse gets its own sheet, so nothing left over from one can hide a
    // fault in the next.
    for (const MouseTaking& way : WaysToTakeTheMouse()) {
        CCalendarSheet sheet("カレンダー");
        CVxCalendarParts& w = sheet.Working();
        w.style6.showMoonAge = 1;
        w.style6.showMoonImage = 1;
        RunNewSheet(sheet, [&](CCalendarSheet& s) {
            s.SetActivePage(3);
            CCalendarOption& page = s.OptionPage();
            CWnd& pane = *page.GetDlgItem(IDC_CALENDAR_PREVIEW);
            CRect frame;
            pane.GetWindowRect(&frame);
            page.ScreenToClient(&frame);
            // The corner is taken before the rectangle shrinks, because the pane's own coordinates
            // start at its outer edge. PressAt and the other helpers need those, while PaneMouse
            // in the test before took points of the page.
            const CPoint origin = frame.TopLeft();
            frame.DeflateRect(1, 1);
            const RECT cell = cell_preview::SampleCell(frame);
            const RECT moon = cell_preview::GetTargetRect(w, cell, cell_preview::kMoonImage);
            // The pane's own point of a point of the page.
            const auto at = [&](int x, int y) { return CPoint(x - origin.x, y - origin.y); };
            const CPoint middle = at((moon.left + moon.right) / 2, (moon.top + moon.bottom) / 2);
            const ItemBox before = w.style6.moonImageBox;
            PressAt(pane, middle);
            MoveTo(pane, {middle.x + 15, middle.y + 10});
            // The mouse is taken in the middle of a drag, after a move by 15 and 10. The box must
            // keep its stored place and the capture must be gone, or the pane would go on
            // following the pointer.
            way.take(pane);
            EXPECT_EQ(GetCapture(), nullptr) << way.what;
            // The button let go after the pointer went on stores nothing.
            HoverAt(pane, {middle.x + 25, middle.y + 12});
            ReleaseAt(pane, {middle.x + 25, middle.y + 12});
            EXPECT_EQ(w.style6.moonImageBox.left, before.left) << way.what;
            EXPECT_EQ(w.style6.moonImageBox.top, before.top) << way.what;
            // Only the drag is dropped; the box selected by the press stays selected.
            EXPECT_EQ(page.SelectedTarget(), cell_preview::kMoonImage) << way.what;

            PressAt(pane, middle);
            MoveTo(pane, {middle.x + 10, middle.y});
            ReleaseAt(pane, {middle.x + 10, middle.y});
            const RECT after = cell_preview::GetTargetRect(w, cell, cell_preview::kMoonImage);
            // The second drag counts from the original place: 10 to the right and nothing of the
            // earlier 15. A rest of the broken drag would show here or in the top edge.
            EXPECT_NEAR(after.left, moon.left + 10, 1) << way.what;
            EXPECT_NEAR(after.top, moon.top, 1) << way.what;
        });
    }
}

} // namespace

namespace {

TEST(CalendarSheetDefault, TheDefaultButtonSavesTheWorkingSettingsEvenWhenTheSheetIsCancelled) {
    ScopedProfile profile;
    MessageRecorder messages;
    CVxCalendarParts part;
    part.style.year = 2025;
    {
        // The block ends this sheet's life before the second one loads, so the year 2033 has to
        // pass through the profile.
        CCalendarSheet sheet("カレンダー");
        sheet.editedPart = &part;
        sheet.LoadFromPart(part);
        SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
            sheet.Working().style.year = 2033;
            // The button stores the working settings at once, without an OK. The cancel that
            // follows neither takes them back nor lets them reach the part, which keeps 2025.
            s.SendMessage(WM_COMMAND, IDC_CALENDAR_DEFAULT, 0);
            return IDCANCEL;
        });
        sheet.DoModal();
    }
    EXPECT_EQ(part.style.year, 2025);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "現在の設定をデフォルトとして登録しました");
    CCalendarSheet fresh("カレンダー");
    fresh.LoadDefaults();
    EXPECT_EQ(fresh.Working().style.year, 2033);
}

} // namespace
