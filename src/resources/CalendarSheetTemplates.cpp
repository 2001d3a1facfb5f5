/*
 * Holds the dialog templates of the four calendar pages, and the two small cell pictures used on
 * the format page, as constant tables that one function hands to the registry. Each item table
 * lists a page's controls, with macros writing out the repeated groups, and kPages ties each table
 * to its page id, caption and size. Item order within a page carries meaning: it sets the tab
 * order, the edit that a spin control serves and where a radio group begins and ends. Several
 * controls share one place because they serve alternative settings.
 */
#include "resources/CalendarSheetTemplates.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/DialogItemStyles.h"
#include "resources/GradientChooserIds.h"

namespace {

using namespace dialog_styles;

// UDS_AUTOBUDDY takes the window just before the spin in the item table as its buddy, so every
// spin must directly follow its edit; a label put between them would become the buddy.
// UDS_ALIGNRIGHT then moves the spin inside the edit's right edge, whatever place the table gives.
// The year's spin is listed at 37 to 47, yet it does not cover the label at 40. UDS_NOTHOUSANDS
// keeps a year as 2024 rather than 2,024.
constexpr DWORD kSpin =
    UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;
// Tick marks follow the steps of the range and sit below the bar. A template has no field for the
// range, so it has to be set on the control once the page exists.
constexpr DWORD kSlider = TBS_AUTOTICKS | TBS_BOTTOM | WS_TABSTOP | WS_VISIBLE;
// An owner-drawn button paints nothing itself: its parent draws the face and any caption when
// asked by WM_DRAWITEM. BS_OWNERDRAW is a button type of its own, so add window styles such as
// WS_GROUP to it, but no other button type.
constexpr DWORD kOwnerButton = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;
// The parent draws each entry, and all entries have one height. In the item tables a combo box's
// height includes its dropped list, so the 150 units of a face list are the open size and may
// reach over the controls below.
constexpr DWORD kFaceList = kDropList | CBS_OWNERDRAWFIXED;
// Drawn by the page through a window of its own.
constexpr DWORD kPreview = WS_BORDER | WS_VISIBLE;
// The window class of the preview on all four pages and of the gradient style grid. It must be
// registered before a page is made, since a dialog cannot create a control of an unknown class.
constexpr const char* kPaneClass = "VxCalendarPane";
// Radio buttons that look like push buttons and stay pressed while chosen. Choosing one clears the
// others only within its group, which runs from an item with WS_GROUP up to the next such item.
// WS_TABSTOP is left to the first button of the group, so Tab enters the row once and the arrow
// keys move inside it.
constexpr DWORD kPushLike = BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_VISIBLE;
// Looks the same as kPushLike but toggles by itself, without clearing its neighbours, and so is a
// tab stop in its own right.
constexpr DWORD kPushCheck = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | WS_VISIBLE;
// The name is spelt with full-width letters and must keep that spelling to match the font. Dialog
// units are measured from the page's font, so another face or point size rescales every position
// and size in these tables.
constexpr const char* kFont = "ＭＳ Ｐゴシック";

// The date and count on top, the lists under them, the switches below; the preview at the
// right over the five-week options.
const DialogItemTemplate kFormatItems[] = {
    {IDC_FORMAT_YEAR, "EDIT", "", kEdit | WS_GROUP, 7, 7, 30, 12},
    {IDC_FORMAT_YEAR_SPIN, "msctls_updown32", "", kSpin, 37, 7, 10, 12},
    {IDC_STATIC, "STATIC", "年", kLabel, 40, 9, 10, 8},
    {IDC_FORMAT_MONTH, "EDIT", "", kEdit, 52, 7, 22, 12},
    {IDC_FORMAT_MONTH_SPIN, "msctls_updown32", "", kSpin, 74, 7, 10, 12},
    {IDC_STATIC, "STATIC", "月", kLabel, 77, 9, 10, 8},
    {IDC_FORMAT_DAY, "EDIT", "", kEdit, 89, 7, 22, 12},
    {IDC_FORMAT_DAY_SPIN, "msctls_updown32", "", kSpin, 111, 7, 10, 12},
    {IDC_STATIC, "STATIC", "日", kLabel, 114, 9, 10, 8},
    {IDC_FORMAT_COUNT, "EDIT", "", kEdit, 7, 23, 22, 12},
    {IDC_FORMAT_COUNT_SPIN, "msctls_updown32", "", kSpin, 29, 23, 10, 12},
    {IDC_FORMAT_COUNT_LABEL, "STATIC", "ヶ月分作成する　", kLabel, 42, 25, 80, 8},

    {IDC_STATIC, "STATIC", "スタイル", kLabel, 7, 42, 60, 8},
    {IDC_FORMAT_STYLE, "COMBOBOX", "", kDropList, 70, 40, 90, 80},
    {IDC_FORMAT_UNIT_LABEL, "STATIC", "単位", kLabel, 7, 57, 60, 8},
    {IDC_FORMAT_UNIT, "COMBOBOX", "", kDropList, 70, 55, 90, 80},
    {IDC_FORMAT_WEEKDAY_PLACEMENT_LABEL, "STATIC", "曜日の配置方法", kLabel, 7, 72, 60, 8},
    {IDC_FORMAT_WEEKDAY_PLACEMENT, "COMBOBOX", "", kDropList, 70, 70, 90, 150},
    {IDC_STATIC, "STATIC", "曜日の表示形式", kLabel, 7, 87, 60, 8},
    {IDC_FORMAT_LABEL_FORMAT, "COMBOBOX", "", kDropList, 70, 85, 90, 150},
    {IDC_FORMAT_DATE_PLACEMENT_LABEL, "STATIC", "日付の配置方法", kLabel, 7, 102, 60, 8},
    {IDC_FORMAT_DATE_PLACEMENT, "COMBOBOX", "", kDropList, 70, 100, 90, 150},

    {IDC_FORMAT_FIVE_WEEKS, "BUTTON", "５週で表示する", kCheck | WS_GROUP, 7, 120, 150, 10},
    {IDC_FORMAT_MONDAY_FIRST, "BUTTON", "週の先頭を月曜日とする", kCheck, 7, 132, 150, 10},
    {IDC_FORMAT_WEEKDAY_FIRST, "BUTTON", "曜日を最初に表示", kCheck, 7, 144, 150, 10},
    {IDC_FORMAT_ADJACENT, "BUTTON", "前後の月も表示", kCheck, 7, 156, 150, 10},
    {IDC_FORMAT_ADJACENT_SMALL, "BUTTON", "前後の月は小さな文字で表示", kCheck, 17, 168, 140, 10},
    {IDC_FORMAT_ADJACENT_PALE, "BUTTON", "前後の月は淡く表示", kCheck, 17, 180, 140, 10},
    {IDC_FORMAT_TWO_DIGITS, "BUTTON", "日付は２桁で表示", kCheck, 7, 192, 150, 10},
    {IDC_FORMAT_HOLIDAYS_BOLD, "BUTTON", "休日は太字で表示", kCheck, 7, 204, 150, 10},

    {IDC_CALENDAR_PREVIEW, kPaneClass, "", kPreview, 170, 7, 163, 110},

    {IDC_FORMAT_FIVE_WEEK_GROUP, "BUTTON", "5週表示オプション", kGroup, 170, 120, 163, 100},
    {IDC_FORMAT_SPLIT_HORIZONTAL, "BUTTON", "水平", kRadio | WS_GROUP | WS_TABSTOP, 176, 132, 34,
     10},
    {IDC_FORMAT_SPLIT_PICTURE1, "STATIC", "#7804", SS_BITMAP | WS_VISIBLE, 212, 133, 12, 12},
    {IDC_FORMAT_SPLIT_DIAGONAL, "BUTTON", "斜め", kRadio, 232, 132, 34, 10},
    {IDC_FORMAT_SPLIT_PICTURE2, "STATIC", "#7797", SS_BITMAP | WS_VISIBLE, 268, 133, 12, 12},
    {IDC_FORMAT_ANCHOR, "BUTTON", "配置", kPush, 292, 130, 34, 14},
    {IDC_FORMAT_SIZE_LABEL, "STATIC", "文字サイズ", kLabel, 176, 149, 40, 8},
    {IDC_FORMAT_SIZE_SMALL, "BUTTON", "小", kRadio | WS_GROUP | WS_TABSTOP, 220, 148, 24, 10},
    {IDC_FORMAT_SIZE_MEDIUM, "BUTTON", "中", kRadio, 250, 148, 24, 10},
    {IDC_FORMAT_SIZE_LARGE, "BUTTON", "大", kRadio, 280, 148, 24, 10},
    {IDC_FORMAT_CENTRE_LABEL, "STATIC", "中心線", kLabel, 176, 163, 40, 8},
    {IDC_FORMAT_CENTRE_NONE, "BUTTON", "なし", kRadio | WS_GROUP | WS_TABSTOP, 220, 162, 28, 10},
    {IDC_FORMAT_CENTRE_DRAWN, "BUTTON", "あり", kRadio, 250, 162, 28, 10},
    {IDC_FORMAT_LENGTH_LABEL, "STATIC", "長さ", kLabel, 176, 177, 40, 8},
    {IDC_FORMAT_LENGTH_SHORT, "BUTTON", "短", kRadio | WS_GROUP | WS_TABSTOP, 220, 176, 24, 10},
    {IDC_FORMAT_LENGTH_MEDIUM, "BUTTON", "中", kRadio, 250, 176, 24, 10},
    {IDC_FORMAT_LENGTH_LONG, "BUTTON", "長", kRadio, 280, 176, 24, 10},
    {IDC_FORMAT_WIDTH_LABEL, "STATIC", "太さ", kLabel, 176, 191, 40, 8},
    {IDC_FORMAT_WIDTH_THIN, "BUTTON", "細", kRadio | WS_GROUP | WS_TABSTOP, 220, 190, 24, 10},
    {IDC_FORMAT_WIDTH_MEDIUM, "BUTTON", "中", kRadio, 250, 190, 24, 10},
    {IDC_FORMAT_WIDTH_THICK, "BUTTON", "太", kRadio, 280, 190, 24, 10},
    {IDC_FORMAT_LINE_COLOUR, "BUTTON", "線の色", kOwnerButton | WS_GROUP, 176, 203, 50, 13},
};

// One group of the style page: the weekday labels (w) or the dates (d) at height y.
#define VX_STYLE_GROUP(title, y, face, size, anchor, bold, underline, italic, c0, c1, c2, c3, c4,  \
                       kind, back1, back2, image, row, lineWidth, lineColour)                      \
    {IDC_STATIC, "BUTTON", title, kGroup, 7, (y), 236, 104},                                       \
        {IDC_STATIC, "STATIC", "フォント", kLabel, 13, (y) + 14, 30, 8},                           \
        {face, "COMBOBOX", "", kFaceList | WS_GROUP, 45, (y) + 12, 90, 150},                       \
        {IDC_STATIC, "STATIC", "サイズ", kLabel, 140, (y) + 14, 24, 8},                            \
        {IDC_STATIC, "STATIC", "小", kLabel, 164, (y) + 14, 8, 8},                                 \
        {size, "msctls_trackbar32", "", kSlider, 172, (y) + 10, 56, 15},                           \
        {IDC_STATIC, "STATIC", "大", kLabel, 230, (y) + 14, 8, 8},                                 \
        {anchor, "BUTTON", "位置", kPush, 13, (y) + 29, 34, 13},                                   \
        {bold, "BUTTON", "強調", kCheck, 55, (y) + 31, 34, 10},                                    \
        {underline, "BUTTON", "下線", kCheck, 92, (y) + 31, 34, 10},                               \
        {italic, "BUTTON", "斜体", kCheck, 129, (y) + 31, 34, 10},                                 \
        {c0, "BUTTON", "平日", kOwnerButton, 13, (y) + 46, 40, 13},                                \
        {c1, "BUTTON", "土曜", kOwnerButton, 57, (y) + 46, 40, 13},                                \
        {c2, "BUTTON", "日曜", kOwnerButton, 101, (y) + 46, 40, 13},                               \
        {c3, "BUTTON", "祝日", kOwnerButton, 145, (y) + 46, 40, 13},                               \
        {c4, "BUTTON", "休日", kOwnerButton, 189, (y) + 46, 40, 13},                               \
        {IDC_STATIC, "STATIC", "背景色", kLabel, 13, (y) + 66, 30, 8},                             \
        {kind, "COMBOBOX", "", kDropList, 45, (y) + 64, 60, 100},                                  \
        {back1, "BUTTON", "塗り色1", kOwnerButton, 110, (y) + 63, 48, 13},                         \
        {back2, "BUTTON", "塗り色2", kOwnerButton, 162, (y) + 63, 48, 13},                         \
        {image, "BUTTON", "イメージの選択", kPush, 110, (y) + 63, 70, 13},                         \
        {IDC_STATIC, "STATIC", "枠の高さ", kLabel, 13, (y) + 84, 34, 8},                           \
        {row, "msctls_trackbar32", "", kSlider, 47, (y) + 80, 60, 15},                             \
        {IDC_STATIC, "STATIC", "線の太さ", kLabel, 110, (y) + 84, 34, 8},                          \
        {lineWidth, "msctls_trackbar32", "", kSlider, 144, (y) + 80, 50, 15}, {                    \
        lineColour, "BUTTON", "線の色", kOwnerButton, 196, (y) + 82, 40, 13                        \
    }

