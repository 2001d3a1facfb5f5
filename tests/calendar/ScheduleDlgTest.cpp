// The schedule editor and its list and name dialogs: moving through the months, the date texts,
// the entries made and dropped by the editors, the marks of the package, the days drawn red,
// and what reaches the schedule files on OK, Cancel and through the list.
#include "calendar/ScheduleDlg.h"

#include "../../tools/materials/PackageWriter.h"
#include "calendar/CalendarSchedule.h"
#include "calendar/Holiday.h"
#include "calendar/ScheduleFileDlg.h"
#include "calendar/ScheduleMonthGrid.h"
#include "calendar/ScheduleNameDlg.h"
#include "calendar/VxCalendarParts.h"
#include "engine/ProgramFolders.h"
#include "images/WMF.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/gdi/GdiTestSupport.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "resources/ScheduleDialogTemplates.h"
#include "support/GoldenImage.h"
#include "support/ModalAnswer.h"
#include "support/PointerClick.h"
#include "view/BlockViewFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

const std::string kMetafiles = VX_FIXTURES_DIR "/images/metafiles/";

// Builds a 24-bit picture: a 40-byte header, then rows padded to a multiple of four bytes. For 10
// x 6 a row is 33 / 4 * 4 = 32 bytes, so the whole is 40 + 192 = 232 bytes.
std::vector<std::uint8_t> Dib(int w, int h) {
    const int row = (w * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> dib(40 + static_cast<size_t>(row * h), 0x60);
    // The vector was filled with the grey of the pixels, so the header is cleared first; the
    // fields not set below must read as zero.
    std::memset(dib.data(), 0, 40);
    PutDword(dib.data(), 40);
    PutDword(dib.data() + 4, static_cast<std::uint32_t>(w));
    PutDword(dib.data() + 8, static_cast<std::uint32_t>(h));
    // One plane and 24 bits per pixel. Both are 16-bit fields whose high bytes are already zero.
    dib[12] = 1;
    dib[14] = 24;
    return dib;
}

// Makes the parent folders first, because a stream cannot create them. The temporary stream closes
// at the end of the statement, so the file is complete on return, and an existing file is
// replaced.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

std::unique_ptr<CScheduleData> Entry(int y, int m, int d, const char* memo, int dayOff = 0) {
    auto entry = std::make_unique<CScheduleData>();
    entry->year = y;
    entry->month = m;
    entry->day = d;
    entry->memo = SJ(memo);
    entry->dayOff = dayOff;
    return entry;
}

// A left click of the pointer at a point of a control, in the control's own pixels.
void ClickAt(CWnd& dialog, int id, CPoint at) {
    QWidget* widget = dialog.GetDlgItem(id)->GetWidget();
    // The events are sent and not posted, so the control has handled both before the function
    // returns and the caller can check the result at once.
    const QPointF local(at.x, at.y);
    QMouseEvent press(QEvent::MouseButtonPress, local, widget->mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    // The left button caused this event but is no longer held, hence NoButton for the buttons
    // still down.
    QMouseEvent release(QEvent::MouseButtonRelease, local, widget->mapToGlobal(local),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// Points the program and settings folders into a temporary folder while it lives.
class TestFolders {
public:
    // The old folders are read in the initialiser list, before the body replaces them. Only
    // "settings" is created; "program" stays missing until a test writes to it, so a dialog opened
    // before that finds no package of marks.
    TestFolders() : m_oldProgram(GetProgramFolder()), m_oldSettings(GetSettingsFolder()) {
        std::filesystem::create_directories(m_dir.path() / "settings");
        SetProgramFolders(PathFromNative(m_dir / "program"), PathFromNative(m_dir / "settings"));
    }
    // Runs before the members are destroyed, so the old folders are back in place by the time the
    // temporary one goes.
    ~TestFolders() { SetProgramFolders(m_oldProgram, m_oldSettings); }
    const std::filesystem::path& path() const { return m_dir.path(); }

private:
    TempDir m_dir;
    CString m_oldProgram;
    CString m_oldSettings;
};

// Each test gets its own folders, profile and message record, plus one dialog that Open shows.
// Tests needing a dialog in another state create a local one and destroy its window themselves.
class ScheduleDialogs : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_open) {
            dialog.DestroyWindow();
        }
        // No event loop runs between tests, so widgets waiting for deferred deletion are deleted
        // here and not during a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CString Settings() const { return PathFromNative((m_dir.path() / "settings").string()); }
    std::filesystem::path SettingsPath(const char* file) const {
        return m_dir.path() / "settings" / file;
    }

    // A schedule file written beforehand, as an earlier run of the editor left it.
    void WriteSchedule(const CString& name, std::vector<std::unique_ptr<CScheduleData>> entries) {
        CScheduleDataArray schedule(Settings());
        schedule.entries = std::move(entries);
        schedule.Save(name);
    }

    // The package of marks: the "no mark" picture, a metafile that loads, one that does not.
    void WriteMarks() {
        const auto folder = m_dir.path() / "program" / "Schedule";
        // Of the five items, the first three count as marks. readme.txt has no metafile name and
        // the last is written without data, so both must be left out.
        WriteBytes(folder / "Schedule.hv3", PackageBytes({{"none.wmf", Dib(8, 8)},
                                                          {"Marks\\good.WMF", Dib(10, 6)},
                                                          {"broken.emf", Dib(6, 10)},
                                                          {"readme.txt", Dib(4, 4)},
                                                          {"nodata.wmf", Dib(4, 4), false}}));
        // Needs the folder that WriteBytes has just made. The package holds the pictures shown in
        // the grid, while the metafiles themselves lie beside it as files.
        std::filesystem::copy_file(kMetafiles + "offset.wmf", folder / "good.WMF");
        WriteBytes(folder / "broken.emf", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'e', 't', 'a'});
    }

    void Open(const char* name) {
        // The name has to be set before Create, which loads the schedule. If Create fails, the
        // assertion leaves this helper alone and m_open stays false, so TearDown does not touch
        // the window.
        dialog.scheduleName = SJ(name);
        ASSERT_TRUE(dialog.Create(IDD_SCHEDULE));
        dialog.ShowWindow(SW_SHOW);
        m_open = true;
    }

    CString Text(int id) const {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    CListBox& List() { return *dynamic_cast<CListBox*>(dialog.GetDlgItem(IDC_SCHEDULE_LIST)); }
    // Converts the lines from code page 932 to UTF-8, so that they can be compared with the
    // literals of this source file.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (int i = 0; i < List().GetCount(); ++i) {
            CString line;
            List().GetText(i, line);
            lines.push_back(cp932::ToUtf8(line.c_str()));
        }
        return lines;
    }
    void ExpectDate(int y, int m, int d, const char* what) {
        EXPECT_EQ(dialog.CurrentDate().year, y) << what;
        EXPECT_EQ(dialog.CurrentDate().month, m) << what;
        EXPECT_EQ(dialog.CurrentDate().day, d) << what;
    }
    // The middle of the cell of that day in the month grid, in the grid's own pixels.
    CPoint DayCell(int day) {
        CRect area;
        dialog.GetDlgItem(IDC_SCHEDULE_MONTH_GRID)->GetClientRect(&area);
        const ScheduleMonthLayout layout(area);
        const CivilDate date = dialog.CurrentDate();
        // Counts cells from the start of the week that holds the 1st. If the 1st lies in column 3,
        // the 7th has index 3 + 7 - 1 = 9: row 1 + 9 / 7 = 2 and column 9 % 7 = 2. The added 1
        // skips the row above the first week.
        const int index = WeekdayOf(date.year, date.month, 1) + day - 1;
        return layout.Cell(1 + index / 7, index % 7).CenterPoint();
    }
    CPoint MarkCell(int visible) {
        // (5, 5) is the origin of the cells inside the control, the same one the HitTest checks
        // below pass in.
        const CRect cell = dialog.MarkGrid().Cell(CPoint(5, 5), visible);
        return cell.CenterPoint();
    }

    // Members are built in this order and destroyed in reverse, so the profile and the message
    // recorder also exist before the dialog and outlive it.
    ScopedProfile profile;
    MessageRecorder messages;
    TestFolders m_dir; // before the dialog, whose schedule lists the settings folder
    CScheduleDlg dialog;

private:
    bool m_open = false;
};

} // namespace

