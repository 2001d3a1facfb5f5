/*
 * Lays out a page with three radios for the kind of deformation, a framed area for the patterns,
 * an amount slider and a text preview, then registers it. The pattern label carries WS_GROUP to
 * end the radio set above it, and the automatic arch box lacks WS_VISIBLE, so it stays hidden
 * until page code shows it.
 */
#include "resources/FontHenkeiPageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"
#include "resources/FontInputPageTemplate.h"

namespace {

using namespace dialog_styles;

// The kinds read as one radio group in this order: none, per character, block.
const DialogItemTemplate kItems[] = {
    {IDC_STATIC, "STATIC", "変形の種類", kLabel, 7, 7, 60, 8},
    {IDC_HENKEI_NONE, "BUTTON", "なし", kRadio | WS_GROUP | WS_TABSTOP, 12, 18, 36, 10},
    {IDC_HENKEI_CHARACTER, "BUTTON", "文字", kRadio, 52, 18, 36, 10},
    {IDC_HENKEI_BLOCK, "BUTTON", "ブロック", kRadio, 92, 18, 50, 10},
    {IDC_STATIC, "STATIC", "変形パターン", kLabel | WS_GROUP, 7, 31, 80, 8},
    {IDC_HENKEI_GRID, "STATIC", "", SS_BLACKFRAME | WS_VISIBLE, 7, 41, 150, 100},
    {IDC_STATIC, "STATIC", "変形量", kLabel, 7, 158, 30, 8},
    {IDC_STATIC, "STATIC", "小", kLabel, 40, 158, 10, 8},
    {IDC_HENKEI_AMOUNT, "msctls_trackbar32", "",
     TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP | WS_VISIBLE, 50, 155, 92, 15},
    {IDC_STATIC, "STATIC", "大", kLabel, 145, 158, 10, 8},
    {IDC_FONT_PREVIEW, "VxTextPreview", "", WS_VISIBLE, 164, 7, 150, 118},
    {IDC_FONT_ACTUAL_SIZE, "BUTTON", "等倍で表示する", kCheck, 164, 131, 100, 10},
    {IDC_FONT_AUTO_ARCH, "BUTTON", "自動アーチにする", BS_AUTOCHECKBOX | WS_TABSTOP, 164, 147, 80,
     10},
};

// The width follows from the right column: 164 + 150 = 314, plus a margin of 7, gives 321.
// Widening the preview means widening the page.
const DialogTemplate kPage = {IDD_FONT_HENKEI_PAGE,
                              WS_CHILD | WS_CAPTION,
                              " 変形 ",
                              "ＭＳ Ｐゴシック",
                              9,
                              0,
                              0,
                              321,
                              176,
                              kItems};

// Taking the function's address here is enough, as the header declares it and the definition can
// follow.
const DialogTemplateFile kTemplateFile({&RegisterFontHenkeiPageTemplate});

} // namespace

void RegisterFontHenkeiPageTemplate() {
    RegisterDialogTemplate(kPage);
}