// Both groups come from one macro, so they differ only in title, ids and top edge. With a height
// of 104, the first spans 7 to 111 and the second 114 to 218, level with the preview's lower end.
// Offsets count from the top edge: the line width slider sits at 7 + 80 = 87 in the first group
// and 114 + 80 = 194 in the second. The image button starts at the same point as the first fill
// colour button and reaches over the second, so it is an alternative to the pair.
const DialogItemTemplate kStyleItems[] = {
    VX_STYLE_GROUP("曜日表示", 7, IDC_STYLE_WEEKDAY_FACE, IDC_STYLE_WEEKDAY_SIZE,
                   IDC_STYLE_WEEKDAY_ANCHOR, IDC_STYLE_WEEKDAY_BOLD, IDC_STYLE_WEEKDAY_UNDERLINE,
                   IDC_STYLE_WEEKDAY_ITALIC, IDC_STYLE_WEEKDAY_COLOUR, IDC_STYLE_WEEKDAY_SATURDAY,
                   IDC_STYLE_WEEKDAY_SUNDAY, IDC_STYLE_WEEKDAY_HOLIDAY, IDC_STYLE_WEEKDAY_DAY_OFF,
                   IDC_STYLE_WEEKDAY_BACK_KIND, IDC_STYLE_WEEKDAY_BACK1, IDC_STYLE_WEEKDAY_BACK2,
                   IDC_STYLE_WEEKDAY_IMAGE, IDC_STYLE_WEEKDAY_ROW, IDC_STYLE_WEEKDAY_LINE_WIDTH,
                   IDC_STYLE_WEEKDAY_LINE_COLOUR),
    VX_STYLE_GROUP("日付表示", 114, IDC_STYLE_DATE_FACE, IDC_STYLE_DATE_SIZE, IDC_STYLE_DATE_ANCHOR,
                   IDC_STYLE_DATE_BOLD, IDC_STYLE_DATE_UNDERLINE, IDC_STYLE_DATE_ITALIC,
                   IDC_STYLE_DATE_COLOUR, IDC_STYLE_DATE_SATURDAY, IDC_STYLE_DATE_SUNDAY,
                   IDC_STYLE_DATE_HOLIDAY, IDC_STYLE_DATE_DAY_OFF, IDC_STYLE_DATE_BACK_KIND,
                   IDC_STYLE_DATE_BACK1, IDC_STYLE_DATE_BACK2, IDC_STYLE_DATE_IMAGE,
                   IDC_STYLE_DATE_ROW, IDC_STYLE_DATE_LINE_WIDTH, IDC_STYLE_DATE_LINE_COLOUR),
    {IDC_CALENDAR_PREVIEW, kPaneClass, "", kPreview, 250, 7, 83, 211},
};

