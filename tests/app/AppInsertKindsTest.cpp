// The application's answers to the insert and calendar commands: a new text takes the design's
// text defaults, picture and metafile files become their parts by the file's ending, a failed
// background load leaves the picture, the bulk commands change calendars and labels, and the
// replace question hands back the chosen fit only when the picture is to replace.
#include "app/AppInsertKinds.h"

#include "calendar/CalendarLabels.h"
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "calendar/VxCalendarParts.h"
#include "dialogs/ImageReplaceDialog.h"
#include "dialogs/SelectPartsDialog.h"
#include "document/DesignBuilder.h"
#include "document/VexaroDoc.h"
#include "engine/ProgramFolders.h"
#include "images/VexaPhotoParts.h"
#include "images/VxWmfParts.h"
#include "platform/base/CodePage.h"
#include "resources/ImageReplaceDialogTemplate.h"
#include "resources/ShellResources.h"
#include "shapes/VxBackGround.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxPolyParts.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"
#include "support/SheetAnswer.h"
#include "support/TempDir.h"
#include "text/VexaTextParts.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <QtGui/QImage>

namespace {

// Calls the insert commands directly on one AppInsertKinds object and inspects the parts they hand
// back. Files are written to or copied into a temporary folder that is fresh for each test, and
// designs come from a DesignFixture where one is needed. Commands that open a dialog are answered
// by a helper object, which must exist before the call and runs its callback while the dialog is
// up. Returned parts are raw pointers that the caller owns, so the tests put them into a
// unique_ptr at once. Tests that set the program folders, which are global, set them back to empty
// at the end.
class AppInsertKindsTest : public ::testing::Test {
protected:
    // Writes a picture of one colour into the temporary folder and returns its full path. The
    // format is given as PNG explicitly, so the content does not depend on the ending in the name.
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
    // The face name is a character array in the program's own encoding, so the UTF-8 literal goes
    // through SJ before it is copied with its terminator.
    std::strcpy(doc.textDefaults.decoration.faceName, SJ("ＭＳ ゴシック").c_str());
    doc.textDefaults.layout.direction = 0;
    doc.textDefaults.deformation.mode = 1;
    // The frame argument goes straight into m_layoutFrame, while the defaults must arrive alike
    // for both values. They come from three groups of the document, and layout.direction ends up
    // in the part's m_character.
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
    // The copy gets an ending in mixed case, so the test also shows that endings are compared
    // without regard to case.
    std::filesystem::copy_file(VX_FIXTURES_DIR "/images/metafiles/shapes.wmf", dir / "SHAPES.Wmf");
    // The second argument arrives in the photo's keyColoursOn. The two points expected below are
    // opposite corners of the photo's frame.
    std::unique_ptr<CVxParts> photo(kinds.CreatePartFromFile(png.c_str(), 1));
    auto* asPhoto = dynamic_cast<CVexaPhotoParts*>(photo.get());
    ASSERT_NE(asPhoto, nullptr);
    EXPECT_EQ(asPhoto->m_settings.keyColoursOn, 1);
    EXPECT_EQ(photo->GetPointCount(), 2);

    std::unique_ptr<CVxParts> metafile(kinds.CreatePartFromFile((dir / "SHAPES.Wmf").c_str(), 0));
    EXPECT_NE(dynamic_cast<CVxWmfParts*>(metafile.get()), nullptr);

