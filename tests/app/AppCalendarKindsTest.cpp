// The calendar block's parts as the application answers for them: a design read back holds its
// year, month and photo parts by class name and turns plain pictures into photos, and a picture
// pasted from another program becomes a photo part in the block editor.
#include "AppFixture.h"
#include "ClipboardPicture.h"
#include "app/AppPartKinds.h"
#include "app/MainFrame.h"
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "calendar/VxCalendarParts.h"
#include "engine/ArchiveBytes.h"
#include "engine/VxPartsList.h"
#include "images/DIB.h"
#include "images/DibTestUtil.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "shapes/ShapeTestSupport.h"
#include "view/EditingPartKinds.h"
#include "view/VexaroView.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using dibtest::Flat;
using dibtest::Make24;

// Copies the pointers into a vector so that a test can check parts by index; the parts stay the
// list's.
std::vector<CVxParts*> Items(const CVxPartsPtrList& list) {
    std::vector<CVxParts*> items;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        items.push_back(list.GetNext(pos));
    }
    return items;
}

} // namespace

// Writes four parts to bytes and reads them into a second list, so whatever is checked afterwards
// has come through the archive. No call is made on kinds: the picture's replacement has to happen
// within the list's own reading.
TEST(AppCalendarKinds, ADesignReadBackHoldsTheBlockPartsAndTurnsPlainPicturesIntoPhotos) {
    AppPartKinds kinds;
    CVxPartsList list;
    auto* year = PartWithPoints<CVexaYearParts>({0, 0}, {100, 40}).release();
    year->format = 2;
    year->SetYear(2026);
    auto* month = PartWithPoints<CVexaMonthParts>({0, 50}, {100, 90}).release();
    month->SetMonth(12);
    auto* photo = PartWithPoints<CVexaPhotoParts>({0, 100}, {50, 150}).release();
    ASSERT_EQ(photo->SetDib(Make24(1, 1, {RGB(1, 2, 3)})), 1);
    auto* picture = PartWithPoints<CVxImageParts>({10, 20}, {30, 40}).release();
    ASSERT_EQ(picture->SetDib(Make24(2, 1, {RGB(4, 5, 6), RGB(7, 8, 9)})), 1);
    // The parts go in back to front. Year is added last and is expected first after reading,
    // followed by month, photo and picture.
    for (CVxParts* part : std::vector<CVxParts*>{picture, photo, month, year}) {
        list.AddPart(part);
    }
    const std::string bytes = StoreToBytes([&](CArchive& ar) { list.Serialize(ar); });

    CVxPartsList read;
    LoadFromBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    const std::vector<CVxParts*> parts = Items(read.GetParts());
    ASSERT_EQ(parts.size(), 4u);
    auto* readYear = dynamic_cast<CVexaYearParts*>(parts[0]);
    ASSERT_NE(readYear, nullptr);
    EXPECT_EQ(readYear->year, 2026);
    // Beyond the number, the label's text must survive too, in the form chosen by the format set
    // before SetYear.
    EXPECT_STREQ(readYear->m_text, "2026年"_sj);
    auto* readMonth = dynamic_cast<CVexaMonthParts*>(parts[1]);
    ASSERT_NE(readMonth, nullptr);
    EXPECT_EQ(readMonth->month, 12);
    // Compares the exact class, where a dynamic_cast would also accept a derived one.
    EXPECT_EQ(parts[2]->GetRuntimeClass(), RUNTIME_CLASS(CVexaPhotoParts));
    auto* turned = dynamic_cast<CVexaPhotoParts*>(parts[3]);
    ASSERT_NE(turned, nullptr) << "the plain picture opens as a photo";
    // The corner comes from the plain picture's second point, {30, 40}, so the replacement has
    // kept its place.
    EXPECT_EQ(turned->GetPoints()[1].y, 40.0);
    ASSERT_NE(turned->GetDib(), nullptr);
    EXPECT_EQ(dibtest::Pixels(*turned->GetDib()),
              (std::vector<COLORREF>{RGB(4, 5, 6), RGB(7, 8, 9)}));
    // A count of 1 means that the new photo is the sole user of the image: the picture it replaced
    // holds no share any more.
    EXPECT_EQ(turned->GetImageItem()->m_nUseCount, 1);
    // The replacement must belong to the list being read, just as a part read directly would.
    EXPECT_EQ(turned->ownerList, &read);
    EXPECT_EQ(EditingKindOf(turned), EditingKind::photo);
}

TEST(AppCalendarKinds, OnlyAPlainPictureIsReplaced) {
    AppPartKinds kinds;
    CVexaPhotoParts photo;
    CVxImageFrameParts frame;
    CVexaYearParts year;
    for (CVxParts* part : std::vector<CVxParts*>{&photo, &frame, &year}) {
        // Null means that the part read is kept as it is. The class name in the message tells
        // which of the three failed.
        EXPECT_EQ(kinds.ReplaceReadPart(*part), nullptr)
            << part->GetRuntimeClass()->m_lpszClassName;
    }
    // 挿入 ▸ 枠 finds the block's frame by its kind and edits it instead of adding another.
    EXPECT_EQ(kinds.KindOf(frame), EditingKind::imageFrame);
    EXPECT_EQ(kinds.KindOf(photo), EditingKind::photo);
}