#undef VX_STYLE_GROUP

// Places sample i in a grid of six columns, with 20-unit squares every 21 units. Sample 7 falls in
// column 1 of row 1, at x = 10 + 21 = 31 and y = 144 + 21 = 165. Sample 11 ends at 135 across and
// 185 down, just left of the scroll bar and level with its end. The ids count up from
// IDC_SAMPLE_FIRST, so twelve consecutive values must stay free for them.
#define VX_SAMPLE(i)                                                                               \
    {                                                                                              \
        GradientChooserIds::IDC_SAMPLE_FIRST + (i), "BUTTON", "", BS_OWNERDRAW | WS_VISIBLE,       \
            10 + ((i) % 6) * 21, 144 + ((i) / 6) * 21, 20, 20                                      \
    }

// The kinds on top, the settings of the kind below them, the preview and the transparency at
// the right.
const DialogItemTemplate kPaintItems[] = {
    {IDC_PAINT_COLOUR, "BUTTON", "色指定", kRadio | WS_GROUP | WS_TABSTOP, 7, 7, 40, 10},
    {IDC_PAINT_PICTURE, "BUTTON", "イメージ", kRadio, 50, 7, 40, 10},
    {IDC_PAINT_TRANSPARENT, "BUTTON", "透明", kRadio, 93, 7, 30, 10},
    {IDC_PAINT_GRADIENT, "BUTTON", "グラデーション", kRadio, 7, 19, 60, 10},
    {IDC_PAINT_PATTERN, "BUTTON", "パターン", kRadio, 70, 19, 40, 10},

    {IDC_PAINT_COLOUR1_LABEL, "STATIC", "面色(&C)   ", kLabel, 7, 37, 50, 8},
    {IDC_PAINT_COLOUR1, "BUTTON", "", kOwnerButton | WS_GROUP, 60, 35, 40, 13},
    {IDC_PAINT_COLOUR2_LABEL, "STATIC", "パターン色(&P)", kLabel, 7, 54, 50, 8},
    {IDC_PAINT_COLOUR2, "BUTTON", "", kOwnerButton, 60, 52, 40, 13},
    {IDC_PAINT_HATCH_LABEL, "STATIC", "パターンタイプ(&T)", kLabel, 7, 71, 60, 8},
    {IDC_PAINT_HATCH, "COMBOBOX", "", kDropList | CBS_OWNERDRAWFIXED, 70, 69, 60, 100},

    {GradientChooserIds::IDC_STYLE_LABEL, "STATIC", "スタイル", kLabel, 7, 68, 40, 8},
    {GradientChooserIds::IDC_STYLE_GRID, kPaneClass, "", kPreview, 7, 78, 124, 50},
    {GradientChooserIds::IDC_STYLE_SCROLL, "SCROLLBAR", "", SBS_VERT | WS_VISIBLE, 131, 78, 9, 50},
    {IDC_PAINT_DETAILS, "BUTTON", "詳細設定", kPush, 145, 78, 40, 14},
    {GradientChooserIds::IDC_SAMPLE_LABEL, "STATIC", "カラーサンプル", kLabel, 7, 132, 60, 8},
    {GradientChooserIds::IDC_SAMPLE_FRAME_TOP, "STATIC", "", SS_ETCHEDHORZ | WS_VISIBLE, 7, 141,
     133, 1},
    VX_SAMPLE(0),
    VX_SAMPLE(1),
    VX_SAMPLE(2),
    VX_SAMPLE(3),
    VX_SAMPLE(4),
    VX_SAMPLE(5),
    VX_SAMPLE(6),
    VX_SAMPLE(7),
    VX_SAMPLE(8),
    VX_SAMPLE(9),
    VX_SAMPLE(10),
    VX_SAMPLE(11),
    {GradientChooserIds::IDC_SAMPLE_SCROLL, "SCROLLBAR", "", SBS_VERT | WS_VISIBLE, 137, 144, 9,
     41},
    {GradientChooserIds::IDC_SAMPLE_FRAME_BOTTOM, "STATIC", "", SS_ETCHEDHORZ | WS_VISIBLE, 7, 188,
     133, 1},
    {GradientChooserIds::IDC_REPEAT_LABEL, "STATIC", "繰り返し回数", kLabel, 7, 196, 50, 8},
    {GradientChooserIds::IDC_REPEAT_EDIT, "EDIT", "", kEdit, 60, 194, 24, 12},
    {GradientChooserIds::IDC_REPEAT_SPIN, "msctls_updown32", "", kSpin, 84, 194, 10, 12},

    {IDC_PAINT_CHOOSE_PICTURE, "BUTTON", "イメージの選択", kPush, 7, 35, 70, 14},
    {IDC_PAINT_FIT_GROUP, "BUTTON", "貼り付けタイプ", kGroup, 7, 55, 120, 62},
    {IDC_PAINT_FIT_HEIGHT, "BUTTON", "縦フィット", kRadio | WS_GROUP | WS_TABSTOP, 13, 67, 100, 10},
    {IDC_PAINT_FIT_WIDTH, "BUTTON", "横フィット", kRadio, 13, 79, 100, 10},
    {IDC_PAINT_FIT_STRETCH, "BUTTON", "ジャストフィット", kRadio, 13, 91, 100, 10},
    {IDC_PAINT_FIT_BOTH, "BUTTON", "縦横フィット", kRadio, 13, 103, 100, 10},

    {IDC_CALENDAR_PREVIEW, kPaneClass, "", kPreview, 190, 7, 143, 150},
    {IDC_PAINT_TRANSPARENCY_LABEL, "STATIC", "透過", kLabel, 190, 166, 24, 8},
    {IDC_PAINT_TRANSPARENCY_NONE, "STATIC", "無し", kLabel, 214, 166, 18, 8},
    {IDC_PAINT_TRANSPARENCY, "msctls_trackbar32", "", kSlider, 232, 162, 80, 15},
    {IDC_PAINT_TRANSPARENCY_MAX, "STATIC", "最大", kLabel, 314, 166, 18, 8},
};