    // A file that cannot be read adds nothing and says so.
    RegisterShellResources();
    // Recording begins only after the two successful loads, so the list checked at the end holds
    // just the messages of the failures below.
    MessageRecorder messages;
    EXPECT_EQ(kinds.CreatePartFromFile((dir / "missing.png").c_str(), 0), nullptr);
    // A picture file with a metafile's ending is no metafile.
    std::filesystem::copy_file(png, dir / "fake.emf");
    // The ending alone picks the loader, and the metafile loader then refuses the PNG content.
    // There is no second try as a picture, so the answer is null.
    EXPECT_EQ(kinds.CreatePartFromFile((dir / "fake.emf").c_str(), 0), nullptr);
    // Two entries mean exactly one message for each failed load, with the same text for a missing
    // file and for unusable content.
    EXPECT_EQ(messages.texts, std::vector<std::string>(2, "イメージの取り込みに失敗しました。"));
}

TEST_F(AppInsertKindsTest, AFailedBackgroundLoadKeepsThePictureItHad) {
    CVxBackGround background;
    ASSERT_TRUE(kinds.LoadBackgroundFile(background, Picture("a.png", 8, 8).c_str(), true));
    // The value is set after the first load, so finding it again at the end shows that neither the
    // failed nor the successful load reset the adjustments.
    background.m_adjust.brightness = 12;
    CVxImageItem* before = background.m_picture;
    ASSERT_NE(before, nullptr);

    EXPECT_FALSE(kinds.LoadBackgroundFile(background, (dir / "missing.png").c_str(), false));
    // The same pointer must still be in place: the old picture may be given up only once the new
    // one has loaded.
    EXPECT_EQ(background.m_picture, before);

    ASSERT_TRUE(kinds.LoadBackgroundFile(background, Picture("b.png", 16, 8).c_str(), false));
    EXPECT_NE(background.m_picture, before);
    EXPECT_EQ(background.m_adjust.brightness, 12) << "a replaced picture keeps the adjustments";
}

TEST_F(AppInsertKindsTest, ACalendarTakesAnothersLookButKeepsItsDates) {
    CVxCalendarParts calendar;
    // Year, month and start day all differ from those of the source below, so a date field copied
    // by mistake shows up. The source's rangeKind stands for the look that is to be taken over.
    calendar.style.year = 2030;
    calendar.style.month = 7;
    calendar.style.startDay = 15;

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
}

TEST_F(AppInsertKindsTest, YearAndMonthLabelsStartAtTodayAndComeOnlyOnOk) {
    // The text settings sheet reads and writes the text styles in these folders.
    std::filesystem::create_directories(dir / "program");
    std::filesystem::create_directories(dir / "settings");
    // The folders have to be set before a label is asked for, because the settings sheet opens
    // inside that call.
    SetProgramFolders(CString((dir / "program").c_str()), CString((dir / "settings").c_str()));
    DesignFixture design;
    CVexaroDoc& doc = *design.document;
    std::strcpy(doc.textDefaults.decoration.faceName, SJ("ＭＳ ゴシック").c_str());
    const std::time_t now = std::time(nullptr);
    // tm_year counts from 1900 and tm_mon from 0, so the table adds 1900 and 1: a July day in 2030
    // is held as 130 and 6 and gives 2030 and 7.
    std::tm today{};
    localtime_r(&now, &today);
    const struct {
        const char* name;
        CalendarLabel which;
        INT_PTR answer;
        CString caption; // empty: no label is made
        CString text;
    } cases[] = {
        {"year", CalendarLabel::year, IDOK, "年の設定"_sj, MakeYearLabel(0, today.tm_year + 1900)},
        {"month", CalendarLabel::month, IDOK, "月の設定"_sj, MakeMonthLabel(0, today.tm_mon + 1)},
        {"cancelled", CalendarLabel::year, IDCANCEL, "年の設定"_sj, {}},
    };
    for (const auto& c : cases) {
        CString caption;
        // Starts as true so that the check for a disabled Apply button fails if the callback never
        // ran. The empty caption does the same for the title.
        bool applyEnabled = true;
        std::unique_ptr<CVxParts> part;
        {
            // The sheet exists only while NewCalendarLabel runs, so its title and Apply button are
            // read inside the callback and compared afterwards. The enclosing block ends the
            // answerer before the checks start.
            SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
                sheet.GetWindowText(caption);
                CWnd* apply = sheet.GetDlgItem(ID_APPLY_NOW);
                applyEnabled = apply != nullptr && apply->IsWindowEnabled();
                // Closes the sheet the way a click on OK or Cancel would. Without it the modal
                // call would have nothing to end it.
                sheet.SendMessage(WM_COMMAND, MAKEWPARAM(c.answer, BN_CLICKED), 0);
                return c.answer;
            });
            part.reset(kinds.NewCalendarLabel(doc, c.which, nullptr));
        }
        EXPECT_EQ(caption, c.caption) << c.name;
        EXPECT_FALSE(applyEnabled) << c.name;
        // After Cancel the result must be null, and the remaining checks would dereference it, so
        // the row ends here.
        if (c.answer != IDOK) {
            EXPECT_EQ(part, nullptr) << c.name;
            continue;
        }
        auto* label = dynamic_cast<CVexaTextParts*>(part.get());
        ASSERT_NE(label, nullptr) << c.name;
        // Both casts are compared with the request, so a year label must be a year part and must
        // not be a month part, and the other way round.
        EXPECT_EQ(dynamic_cast<CVexaYearParts*>(label) != nullptr, c.which == CalendarLabel::year)
            << c.name;
        EXPECT_EQ(dynamic_cast<CVexaMonthParts*>(label) != nullptr, c.which == CalendarLabel::month)
            << c.name;
        EXPECT_EQ(label->m_text, c.text) << c.name;
        EXPECT_STREQ(label->m_decoration.faceName, SJ("ＭＳ ゴシック").c_str()) << c.name;
        EXPECT_DOUBLE_EQ(label->m_reference, 254.0) << c.name;
        // The test never asks for a layout itself, so a width above zero shows that the label was
        // measured before it was handed back.
        const DRect frame = label->FrameBox();
        EXPECT_GT(frame.right - frame.left, 0.0) << c.name << ": the frame is laid out";
    }
    // The temporary folder belongs to this test alone, so the global setting must not keep
    // pointing to it for the tests that follow.
    SetProgramFolders("", "");
}