TEST_F(ScheduleDialogs, TheFirstOpeningWritesTheDefaultScheduleOnce) {
    Open("スケジュール");
    EXPECT_EQ(CScheduleDataArray::ReadScheduleName(PathFromNative(SettingsPath("0001.sdl"))),
              SJ("スケジュール"));
    // The default passed here is 1, so reading 0 proves that the opening stored the flag after
    // writing the file.
    EXPECT_EQ(profile.Get().GetProfileInt("Schedule", "DoSaved", 1), 0);
    ASSERT_EQ(dialog.Schedule().names.GetSize(), 1);
    const CivilDate today = CurrentLocalMonth();
    // The editor's years run from 2001 to 2037, so a clock outside that range opens on the nearest
    // year of it.
    ExpectDate(std::clamp(today.year, 2001, 2037), today.month, today.day, "today");
    EXPECT_FALSE(dialog.GetDlgItem(IDC_SCHEDULE_DELETE)->IsWindowEnabled());

    // Once written, a missing file is not made again, nor is another name's.
    dialog.DestroyWindow();
    // The profile still holds DoSaved 0 from the first opening. That flag, and not the missing
    // file, must decide whether a default schedule is written.
    std::filesystem::remove(SettingsPath("0001.sdl"));
    CScheduleDlg again;
    again.scheduleName = SJ("スケジュール");
    ASSERT_TRUE(again.Create(IDD_SCHEDULE));
    again.DestroyWindow();
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.path() / "settings"));
}

