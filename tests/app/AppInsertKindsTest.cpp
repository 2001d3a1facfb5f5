// The application's answers to the insert and calendar commands: a new text takes the design's
// text defaults, picture and metafile files become their parts by the file's ending, a failed
// background load leaves the picture, and the bulk commands change calendars and labels.
#include "app/AppInsertKinds.h"

#include "calendar/VexaMonthParts.h"
#include "calendar/VexaPhotoParts.h"
#include "calendar/VexaYearParts.h"
#include "calendar/VxCalendarParts.h"
#include "document/DesignBuilder.h"
#include "document/VexaroDoc.h"
#include "images/VxWmfParts.h"
#include "platform/base/CodePage.h"
#include "shapes/VxBackGround.h"
#include "support/TempDir.h"
#include "text/VexaTextParts.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include <QtGui/QImage>

namespace {

class AppInsertKindsTest : public ::testing::Test {
protected:
    std::string Picture(const char* name, int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(200, 80, 40));
        const std::string path = dir / name;
        picture.save(QString::fromStdString(path), "PNG");
        return path;
    }

    TempDir dir;
    AppInsertKinds kinds;
};

TEST_F(AppInsertKindsTest, ANewTextTakesTheDesignsTextDefaults) {
    DesignFixture design;
    CVexaroDoc& doc = *design.document;
    std::strcpy(doc.textDefaults.decoration.faceName, SJ("ＭＳ ゴシック").c_str());
    doc.textDefaults.layout.direction = 0;
    doc.textDefaults.deformation.mode = 1;
    for (const int frame : {0, 1}) {
        std::unique_ptr<CVxParts> part(kinds.NewDecoratedText(doc, frame));
        auto* text = dynamic_cast<CVexaTextParts*>(part.get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->m_layoutFrame, frame);
        EXPECT_STREQ(text->m_decoration.faceName, SJ("ＭＳ ゴシック").c_str());
        EXPECT_EQ(text->m_character.direction, 0);
        EXPECT_EQ(text->m_deformation.mode, 1);
        EXPECT_DOUBLE_EQ(text->m_reference, 254.0);
    }
}

TEST_F(AppInsertKindsTest, FilesBecomePhotosOrMetafilesByTheirEnding) {
    const std::string png = Picture("photo.png", 30, 20);
    std::filesystem::copy_file(VX_FIXTURES_DIR "/images/metafiles/shapes.wmf", dir / "SHAPES.Wmf");
    std::unique_ptr<CVxParts> photo(kinds.CreatePartFromFile(png.c_str(), 1));
    auto* asPhoto = dynamic_cast<CVexaPhotoParts*>(photo.get());
    ASSERT_NE(asPhoto, nullptr);
    EXPECT_EQ(asPhoto->m_settings.keyColoursOn, 1);
    EXPECT_EQ(photo->GetPointCount(), 2);

    std::unique_ptr<CVxParts> metafile(kinds.CreatePartFromFile((dir / "SHAPES.Wmf").c_str(), 0));
    EXPECT_NE(dynamic_cast<CVxWmfParts*>(metafile.get()), nullptr);

    EXPECT_EQ(kinds.CreatePartFromFile((dir / "missing.png").c_str(), 0), nullptr);
    // A picture file with a metafile's ending is no metafile.
    std::filesystem::copy_file(png, dir / "fake.emf");
    EXPECT_EQ(kinds.CreatePartFromFile((dir / "fake.emf").c_str(), 0), nullptr);
}

TEST_F(AppInsertKindsTest, AFailedBackgroundLoadKeepsThePictureItHad) {
    CVxBackGround background;
    ASSERT_TRUE(kinds.LoadBackgroundFile(background, Picture("a.png", 8, 8).c_str(), true));
    background.m_adjust.brightness = 12;
    CVxImageItem* before = background.m_picture;
    ASSERT_NE(before, nullptr);

    EXPECT_FALSE(kinds.LoadBackgroundFile(background, (dir / "missing.png").c_str(), false));
    EXPECT_EQ(background.m_picture, before);

    ASSERT_TRUE(kinds.LoadBackgroundFile(background, Picture("b.png", 16, 8).c_str(), false));
    EXPECT_NE(background.m_picture, before);
    EXPECT_EQ(background.m_adjust.brightness, 12) << "a replaced picture keeps the adjustments";
}

TEST_F(AppInsertKindsTest, CalendarsAndLabelsTakeTheirNewDatesAndLooks) {
    CVxCalendarParts calendar;
    EXPECT_TRUE(kinds.IsCalendar(calendar));
    ASSERT_TRUE(kinds.SetCalendarMonth(calendar, 2030, 7));
    calendar.style.startDay = 15;
    EXPECT_EQ(calendar.style.year, 2030);
    EXPECT_EQ(calendar.style.month, 7);

    CVxCalendarParts source;
    source.style.year = 2001;
    source.style.month = 2;
    source.style.startDay = 3;
    source.style.rangeKind = 2;
    ASSERT_TRUE(kinds.CopyCalendarAttributes(calendar, source));
    EXPECT_EQ(calendar.style.rangeKind, 2);
    EXPECT_EQ(calendar.style.year, 2030) << "the dates stay";
    EXPECT_EQ(calendar.style.month, 7);
    EXPECT_EQ(calendar.style.startDay, 15);

    CVexaYearParts year;
    CVexaMonthParts month;
    EXPECT_EQ(kinds.LabelKindOf(year), CalendarLabel::year);
    EXPECT_EQ(kinds.LabelKindOf(month), CalendarLabel::month);
    EXPECT_EQ(kinds.LabelKindOf(calendar), CalendarLabel::none);
    EXPECT_FALSE(kinds.IsCalendar(year));
    kinds.SetLabelValue(year, 2031, nullptr);
    kinds.SetLabelValue(month, 11, nullptr);
    EXPECT_EQ(kinds.GetLabelValue(year), 2031);
    EXPECT_EQ(kinds.GetLabelValue(month), 11);
    EXPECT_NE(year.m_text.Find("2031"), -1);
}

} // namespace