TEST_F(AppInsertKindsTest, PaletteShapesBecomeFigurePartsOfTheirKind) {
    // Builds a zigzag of n points: x grows by 10 and y alternates between 0 and 50. Seven points
    // therefore run from (0, 0) to (60, 0), and the last one differs from the first.
    const auto shape = [](int kind, int flag, int n) {
        FigurePaletteShape s{kind, flag, {}};
        for (int i = 0; i < n; ++i) {
            s.points.push_back(POINT{10 * i, (i % 2) * 50});
        }
        return s;
    };
    const struct {
        const char* name;
        FigurePaletteShape shape;
        bool bezier;
        int points; // 0: no part
        int segments;
    } cases[] = {
        {"an open outline is closed back to its start", shape(1, 0, 7), true, 10, 2},
        {"a closed outline keeps its points", shape(1, 1, 10), true, 10, 2},
        {"an outline of one point", shape(1, 1, 4), true, 0, 0},
        {"a closed polygon leaves out its repeated point", shape(2, 1, 5), false, 4, 0},
        {"an open polygon keeps all", shape(0, 0, 3), false, 3, 0},
        {"a polygon of one point", shape(0, 0, 1), false, 0, 0},
    };
    // An outline holds one start point and three more for each cubic piece. The open one of 7
    // points gets 3 more to close it and has 10, which is three pieces with m_segments at 2. Four
    // closed points have only one distinct anchor and make no part. A closed polygon of 5 points
    // drops the repeated one and keeps 4.
    for (const auto& k : cases) {
        std::unique_ptr<CVxParts> part(kinds.NewFigurePart(k.shape));
        if (k.points == 0) {
            EXPECT_EQ(part, nullptr) << k.name;
            continue;
        }
        ASSERT_NE(part, nullptr) << k.name;
        EXPECT_EQ(part->GetPointCount(), k.points) << k.name;
        if (k.bezier) {
            auto* curve = dynamic_cast<CVxBezierParts*>(part.get());
            ASSERT_NE(curve, nullptr) << k.name;
            EXPECT_EQ(curve->m_segments, k.segments) << k.name;
            EXPECT_EQ(curve->m_figurePart, 1);
            // The flag is carried over from the palette unchanged, so an open outline keeps 0 here
            // even though points were added to lead it back to its start.
            EXPECT_EQ(curve->m_closed, k.shape.flag);
        } else {
            auto* polygon = dynamic_cast<CVxPolyParts*>(part.get());
            ASSERT_NE(polygon, nullptr) << k.name;
            EXPECT_EQ(polygon->m_figurePart, 1);
            EXPECT_EQ(polygon->m_closed, k.shape.flag);
        }
    }
    // The appended points run back to the start.
    std::unique_ptr<CVxParts> open(kinds.NewFigurePart(shape(1, 0, 7)));
    ASSERT_NE(open, nullptr);
    // The closing piece is a straight line written as a curve: its first control point repeats the
    // last anchor at x = 60, and its second control point and its end both lie on the start at x =
    // 0.
    EXPECT_DOUBLE_EQ(open->GetPoints()[7].x, 60.0);
    EXPECT_DOUBLE_EQ(open->GetPoints()[8].x, 0.0);
    EXPECT_DOUBLE_EQ(open->GetPoints()[9].x, 0.0);
}