TEST_F(ScheduleDialogs, TheMonthButtonsStopAtTheTablesEndsAndKeepTheDayInTheMonth) {
    const struct {
        // First the date the dialog opens on, then the button, then the date expected after one
        // click.
        int y, m, d;
        int button;
        int ey, em, ed;
        const char* what;
    } cases[] = {
        {2001, 1, 15, IDC_SCHEDULE_PREVIOUS, 2001, 1, 15, "January 2001 has no month before"},
        {2037, 12, 3, IDC_SCHEDULE_NEXT, 2037, 12, 3, "December 2037 has no month after"},
        {2008, 3, 31, IDC_SCHEDULE_PREVIOUS, 2008, 2, 29, "31 March to a leap February"},
        {2009, 1, 31, IDC_SCHEDULE_PREVIOUS, 2008, 12, 31, "January back to December"},
        {2010, 12, 31, IDC_SCHEDULE_NEXT, 2011, 1, 31, "December on to January"},
    };
    int n = 0;
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<CScheduleData>> entries;
        // The dialog opens on the date of the schedule's entry, so storing this one entry chooses
        // the starting date of the case.
        entries.push_back(Entry(c.y, c.m, c.d, "x"));
        const std::string name = "case" + std::to_string(++n);
        WriteSchedule(name.c_str(), std::move(entries));
        CScheduleDlg moving;
        moving.scheduleName = name.c_str();
        ASSERT_TRUE(moving.Create(IDD_SCHEDULE));
        moving.ShowWindow(SW_SHOW);
        ClickControl(moving, c.button);
        EXPECT_EQ(moving.CurrentDate().year, c.ey) << c.what;
        EXPECT_EQ(moving.CurrentDate().month, c.em) << c.what;
        EXPECT_EQ(moving.CurrentDate().day, c.ed) << c.what;
        CString day;
        moving.GetDlgItemText(IDC_SCHEDULE_DAY, day);
        EXPECT_EQ(day, CString(std::to_string(c.ed).c_str())) << c.what;
        // TearDown closes the fixture's own dialog and knows nothing of this one.
        moving.DestroyWindow();
    }
}

TEST_F(ScheduleDialogs, TypedDatesAreTakenWhenCompleteAndCorrectedInPlace) {
    std::vector<std::unique_ptr<CScheduleData>> entries;
    entries.push_back(Entry(2020, 1, 31, "x"));
    WriteSchedule("s", std::move(entries));
    Open("s");
    auto& year = *dynamic_cast<CEdit*>(dialog.GetDlgItem(IDC_SCHEDULE_YEAR));

    // Setting the text notifies the dialog just as typing does. Two digits are not yet a year, so
    // neither the text nor the date may change.
    year.SetWindowText("20");
    EXPECT_EQ(Text(IDC_SCHEDULE_YEAR), CString("20")) << "a year still being typed";
    ExpectDate(2020, 1, 31, "20");

    // The fourth digit typed after "204" makes a year; corrected, the caret stays behind it.
    year.SetWindowText("204");
    // Puts the caret behind the third digit and inserts there, as a key press would. The result,
    // 2040, lies above the last year and is brought down to 2037 in the control itself.
    year.SetSel(3, 3);
    year.ReplaceSel("0");
    EXPECT_EQ(Text(IDC_SCHEDULE_YEAR), CString("2037"));
    ExpectDate(2037, 1, 31, "2040");
    int start = 0;
    int end = 0;
    year.GetSel(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 4);

    dialog.SetDlgItemText(IDC_SCHEDULE_MONTH, "2");
    // 2037 is not a leap year, so the 31st becomes the 28th, and the day text has to follow the
    // date.
    ExpectDate(2037, 2, 28, "the day kept within February");
    EXPECT_EQ(Text(IDC_SCHEDULE_DAY), CString("28"));

    auto& month = *dynamic_cast<CEdit*>(dialog.GetDlgItem(IDC_SCHEDULE_MONTH));
    month.SetWindowText("13");
    EXPECT_EQ(Text(IDC_SCHEDULE_MONTH), CString("12"));
    // The day stays at 28 although December has 31 days: the earlier 31 is not remembered once it
    // has been cut down.
    ExpectDate(2037, 12, 28, "13");

    dialog.SetDlgItemText(IDC_SCHEDULE_DAY, "");
    // Empty text counts as unfinished and leaves the date alone, while 0 and 99 below are complete
    // numbers and are moved to the nearest day of the month.
    ExpectDate(2037, 12, 28, "an empty day");
    dialog.SetDlgItemText(IDC_SCHEDULE_DAY, "0");
    EXPECT_EQ(Text(IDC_SCHEDULE_DAY), CString("1"));
    dialog.SetDlgItemText(IDC_SCHEDULE_DAY, "99");
    EXPECT_EQ(Text(IDC_SCHEDULE_DAY), CString("31"));
    ExpectDate(2037, 12, 31, "99");
}