#undef VX_SAMPLE

// One row of the display page: the show check, the face, the colour and the vertical switch.
#define VX_OPTION_ROW(y, show, text, face, colour, colourText, vertical)                           \
    {show, "BUTTON", text, kCheck, 13, (y), 80, 10},                                               \
        {face, "COMBOBOX", "", kFaceList, 95, (y)-2, 70, 150},                                     \
        {colour, "BUTTON", colourText, kOwnerButton, 168, (y)-2, 44, 13}, {                        \
        vertical, "BUTTON", "縦書", kPushCheck, 215, (y)-2, 22, 13                                 \
    }

// The rows stand 15 units apart, and the number added to the face id is the row's index: row 3 is
// at 20 + 3 * 15 = 65 and uses IDC_OPTION_FACE_FIRST + 3. The position buttons further down use
// the same order from IDC_OPTION_ITEM_FIRST, so a row moved here must be moved there too. The
// colour ids follow the index for rows 0 to 5, while the moon row has a separate id. The kanji
// check has no WS_VISIBLE and so starts hidden; its place overlaps the frame of the position
// group.
const DialogItemTemplate kOptionItems[] = {
    {IDC_STATIC, "BUTTON", "表示項目", kGroup, 7, 7, 236, 120},
    VX_OPTION_ROW(20, IDC_OPTION_SHOW_HOLIDAY, "祝祭日名を表示", IDC_OPTION_FACE_FIRST + 0,
                  IDC_OPTION_COLOUR_FIRST + 0, "祝祭日", IDC_OPTION_VERTICAL_HOLIDAY),
    VX_OPTION_ROW(35, IDC_OPTION_SHOW_OLD, "旧暦を表示", IDC_OPTION_FACE_FIRST + 1,
                  IDC_OPTION_COLOUR_FIRST + 1, "旧暦", IDC_OPTION_VERTICAL_OLD),
    VX_OPTION_ROW(50, IDC_OPTION_SHOW_ROKUYO, "六曜を表示", IDC_OPTION_FACE_FIRST + 2,
                  IDC_OPTION_COLOUR_FIRST + 2, "六曜", IDC_OPTION_VERTICAL_ROKUYO),
    VX_OPTION_ROW(65, IDC_OPTION_SHOW_SOLAR, "二十四節気を表示", IDC_OPTION_FACE_FIRST + 3,
                  IDC_OPTION_COLOUR_FIRST + 3, "二十四節気", IDC_OPTION_VERTICAL_SOLAR),
    VX_OPTION_ROW(80, IDC_OPTION_SHOW_ZASSETSU, "雑節を表示", IDC_OPTION_FACE_FIRST + 4,
                  IDC_OPTION_COLOUR_FIRST + 4, "雑節", IDC_OPTION_VERTICAL_ZASSETSU),
    VX_OPTION_ROW(95, IDC_OPTION_SHOW_SCHEDULE, "予定を表示", IDC_OPTION_FACE_FIRST + 5,
                  IDC_OPTION_COLOUR_FIRST + 5, "予定", IDC_OPTION_VERTICAL_SCHEDULE),
    VX_OPTION_ROW(110, IDC_OPTION_SHOW_MOON, "月齢を表示", IDC_OPTION_FACE_FIRST + 6,
                  IDC_OPTION_MOON_COLOUR, "月齢", IDC_OPTION_VERTICAL_MOON),
    {IDC_OPTION_MOON_IMAGE, "BUTTON", "月齢のイメージを表示", kCheck, 13, 131, 110, 10},
    {IDC_OPTION_AUTO_LAYOUT, "BUTTON", "自動レイアウトを行う", kCheck, 125, 131, 110, 10},
    {IDC_OPTION_KANJI, "BUTTON", "縦書き時、漢数字で表示する", BS_AUTOCHECKBOX | WS_TABSTOP, 13,
     143, 150, 10},

    {IDC_OPTION_POSITION_GROUP, "BUTTON", "位置", kGroup, 7, 145, 236, 30},
    {IDC_OPTION_ITEM_FIRST + 0, "BUTTON", "祝", kPushLike | WS_GROUP | WS_TABSTOP, 13, 157, 30, 13},
    {IDC_OPTION_ITEM_FIRST + 1, "BUTTON", "旧", kPushLike, 46, 157, 30, 13},
    {IDC_OPTION_ITEM_FIRST + 2, "BUTTON", "六", kPushLike, 79, 157, 30, 13},
    {IDC_OPTION_ITEM_FIRST + 3, "BUTTON", "節", kPushLike, 112, 157, 30, 13},
    {IDC_OPTION_ITEM_FIRST + 4, "BUTTON", "雑", kPushLike, 145, 157, 30, 13},
    {IDC_OPTION_ITEM_FIRST + 5, "BUTTON", "予", kPushLike, 178, 157, 30, 13},
    {IDC_OPTION_ITEM_FIRST + 6, "BUTTON", "月", kPushLike, 211, 157, 28, 13},
    {IDC_OPTION_ALIGN_GROUP, "BUTTON", "祝祭日名の配置", kGroup, 7, 178, 236, 40},
    {IDC_OPTION_ALIGN_LEFT, "BUTTON", "左寄せ", kRadio | WS_GROUP | WS_TABSTOP, 13, 190, 50, 10},
    {IDC_OPTION_ALIGN_CENTRE, "BUTTON", "中央あわせ", kRadio, 66, 190, 56, 10},
    {IDC_OPTION_ALIGN_RIGHT, "BUTTON", "右寄せ", kRadio, 125, 190, 50, 10},
    {IDC_OPTION_ALIGN_JUSTIFY, "BUTTON", "均等", kRadio, 178, 190, 50, 10},
    {IDC_OPTION_AUTO_SIZE, "BUTTON", "文字サイズ自動調整", kCheck | WS_GROUP, 13, 203, 110, 10},

    {IDC_CALENDAR_PREVIEW, kPaneClass, "", kPreview, 250, 7, 83, 211},
};

