// The parts-list fuzz target starts from a list of a calendar block's parts: a year and a month
// label, a photo with a frame picture over it and a plain picture, and a second list of their
// copies; the calendar part's target from a calendar with pictures in its weekday and date
// cells. With VX_WRITE_SEEDS=1 this test writes the seeds from what the parts store; always it
// checks that the kept seeds still read back as those parts.
#include "CellPicture.h"
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "calendar/VxCalendarParts.h"
#include "engine/ArchiveBytes.h"
#include "engine/VxPartsList.h"
#include "images/DibTestUtil.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageFrameParts.h"
#include "platform/base/CodePage.h"
#include "shapes/ShapeTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

using dibtest::Flat;
using dibtest::Make24;

template <class Label>
Label* Lettered(Label* label) {
    const CString face = "ＭＳ 明朝"_sj;
    std::memcpy(label->m_decoration.faceName, face.c_str(), face.GetLength());
    label->m_decoration.size = 120;
    label->m_decoration.letterFill.type = 1;
    return label;
}

std::string SeedBytes() {
    CVxPartsList list;
    auto* year = Lettered(PartWithPoints<CVexaYearParts>({0, 0}, {300, 60}).release());
    year->format = 8;
    year->SetYear(2019);
    auto* month = Lettered(PartWithPoints<CVexaMonthParts>({0, 70}, {300, 120}).release());
    month->format = 12;
    month->SetMonth(5);
    auto* photo = PartWithPoints<CVexaPhotoParts>({0, 130}, {120, 210}).release();
    EXPECT_EQ(photo->SetDib(Make24(3, 2, Flat(6, RGB(30, 120, 200)))), 1);
    photo->m_photoLayout.shadowOn = 1;
    auto overlay = std::make_unique<CVxImageFrameParts>();
    EXPECT_EQ(overlay->SetDib(Make24(2, 2, Flat(4, RGB(255, 255, 255)))), 1);
    photo->SetFrameOverlay(std::move(overlay));
    photo->SetAngle(15.0);
    auto* picture = PartWithPoints<CVxImageParts>({130, 130}, {200, 180}).release();
    EXPECT_EQ(picture->SetDib(Make24(1, 1, {RGB(200, 0, 0)})), 1);
    CVxPartsList copies;
    for (CVxParts* part : std::vector<CVxParts*>{picture, photo, month, year}) {
        copies.AddPart(part->Clone());
        list.AddPart(part);
    }
    return StoreToBytes([&](CArchive& ar) {
        list.Serialize(ar);
        copies.Serialize(ar);
    });
}

std::string CalendarSeedBytes() {
    auto part = PartWithPoints<CVxCalendarParts>({0, 0}, {140, 120});
    part->style.year = 2019;
    part->style.month = 5;
    part->style.weekdayBackKind = 3;
    part->style.dateBackKind = 5;
    part->SetWeekdayCellImage(CellPicture(RGB(250, 220, 220)).get());
    part->SetDateCellImage(CellPicture(RGB(220, 230, 250)).get());
    return StoreToBytes([&](CArchive& ar) { part->Serialize(ar); });
}

// The seed kept under the corpus folder, written first from bytes when seeds are written.
std::string KeptSeed(const char* name, const std::string& bytes) {
    const std::string path = std::string(VX_FUZZ_CORPUS_DIR) + "/" + name;
    if (std::getenv("VX_WRITE_SEEDS") != nullptr) {
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

} // namespace

TEST(CalendarBlockPartsSeed, TheKeptSeedsReadBackAsTheBlocksParts) {
    const std::string kept = KeptSeed("PartsList/calendar-block-parts", SeedBytes());
    ASSERT_FALSE(kept.empty()) << "run with VX_WRITE_SEEDS=1";
    CVxPartsList first;
    CVxPartsList second;
    LoadFromBytes(kept, [&](CArchive& ar) {
        first.Serialize(ar);
        second.Serialize(ar);
    });
    for (CVxPartsList* list : {&first, &second}) {
        std::vector<CRuntimeClass*> kinds;
        for (POSITION pos = list->GetParts().GetHeadPosition(); pos != nullptr;) {
            kinds.push_back(list->GetParts().GetNext(pos)->GetRuntimeClass());
        }
        EXPECT_EQ(kinds, (std::vector<CRuntimeClass*>{
                             RUNTIME_CLASS(CVexaYearParts), RUNTIME_CLASS(CVexaMonthParts),
                             RUNTIME_CLASS(CVexaPhotoParts), RUNTIME_CLASS(CVxImageParts)}));
    }

    const std::string calendar = KeptSeed("CalendarPart/cell-pictures", CalendarSeedBytes());
    ASSERT_FALSE(calendar.empty()) << "run with VX_WRITE_SEEDS=1";
    CVxCalendarParts part;
    LoadFromBytes(calendar, [&](CArchive& ar) { part.Serialize(ar); });
    EXPECT_NE(part.GetWeekdayCellImage(), nullptr);
    EXPECT_NE(part.GetDateCellImage(), nullptr);
}