TEST_F(ScheduleDialogs, TheEditorsMakeChangeAndDropEntriesWithTheirLines) {
    std::vector<std::unique_ptr<CScheduleData>> entries;
    entries.push_back(Entry(2024, 5, 3, "会議"));
    WriteSchedule("s", std::move(entries));
    Open("s");
    // The line starts with four columns for the day-off letter, the mark letter and blanks; month
    // and day are padded with spaces to two places.
    EXPECT_EQ(Lines(), std::vector<std::string>{"    2024/ 5/ 3 会議"});
    EXPECT_EQ(List().GetCurSel(), 0);
    EXPECT_TRUE(dialog.GetDlgItem(IDC_SCHEDULE_DELETE)->IsWindowEnabled());

    // A click on the 7th of the month grid makes it the current day, with no entry yet.
    ClickAt(dialog, IDC_SCHEDULE_MONTH_GRID, DayCell(7));
    ExpectDate(2024, 5, 7, "clicked");
    EXPECT_EQ(List().GetCurSel(), -1);
    EXPECT_FALSE(dialog.GetDlgItem(IDC_SCHEDULE_DELETE)->IsWindowEnabled());
    auto& dayOff = *dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_SCHEDULE_DAY_OFF));
    // Selecting from code sends no notification, so the message that a user's choice would cause
    // is sent by hand. The same holds for the list further down.
    dayOff.SetCurSel(3);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SCHEDULE_DAY_OFF, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(static_cast<CWnd*>(&dayOff)));
    // The day-off alone is enough to create an entry. Its line comes after the one for the 3rd,
    // and the space after the date stays even without a memo.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"    2024/ 5/ 3 会議", "H   2024/ 5/ 7 "}));

    // Back to the 3rd through the list; clearing its memo leaves nothing to keep.
    List().SetCurSel(0);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SCHEDULE_LIST, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(static_cast<CWnd*>(&List())));
    ExpectDate(2024, 5, 3, "listed");
    EXPECT_EQ(Text(IDC_SCHEDULE_MEMO), SJ("会議"));
    // This entry has no day-off and no mark, so once the memo is empty the entry itself goes,
    // together with its line.
    dialog.SetDlgItemText(IDC_SCHEDULE_MEMO, "");
    EXPECT_EQ(Lines(), std::vector<std::string>{"H   2024/ 5/ 7 "});
    EXPECT_EQ(dialog.Schedule().FindEntry(2024, 5, 3), nullptr);

    // 削除 asks first, then drops the entry of the current date.
    ClickAt(dialog, IDC_SCHEDULE_MONTH_GRID, DayCell(7));
    // Drops earlier messages, so the comparison sees just the question asked by this click.
    messages.texts.clear();
    ClickControl(dialog, IDC_SCHEDULE_DELETE);
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"2024/05/07 のデータを削除します。\nよろしいですか？"});
    // The recorder notes the question without answering yes, and the entry must survive that.
    EXPECT_EQ(dialog.Schedule().entries.size(), 1u) << "the answer was not yes";
}

TEST_F(ScheduleDialogs, AWeeklyDayOffMarksThatWeekdayOfItsMonthInEveryYear) {
    CScheduleDataArray schedule(Settings());
    // The weekday comes from the code 3 and not from the entry's own date, since 3 May 2010 was a
    // Monday. The month limits it to May, and the year plays no part: 12 May 2020 and 13 May 2031
    // are both Tuesdays.
    schedule.entries.push_back(Entry(2010, 5, 3, "", 3));  // every Tuesday
    schedule.entries.push_back(Entry(2020, 6, 10, "", 1)); // this date only
    // A COLORREF keeps red in its lowest byte and blue in the third, so 0x0000FF is red.
    const COLORREF red = 0x0000FF;
    const COLORREF blue = 0xFF0000;
    const COLORREF black = 0;
    // The black cases are a Tuesday in June, a Wednesday in May, and 10 June one year after the
    // single date. 9 and 10 May 2020 are an ordinary Saturday and Sunday, coloured without an
    // entry.
    const struct {
        int y, m, d;
        COLORREF colour;
    } cases[] = {
        {2020, 5, 12, red},  {2020, 5, 26, red},   {2031, 5, 13, red},
        {2020, 6, 2, black}, {2020, 5, 13, black}, {2020, 5, 9, blue},
        {2020, 5, 10, red},  {2020, 6, 10, red},   {2021, 6, 10, black},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScheduleDayColour(schedule, c.y, c.m, c.d), c.colour)
            << c.y << "/" << c.m << "/" << c.d;
    }
}