#undef VX_OPTION_ROW

// WS_CHILD makes a page live inside a parent window instead of standing alone. WS_VISIBLE is left
// out, so creating a page does not in itself show it.
constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION;

// All pages are 340 by 225 units, so they fit the same frame and switching between them needs no
// resizing. The controls end at 333 across and 220 down at the latest, not counting dropped lists;
// keep new ones within the page size or they are cut off.
const DialogTemplate kPages[] = {
    {IDD_CALENDAR_FORMAT, kPageStyle, "書式", kFont, 9, 0, 0, 340, 225, kFormatItems},
    {IDD_CALENDAR_STYLE, kPageStyle, "文字", kFont, 9, 0, 0, 340, 225, kStyleItems},
    {IDD_CALENDAR_PAINT, kPageStyle, "カレンダー背景", kFont, 9, 0, 0, 340, 225, kPaintItems},
    {IDD_CALENDAR_OPTION, kPageStyle, "表示", kFont, 9, 0, 0, 340, 225, kOptionItems},
};

// The two ways a five-week calendar shares its last row's cells between two dates: the cell cut
// across, or cut corner to corner.
#define VX_SPLIT_CELL(divider, first, second)                                                      \
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20' viewBox='0 0 20 20'>"          \
    "<rect x='0.5' y='0.5' width='19' height='19' fill='white' stroke='#404040'/>"                 \
    "<path d='" divider "' stroke='black' stroke-width='1.2'/>"                                    \
    "<g font-family='sans-serif' font-size='7.5' fill='black'>" first second "</g></svg>"