TEST_F(AppInsertKindsTest, TheReplaceQuestionHandsBackTheFitOnlyForYes) {
    const struct {
        int button;
        bool replaces;
        int fit;
    } cases[] = {{IDCANCEL, false, 2}, {IDOK, true, 1}};
    for (const auto& c : cases) {
        // The callback makes the same choice in both rows and only the closing button differs, so
        // a changed fit can come only from OK.
        ModalAnswer<CImageReplaceDialog> answer([&](CImageReplaceDialog& dialog) {
            // The fit passed in is 2, and the dialog must open with the matching button checked.
            EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_IMAGE_REPLACE_FIT_BOTH), 1u);
            // The first two arguments bound the group to be cleared and the third is the button to
            // check. Width corresponds to fit 1, the value expected after OK.
            dialog.CheckRadioButton(IDC_IMAGE_REPLACE_FIT_HEIGHT, IDC_IMAGE_REPLACE_FIT_BOTH,
                                    IDC_IMAGE_REPLACE_FIT_WIDTH);
            dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(c.button), 0);
        });
        int fit = 2;
        EXPECT_EQ(kinds.AskReplaceFit(fit), c.replaces) << c.button;
        EXPECT_EQ(fit, c.fit) << c.button;
        EXPECT_EQ(answer.answered, 1);
    }
}

// The palette's file missing says so and answers unavailable; from the shipped file a shape
// chosen with the pointer comes back on OK, nothing on キャンセル.
TEST_F(AppInsertKindsTest, TheFigurePaletteAnswersWhatTheUserChose) {
    // The temporary folder is still empty, so the palette file cannot be found in it. No answerer
    // is set up, because no dialog is expected to open.
    SetProgramFolders(CString(dir.path().c_str()), "");
    MessageRecorder messages;
    FigurePaletteShape shape;
    EXPECT_EQ(kinds.PickFigurePart(shape), FigurePaletteAnswer::unavailable);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"図形部品ファイルを読み込めません！"});

    SetProgramFolders(VX_DATA_DIR, "");
    struct Case {
        const char* what;
        int button;
        FigurePaletteAnswer answer;
    };
    for (const Case c : {Case{"OK", IDOK, FigurePaletteAnswer::picked},
                         Case{"キャンセル", IDCANCEL, FigurePaletteAnswer::cancelled}}) {
        // The fourth cell of the first row: the heart, a closed curve of four segments.
        ModalAnswer<CSelectPartsDialog> answer([&](CSelectPartsDialog& palette) {
            // Cells are 62 wide and start at x = 20, so the fourth one begins at 20 + 186 = 206
            // and its middle is 31 further, at 237. The press only selects, and the command after
            // it closes the dialog.
            palette.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(20 + 62 * 3 + 31, 51));
            palette.SendMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
        });
        // The OK case runs first and leaves the heart in the variable. Without clearing it, the
        // cancelled case could not show that nothing was written.
        shape = {};
        EXPECT_EQ(kinds.PickFigurePart(shape), c.answer) << c.what;
        EXPECT_EQ(answer.answered, 1) << c.what;
        const bool picked = c.answer == FigurePaletteAnswer::picked;
        EXPECT_EQ(shape.kind, picked ? 1 : 0) << c.what;
        EXPECT_EQ(shape.flag, picked ? 1 : 0) << c.what;
        // Four cubic pieces need 4 * 3 + 1 = 13 points.
        EXPECT_EQ(shape.points.size(), picked ? 13u : 0u) << c.what;
    }
    SetProgramFolders("", "");
}

} // namespace