TEST_F(ScheduleDialogs, MarksComeFromThePackageAndOnlyLoadableOnesMarkADate) {
    WriteMarks();
    std::vector<std::unique_ptr<CScheduleData>> entries;
    entries.push_back(Entry(2024, 5, 3, ""));
    // The day-off keeps the entry alive when its mark is taken away again below; with nothing left
    // to hold, the entry would be dropped.
    entries.back()->dayOff = 1;
    WriteSchedule("s", std::move(entries));
    Open("s");
    ASSERT_EQ(dialog.Marks().Count(), 3) << "metafile names with data only";
    // The package stores this name with a folder in front, and the files are found by the last
    // part alone, with its letter case kept.
    EXPECT_EQ(FileNameOfPath(dialog.Marks().At(1).m_strPath), "good.WMF");
    EXPECT_EQ(dialog.Marks().At(1).m_nMetafile, 1);
    // The entry names no mark, so the "no mark" picture at index 0 is the selected one.
    EXPECT_EQ(dialog.SelectedMark(), 0);

    ClickAt(dialog, IDC_SCHEDULE_MARKS, MarkCell(1));
    EXPECT_EQ(dialog.SelectedMark(), 1);
    // This pointer is used again after the next click, so clearing the mark has to change the
    // entry in place and not replace it.
    const CScheduleData* entry = dialog.Schedule().FindEntry(2024, 5, 3);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->markName, "good.WMF");
    EXPECT_NE(entry->mark, nullptr);
    EXPECT_EQ(Lines(), std::vector<std::string>{"H M 2024/ 5/ 3 "});

    // Cell 2 is broken.emf, whose picture is in the package but whose file is plain text. The
    // choice falls back to index 0, and name and illustration are cleared together so that neither
    // is left without the other.
    ClickAt(dialog, IDC_SCHEDULE_MARKS, MarkCell(2));
    EXPECT_EQ(dialog.SelectedMark(), 0) << "a metafile that does not load";
    EXPECT_EQ(entry->mark, nullptr);
    EXPECT_TRUE(entry->markName.IsEmpty());
    EXPECT_EQ(Lines(), std::vector<std::string>{"H   2024/ 5/ 3 "});

    // Past the last mark nothing is hit.
    ClickAt(dialog, IDC_SCHEDULE_MARKS, MarkCell(5));
    EXPECT_EQ(dialog.SelectedMark(), 0);
}

TEST_F(ScheduleDialogs, PackagesThatCannotBeFollowedGiveNoOrFewerMarks) {
    const auto file = m_dir.path() / "program" / "Schedule" / "Schedule.hv3";
    const std::vector<PackageEntry> entries = {
        {"a.wmf", Dib(30, 30)}, {"b.wmf", Dib(30, 30)}, {"c.wmf", Dib(30, 30)}};
    // The sound package, built once so that one case can cut it off after 300 bytes. One
    // uncompressed 30 x 30 picture alone takes 40 + 92 * 30 = 2800 bytes.
    const std::vector<std::uint8_t> whole = PackageBytes(entries);
    const struct {
        std::vector<std::uint8_t> bytes;
        int most;
        const char* what;
    } cases[] = {
        {PackageBytes(entries, -1, "QMT Ver.1"), 0, "another signature"},
        {std::vector<std::uint8_t>(whole.begin(), whole.begin() + 300), 2, "a stream cut short"},
        {{}, 0, "an empty file"},
    };
    for (const auto& c : cases) {
        WriteBytes(file, c.bytes);
        ScheduleMarks marks;
        marks.Load(ScheduleMarkFolder(GetProgramFolder()));
        // Only an upper limit is checked, because a damaged package may still give the marks that
        // lie before the damage. Reaching this line also shows that Load returned normally.
        EXPECT_LE(marks.Count(), c.most) << c.what;
    }
    // With the package gone the dialog must still open; having no marks, it has nothing to scroll
    // and hides the bar.
    std::filesystem::remove(file);
    Open("s");
    EXPECT_EQ(dialog.Marks().Count(), 0);
    EXPECT_FALSE(dialog.GetDlgItem(IDC_SCHEDULE_MARK_SCROLL)->IsWindowVisible());
}

TEST_F(ScheduleDialogs, TheMarkGridFitsWholeCellsAndScrollsByRows) {
    // Cells are 52 wide and 50 high, so 260 x 150 holds 5 x 3 = 15 marks. 16 marks need four rows
    // and scroll by 1, 26 need six and scroll by 3. A height of 74 gives one row and 75 gives two.
    // An area smaller than a cell still gets one column and one row.
    const struct {
        int width, height, count;
        int columns, rows, scrollMax;
    } cases[] = {
        {260, 150, 10, 5, 3, 0}, {260, 150, 15, 5, 3, 0}, {260, 150, 16, 5, 3, 1},
        {260, 150, 26, 5, 3, 3}, {40, 10, 3, 1, 1, 2},    {104, 74, 0, 2, 1, 0},
        {104, 75, 5, 2, 2, 1},
    };
    for (const auto& c : cases) {
        ScheduleMarkGrid grid;
        grid.Layout(c.width, c.height, c.count);
        EXPECT_EQ(grid.columns, c.columns) << c.width << "x" << c.height;
        EXPECT_EQ(grid.rows, c.rows) << c.width << "x" << c.height;
        EXPECT_EQ(grid.scrollMax, c.scrollMax) << c.width << "x" << c.height << " " << c.count;
    }
    ScheduleMarkGrid grid;
    grid.Layout(260, 150, 30);
    // The point lies one pixel inside column 4 of row 2, so the index is 2 * 5 + 4 = 14.
    EXPECT_EQ(grid.HitTest(CPoint(5, 5), CPoint(5 + 52 * 4 + 1, 5 + 50 * 2 + 1)), 14);
    EXPECT_EQ(grid.HitTest(CPoint(5, 5), CPoint(4, 20)), -1);
    // Without a check on the columns, this point would count as column 5 of row 0 and hit mark 5,
    // which is the first one of the next row.
    EXPECT_EQ(grid.HitTest(CPoint(5, 5), CPoint(5 + 52 * 5, 20)), -1) << "beyond the columns";
}