// The ids are the numbers in the "#7804" and "#7797" texts of the format page's picture controls,
// so the two places must change together. The dates 23 and 30 are a week apart and thus share a
// weekday column, which is why they can share a cell. The closing 20, 20 repeats the width and
// height written in the SVG. The macro joins its arguments to the markup as adjacent literals, so
// they must be string literals.
const BitmapResource kSplitPictures[] = {
    {7804,
     VX_SPLIT_CELL("M2 10H18", "<text x='5.5' y='8.2'>23</text>",
                   "<text x='5.5' y='17.5'>30</text>"),
     20, 20},
    {7797,
     VX_SPLIT_CELL("M1 19L19 1", "<text x='1.8' y='8.5'>23</text>",
                   "<text x='9.8' y='17.8'>30</text>"),
     20, 20},
};

#undef VX_SPLIT_CELL

// Nothing here reads this object; it exists for what its constructor does with the function's
// address. It stands below the tables because objects in one source file are initialised from top
// to bottom, so the tables are ready even if the function is called at once.
const DialogTemplateFile kTemplateFile({&RegisterCalendarSheetTemplates});

} // namespace

// Keeps no record of earlier calls: each call passes every page and picture on again.
void RegisterCalendarSheetTemplates() {
    for (const DialogTemplate& page : kPages) {
        // The reference is to an element of a static table, so it stays valid as long as the
        // program runs.
        RegisterDialogTemplate(page);
    }
    // The format page refers to these pictures only by number, so the order of the two loops does
    // not matter, as long as both are done before that page is made.
    for (const BitmapResource& picture : kSplitPictures) {
        RegisterBitmapResource(picture);
    }
}
