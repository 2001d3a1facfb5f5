/*
 * Holds, as constant data, the layout of a page on which a running number's format, start value,
 * step and text style are set, and hands it to the dialog registry. The control table feeds the
 * template, the template feeds the register function, and that function's address goes to a
 * file-scope object. Positions and sizes are dialog units, so they scale with the template's font.
 */
#include "resources/NumberingPageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// Each label stands just before its field: in a Win32 dialog a label's & key moves the focus to
// the next control that can take it. The font list and the colour button are owner-drawn, so the
// page has to paint them. The rows at the end are fixed sample text: with 0#### a start of 10
// shows as 0010, four digits for the four # signs, the leading 0 asking for zero padding.
const DialogItemTemplate kItems[] = {
    {IDC_STATIC, "STATIC", "属性(&K)", kLabel, 7, 9, 40, 8},
    {IDC_NUMBERING_KIND, "COMBOBOX", "", kDropList, 50, 7, 110, 120},
    {IDC_STATIC, "STATIC", "書式(&T)", kLabel, 7, 27, 40, 8},
    {IDC_NUMBERING_FORMAT, "EDIT", "", kEdit, 50, 25, 110, 13},
    {IDC_STATIC, "STATIC", "初期値(&V)", kLabel, 7, 44, 40, 8},
    {IDC_NUMBERING_START, "EDIT", "", kEdit, 50, 42, 110, 13},
    {IDC_STATIC, "STATIC", "増分(&I)", kLabel, 7, 61, 40, 8},
    {IDC_NUMBERING_STEP, "EDIT", "", kEdit, 50, 59, 110, 13},
    {IDC_NUMBERING_STYLE_GROUP, "BUTTON", "文字ｽﾀｲﾙ", BS_GROUPBOX | WS_VISIBLE, 7, 78, 253, 66},
    {IDC_STATIC, "STATIC", "ﾌｫﾝﾄ(&F)", kLabel, 14, 92, 34, 8},
    {IDC_NUMBERING_FONT, "COMBOBOX", "", kDropList | CBS_OWNERDRAWFIXED, 50, 90, 120, 120},
    {IDC_STATIC, "STATIC", "ｻｲｽﾞ(&S)", kLabel, 178, 92, 28, 8},
    {IDC_NUMBERING_SIZE, "COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 208,
     90, 45, 120},
    {IDC_STATIC, "STATIC", "文字配置(&P)", kLabel, 14, 110, 34, 8},
    {IDC_NUMBERING_PLACEMENT, "COMBOBOX", "", kDropList, 50, 108, 70, 80},
    {IDC_NUMBERING_COLOUR, "BUTTON", "色付ボタン", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 130, 107,
     40, 14},
    {IDC_NUMBERING_BOLD, "BUTTON", "太字(&B)", kCheck, 14, 127, 50, 10},
    {IDC_NUMBERING_ITALIC, "BUTTON", "斜体(&N)", kCheck, 70, 127, 50, 10},
    {IDC_NUMBERING_UNDERLINE, "BUTTON", "下線(&U)", kCheck, 126, 127, 50, 10},
    {IDC_STATIC, "STATIC", "書式文字では、表示させる数を「#」で表します。", kLabel, 7, 152, 253, 8},
    {IDC_STATIC, "STATIC", "例) ", kLabel, 7, 166, 16, 8},
    {IDC_STATIC, "STATIC", "書式", kLabel, 26, 166, 50, 8},
    {IDC_STATIC, "STATIC", "初期値", kLabel, 90, 166, 40, 8},
    {IDC_STATIC, "STATIC", "結果", kLabel, 140, 166, 50, 8},
    {IDC_STATIC, "STATIC", "0####", kLabel, 26, 177, 50, 8},
    {IDC_STATIC, "STATIC", "10", kLabel, 90, 177, 40, 8},
    {IDC_STATIC, "STATIC", "0010", kLabel, 140, 177, 50, 8},
    {IDC_STATIC, "STATIC", "#,###YEN", kLabel, 26, 187, 50, 8},
    {IDC_STATIC, "STATIC", "1000", kLabel, 90, 187, 40, 8},
    {IDC_STATIC, "STATIC", "1,000YEN", kLabel, 140, 187, 50, 8},
    {IDC_STATIC, "STATIC", "LABEL#", kLabel, 26, 197, 50, 8},
    {IDC_STATIC, "STATIC", "55", kLabel, 90, 197, 40, 8},
    {IDC_STATIC, "STATIC", "LABEL55", kLabel, 140, 197, 50, 8},
};

// WS_CHILD means a parent window has to host the page. The width of 267 is the 253 units of the
// group box plus 7 on either side.
const DialogTemplate kDialog = {IDD_NUMBERING_PAGE,
                                WS_CHILD | WS_CAPTION,
                                "設定",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                267,
                                210,
                                kItems};

// Declared after kDialog, so within this file the template is initialised before this object's
// constructor runs.
const DialogTemplateFile kTemplateFile({&RegisterNumberingPageTemplate});

} // namespace

void RegisterNumberingPageTemplate() {
    RegisterDialogTemplate(kDialog);
}