TEST_F(ScheduleDialogs, OkWritesTheScheduleAndCancelKeepsLaterChangesOut) {
    std::vector<std::unique_ptr<CScheduleData>> entries;
    entries.push_back(Entry(2024, 5, 3, "old"));
    WriteSchedule("s", std::move(entries));
    // The whole file is kept as bytes, so a rewrite on Cancel would be noticed even if it changed
    // something other than the memo.
    const std::string before = TempDir::Read(SettingsPath("0001.sdl").string());

    Open("s");
    dialog.SetDlgItemText(IDC_SCHEDULE_MEMO, "new");
    ClickControl(dialog, IDCANCEL);
    EXPECT_EQ(TempDir::Read(SettingsPath("0001.sdl").string()), before);

    // The first dialog has been closed by Cancel, so a fresh one makes the same edit and differs
    // in the button alone.
    CScheduleDlg again;
    again.scheduleName = "s";
    ASSERT_TRUE(again.Create(IDD_SCHEDULE));
    again.ShowWindow(SW_SHOW);
    again.SetDlgItemText(IDC_SCHEDULE_MEMO, "new");
    ClickControl(again, IDOK);
    // Reads the file again through a new array, so the check rests on what OK wrote and not on the
    // dialog's memory.
    CScheduleDataArray reread(Settings());
    ASSERT_EQ(reread.Load("s"), 1);
    ASSERT_EQ(reread.entries.size(), 1u);
    EXPECT_EQ(reread.entries[0]->memo, "new");
    again.DestroyWindow();
}

TEST_F(ScheduleDialogs, TheListLineShowsDayOffAndMark) {
    auto entry = Entry(2030, 11, 2, "メモ", 0);
    EXPECT_EQ(CScheduleDlg::ListLine(*entry), SJ("    2030/11/ 2 メモ"));
    entry->dayOff = 8;
    // An empty metafile object is enough: the M depends on the illustration being there, and
    // markName is still empty here.
    entry->mark = std::make_unique<CWMF>();
    EXPECT_EQ(CScheduleDlg::ListLine(*entry), SJ("H M 2030/11/ 2 メモ"));
}

// ---- The schedule list and the name dialog ----

TEST_F(ScheduleDialogs, TheListShowsAnUnwrittenNameAndRefusesListedOnes) {
    WriteSchedule("one", {});
    CScheduleDataArray schedule(Settings());
    CScheduleFileDlg files;
    // No file has this name. The list has to show it all the same, as its second and selected
    // line, because it is the schedule being edited.
    files.name = "unwritten";
    files.schedule = &schedule;
    ASSERT_TRUE(files.Create(IDD_SCHEDULE_FILES));
    files.ShowWindow(SW_SHOW);
    auto& names = *dynamic_cast<CListBox*>(files.GetDlgItem(IDC_SCHEDULE_NAMES));
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_EQ(names.GetCurSel(), 1);
    EXPECT_TRUE(files.GetDlgItem(IDC_SCHEDULE_REMOVE)->IsWindowEnabled());

    {
        // The answer has to be in place before the click, since the click opens the name dialog
        // modally and returns after that dialog has closed.
        ModalAnswer<CScheduleNameDlg> answer([](CScheduleNameDlg& ask) {
            ask.SetDlgItemText(IDC_SCHEDULE_NAME, "one");
            ClickControl(ask, IDOK);
        });
        ClickControl(files, IDC_SCHEDULE_ADD);
        // Shows that the name dialog really opened; otherwise the unchanged list would prove
        // nothing.
        EXPECT_EQ(answer.answered, 1);
    }
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"既に同じ名前があります。\n追加できません。"});
    EXPECT_EQ(names.GetCount(), 2);
    EXPECT_EQ(files.name, "unwritten");

    // Names are told apart as their files are: by every byte, letter case too.
    {
        ModalAnswer<CScheduleNameDlg> answer([](CScheduleNameDlg& ask) {
            ask.SetDlgItemText(IDC_SCHEDULE_NAME, "ONE");
            ClickControl(ask, IDOK);
        });
        ClickControl(files, IDC_SCHEDULE_ADD);
    }
    EXPECT_EQ(names.GetCount(), 3);
    EXPECT_EQ(names.GetCurSel(), 2);
    EXPECT_EQ(files.name, "ONE");

    messages.texts.clear();
    // With no line selected, OK has no name to hand back. It must ask for one and leave the dialog
    // open.
    names.SetCurSel(-1);
    files.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"名前を選択して下さい。"});
    EXPECT_TRUE(files.IsWindowVisible());
    files.DestroyWindow();
}