TEST(AppCalendarKinds, CalendarsAndLabelsTakeTheirNewDates) {
    AppPartKinds kinds;
    CVxCalendarParts calendar;
    EXPECT_TRUE(IsCalendarPart(calendar));
    ASSERT_TRUE(kinds.SetCalendarMonth(calendar, 2030, 7));
    // Both start at 0, so 2030 and 7 can only have come from GetCalendarMonth.
    int year = 0;
    int month = 0;
    ASSERT_TRUE(kinds.GetCalendarMonth(calendar, year, month));
    EXPECT_EQ(year, 2030);
    EXPECT_EQ(month, 7);

    CVexaYearParts yearLabel;
    CVexaMonthParts monthLabel;
    EXPECT_EQ(kinds.LabelKindOf(yearLabel), CalendarLabel::year);
    EXPECT_EQ(kinds.LabelKindOf(monthLabel), CalendarLabel::month);
    EXPECT_EQ(kinds.LabelKindOf(calendar), CalendarLabel::none);
    EXPECT_FALSE(IsCalendarPart(yearLabel));
    EXPECT_TRUE(IsDatedPart(yearLabel));
    // A year label counts as dated but is no calendar, so setting a month on it is refused; its
    // value goes through SetLabelValue instead.
    EXPECT_FALSE(kinds.SetCalendarMonth(yearLabel, 2030, 7));
    kinds.SetLabelValue(yearLabel, 2031, nullptr);
    kinds.SetLabelValue(monthLabel, 11, nullptr);
    EXPECT_EQ(kinds.GetLabelValue(yearLabel), 2031);
    EXPECT_EQ(kinds.GetLabelValue(monthLabel), 11);
    // Looks for the digits alone, since the label's format is left at its default here and may add
    // other text. Find gives -1 when there is no match.
    EXPECT_NE(yearLabel.m_text.Find("2031"), -1);
}

class AppCalendarPaste : public AppFixture {
protected:
    // TearDown also runs after a failed ASSERT has left the test body early, so the clipboard,
    // which other programs share, is reset either way.
    void TearDown() override { PutPictureOnClipboard(nullptr); }
};

// Runs the real paste command in a started application. SendMessage returns only after the command
// has been handled, so the block can be checked straight away.
TEST_F(AppCalendarPaste, APastedPictureBecomesASelectedPhotoInTheCell) {
    ASSERT_TRUE(Start());
    RunFirstMessage();
    CVexaroView* view = Frame()->GetLayoutView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    ASSERT_NE(block, nullptr);
    // Has to be written before the paste, whose result is checked for it through keyColoursOn.
    GetUserProfile().WriteProfileInt("Config", "TransparentIllust", 1);
    // The block may already hold parts, so the checks count from here and not from zero.
    const int before = block->GetParts().GetCount();

    // 600 is 30 * 20, one colour value for each pixel. The colour is a near white, not the full
    // 255.
    PutPictureOnClipboard(Make24(30, 20, Flat(600, RGB(250, 250, 250))));
    view->SendMessage(WM_COMMAND, ID_EDIT_PASTE_PARTS, 0);

    ASSERT_EQ(block->GetParts().GetCount(), before + 1);
    // A newly pasted part is expected at the head of the list.
    auto* photo = dynamic_cast<CVexaPhotoParts*>(block->GetParts().GetHead());
    ASSERT_NE(photo, nullptr);
    ASSERT_NE(photo->GetDib(), nullptr);
    EXPECT_EQ(photo->GetDib()->GetWidth(), 30);
    EXPECT_EQ(photo->GetDib()->GetHeight(), 20);
    EXPECT_EQ(photo->m_settings.keyColoursOn, 1) << "white made transparent as configured";
    const DPoint* p = photo->GetPoints();
    // The photo keeps the picture's proportions: 30 / 20 = 1.5. The tolerance allows for rounding
    // in the division of doubles.
    EXPECT_NEAR((p[1].x - p[0].x) / (p[1].y - p[0].y), 1.5, 1e-9);
    EXPECT_EQ(block->GetSelection().GetCount(), 1);
    EXPECT_EQ(block->GetSelection().GetHead(), photo);

    // The clipboard keeps its own picture: a second paste makes a second photo.
    view->SendMessage(WM_COMMAND, ID_EDIT_PASTE_PARTS, 0);
    ASSERT_EQ(block->GetParts().GetCount(), before + 2);
    auto* second = dynamic_cast<CVexaPhotoParts*>(block->GetParts().GetHead());
    ASSERT_NE(second, nullptr);
    // Separate image items show that the second photo does not share the first one's picture.
    EXPECT_NE(second->GetImageItem(), photo->GetImageItem());
}