TEST_F(ScheduleDialogs, DeletingStopsAtTheLastLine) {
    WriteSchedule("one", {});
    WriteSchedule("two", {});
    CScheduleDataArray schedule(Settings());
    CScheduleFileDlg files;
    files.name = "two";
    files.schedule = &schedule;
    ASSERT_TRUE(files.Create(IDD_SCHEDULE_FILES));
    files.ShowWindow(SW_SHOW);
    // Removing asks for confirmation first, so the answer is set to yes before the click.
    AfxSetMessageBoxAnswerer([](const MessageBoxRequest&) { return IDYES; });
    ClickControl(files, IDC_SCHEDULE_REMOVE);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath("0002.sdl")));
    // The selection moves to the remaining line and the dialog's name follows it, so closing with
    // OK cannot return the deleted schedule.
    EXPECT_EQ(files.name, "one");
    EXPECT_EQ(schedule.names.GetSize(), 1);
    // One line is left and it may not be removed, so the button is switched off.
    EXPECT_FALSE(files.GetDlgItem(IDC_SCHEDULE_REMOVE)->IsWindowEnabled());
    files.DestroyWindow();
}

TEST_F(ScheduleDialogs, TheNameDialogRefusesAnEmptyName) {
    CScheduleNameDlg ask;
    ASSERT_TRUE(ask.Create(IDD_SCHEDULE_NAME));
    ask.ShowWindow(SW_SHOW);
    // The name field has not been touched, so OK meets empty text: it reports this and keeps the
    // dialog open.
    ClickControl(ask, IDOK);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"名前を入力して下さい。"});
    EXPECT_TRUE(ask.IsWindowVisible());
    ask.DestroyWindow();
}

TEST_F(ScheduleDialogs, ACopyHoldsTheEntriesSavedBeforeTheListOpened) {
    Open("スケジュール");
    // This edit is still in memory alone. The manage button has to save it before the list opens,
    // because the copy is made from the file.
    dialog.SetDlgItemText(IDC_SCHEDULE_MEMO, "edited");
    // Both answers are registered before the click on the manage button, since the dialogs nest:
    // the list opens first, and its copy button opens the name dialog from inside it.
    ModalAnswer<CScheduleNameDlg> name([](CScheduleNameDlg& ask) {
        ask.SetDlgItemText(IDC_SCHEDULE_NAME, "copy");
        ClickControl(ask, IDOK);
    });
    ModalAnswer<CScheduleFileDlg> files([](CScheduleFileDlg& list) {
        ClickControl(list, IDC_SCHEDULE_COPY);
        ClickControl(list, IDOK);
    });
    // This one click runs the whole chain: save, list, copy, name, OK. When it returns, the dialog
    // has switched to the copy and loaded its entries.
    ClickControl(dialog, IDC_SCHEDULE_MANAGE);
    EXPECT_EQ(files.answered, 1);
    EXPECT_EQ(dialog.scheduleName, "copy");
    EXPECT_EQ(CScheduleDataArray::ReadScheduleName(PathFromNative(SettingsPath("0002.sdl"))),
              "copy");
    ASSERT_EQ(dialog.Schedule().entries.size(), 1u) << "the copy is the one edited now";
    EXPECT_EQ(dialog.Schedule().entries[0]->memo, "edited");
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(ScheduleDialogs, ANewScheduleIsNumberedAboveAFileWithoutAName) {
    WriteSchedule("first", {});
    // The leading 1 is followed by a string length of zero, so the file has an empty name. It is
    // not listed, yet it occupies the number 5.
    WriteBytes(SettingsPath("0005.sdl"), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const std::string nameless = TempDir::Read(SettingsPath("0005.sdl").string());
    Open("new");
    dialog.SetDlgItemText(IDC_SCHEDULE_MEMO, "x");
    ClickControl(dialog, IDOK);
    EXPECT_EQ(CScheduleDataArray::ReadScheduleName(PathFromNative(SettingsPath("0006.sdl"))),
              "new");
    // The new schedule goes to 0006, and the file without a name must keep its bytes. Counting
    // listed names alone would have led to 0002.
    EXPECT_EQ(TempDir::Read(SettingsPath("0005.sdl").string()), nameless);
}

namespace {

// The calendar takes its schedule from a function without arguments, so the array of the running
// test is passed through this variable.
CScheduleDataArray* g_drawn = nullptr;
CScheduleDataArray* DrawnSchedule() {
    return g_drawn;
}

} // namespace

// What the main frame does after OK, as the calendars then show it: the schedule read back from
// its file and drawn by a month calendar with the schedule item on.
TEST_F(ScheduleDialogs, AfterOkACalendarDrawsTheNewMemoAndMark) {
    std::filesystem::create_directories(m_dir.path() / "program" / "Schedule");
    // Copying a folder without options takes the files directly in it and leaves its subfolders
    // out.
    std::filesystem::copy(VX_DATA_DIR "/Schedule", m_dir.path() / "program" / "Schedule");
    std::vector<std::unique_ptr<CScheduleData>> entries;
    entries.push_back(Entry(2024, 5, 3, "old"));
    WriteSchedule(SJ("スケジュール"), std::move(entries));
    Open("スケジュール");
    // The 20th has no entry yet; the memo typed next creates it, and the click on cell 1 adds the
    // mark to that same entry.
    ClickAt(dialog, IDC_SCHEDULE_MONTH_GRID, DayCell(20));
    dialog.SetDlgItemText(IDC_SCHEDULE_MEMO, SJ("発表会"));
    ClickAt(dialog, IDC_SCHEDULE_MARKS, MarkCell(1));
    ClickControl(dialog, IDOK);

    CScheduleDataArray current(Settings());
    ASSERT_EQ(current.Load(SJ("スケジュール")), 1);
    // The old entry of the 3rd stays first and the new one follows it, which is why index 1 is the
    // 20th below.
    ASSERT_EQ(current.entries.size(), 2u);
    EXPECT_EQ(current.entries[1]->markName, "star.wmf");
    g_drawn = &current;
    SetCalendarScheduleSource(DrawnSchedule);
    LoadHolidayFile(VX_DATA_DIR "/Holiday.ini");
    CVxCalendarParts part;
    part.style.year = 2024;
    part.style.month = 5;
    part.style.showSchedule = 1;
    const CString gothic = SJ("ＭＳ ゴシック");
    for (CalendarFace* face :
         {&part.style.weekdayFace, &part.style.dateFace, &part.style3.itemFaces[kItemSchedule]}) {
        // The faces are fixed character arrays. They are cleared first and the copy stops one byte
        // short of the end, so the name is terminated even if it fills the array.
        std::memset(*face, 0, sizeof(CalendarFace));
        std::strncpy(*face, gothic.c_str(), sizeof(CalendarFace) - 1);
    }
    part.style6.itemAlign[kItemSchedule].autoSize = 1;
    part.style2.scheduleTextBox = ItemBox{50, 640, 640, 960};
    part.fill.type = 1;
    part.fill.colour1 = RGB(255, 255, 255);
    MemoryCanvas canvas(560, 420);
    // Leaves a border of 10 pixels on each side of the 560 x 420 canvas.
    part.DrawLayout(&canvas.dc, 10, 10, 550, 410, 3);
    // The array is local to this test, so the source and the pointer are reset before it goes out
    // of scope.
    SetCalendarScheduleSource(nullptr);
    g_drawn = nullptr;
    SaveForReview(canvas.Image(), "schedule_after_ok");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "calendar/schedule_after_ok.png", 200));
}

TEST_F(ScheduleDialogs, TheMarkOfTheCurrentEntryIsSelectedAndScrolledToTheTop) {
    std::filesystem::create_directories(m_dir.path() / "program" / "Schedule");
    std::filesystem::copy(VX_DATA_DIR "/Schedule", m_dir.path() / "program" / "Schedule");
    std::vector<std::unique_ptr<CScheduleData>> entries;
    entries.push_back(Entry(2024, 5, 3, "x"));
    // Only the name is stored here, with no illustration object, so the selection has to be found
    // by looking the file name up in the package.
    entries.back()->markName = "gift.wmf";
    WriteSchedule("s", std::move(entries));
    Open("s");
    const int count = dialog.Marks().Count();
    ASSERT_GE(count, 20);
    const int gift = dialog.Marks().IndexOfFile("gift.wmf");
    EXPECT_GT(gift, 0);
    EXPECT_EQ(dialog.SelectedMark(), gift);
    const ScheduleMarkGrid& grid = dialog.MarkGrid();
    // The mark's row comes to the top unless that would scroll past the end. With 5 columns, mark
    // 12 is in row 2 and the first visible mark is 10; if scrollMax were 1, it would be 5.
    EXPECT_EQ(dialog.FirstVisibleMark(),
              grid.columns * std::min(gift / grid.columns, grid.scrollMax));
    EXPECT_EQ(dialog.GetDlgItem(IDC_SCHEDULE_MARK_SCROLL)->IsWindowVisible() != FALSE,
              grid.NeedsScrolling(count));

    // A page down from the top goes no further than the last row.
    dialog.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_SCHEDULE_MARK_SCROLL)));
    EXPECT_EQ(dialog.FirstVisibleMark(), 0);
    dialog.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_SCHEDULE_MARK_SCROLL)));
    // A page is as many rows as the grid shows, limited by scrollMax; the position is counted in
    // marks, hence the factor of the columns.
    EXPECT_EQ(dialog.FirstVisibleMark(), grid.columns * std::min(grid.rows, grid.scrollMax));
}

TEST_F(ScheduleDialogs, ADamagedScheduleOpensEmptyAndIsNotReplacedOnOpening) {
    WriteSchedule(SJ("スケジュール"), {});
    std::string bytes = TempDir::Read(SettingsPath("0001.sdl").string());
    // Takes off the illustration flag, the empty mark name and three bytes of the day-off. The
    // schedule's name stays readable, so the file is still listed and fails later, at its entry.
    bytes.resize(bytes.size() - 8); // the empty entry cut short
    std::ofstream(SettingsPath("0001.sdl"), std::ios::binary) << bytes;
    Open("スケジュール");
    EXPECT_TRUE(dialog.Schedule().entries.empty());
    // The name is that of the default schedule, so a failed load could be taken for a missing file
    // and overwritten by the first-opening step. The bytes must be the same as before.
    EXPECT_EQ(TempDir::Read(SettingsPath("0001.sdl").string()), bytes);
    // The value 1 is the default given here, which shows that the opening did not record a written
    // schedule.
    EXPECT_EQ(profile.Get().GetProfileInt("Schedule", "DoSaved", 1), 1);
}
