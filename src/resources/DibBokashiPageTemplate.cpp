/*
 * Builds the layout of dialog 824 and passes it to RegisterDialogTemplate. Items() joins three
 * runs of controls: the check that turns the pattern on, a computed grid of owner-drawn buttons
 * and a fixed table for the rest. The register function keeps the result in statics made on its
 * first call, so later calls pass the same objects. A DialogTemplateFile object receives that
 * function when the file's statics are built.
 */
#include "resources/DibBokashiPageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

#include <array>
#include <string>
#include <vector>

namespace {

using namespace dialog_styles;

// UDS_AUTOBUDDY takes the control created just before the up-down as its buddy, so each spin entry
// must directly follow its edit.
constexpr DWORD kSpin =
    UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;
constexpr DWORD kSlider = TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kPattern = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;
constexpr int kPatterns = 30;
constexpr int kColumns = 6;
constexpr short kGridLeft = 7;
constexpr short kGridTop = 21;
constexpr short kButtonWidth = 24;
constexpr short kButtonHeight = 20;
// The button width of 24 plus a gap of 2; the row step is likewise the height of 20 plus 2.
constexpr short kButtonStep = 26;
constexpr short kRowStep = 22;

// The pattern buttons' captions, "P1" to "P30"; they stay for the templates' lifetime.
const std::array<std::string, kPatterns>& PatternCaptions() {
    // The items take c_str() pointers from this array, so its strings must not change or move
    // afterwards. Being built on first use, it does not depend on the order in which the statics
    // of different files start.
    static const std::array<std::string, kPatterns> captions = [] {
        std::array<std::string, kPatterns> c;
        for (int n = 0; n < kPatterns; ++n) {
            c[n] = "P" + std::to_string(n + 1);
        }
        return c;
    }();
    return captions;
}

std::vector<DialogItemTemplate> Items() {
    std::vector<DialogItemTemplate> items = {
        {IDC_BOKASHI_ON, "BUTTON", "パターンでぼかす(&B)", kCheck, 7, 7, 120, 10},
    };
    for (int n = 0; n < kPatterns; ++n) {
        // Button 8 falls in column 2 of row 1, at x = 7 + 26 * 2 = 59 and y = 21 + 22 * 1 = 43.
        // The last row ends at y = 129, just above the invert check at 134.
        const auto x = static_cast<short>(kGridLeft + kButtonStep * (n % kColumns));
        const auto y = static_cast<short>(kGridTop + kRowStep * (n / kColumns));
        items.push_back({BokashiButtonId(n), "BUTTON", PatternCaptions()[n].c_str(), kPattern, x, y,
                         kButtonWidth, kButtonHeight});
    }
    // The "0～99" in the unit labels is only text. A template cannot carry the range of a trackbar
    // or up-down, so code has to set the limits to match.
    const DialogItemTemplate rest[] = {
        {IDC_BOKASHI_INVERT, "BUTTON", "ぼかしパターンを反転する(&I)", kCheck, 7, 134, 150, 10},
        {IDC_BOKASHI_PREVIEW, "VxDibArea", "", WS_VISIBLE, 170, 7, 153, 137},
        {IDC_BOKASHI_GROUP, "BUTTON", "ぼかし量調整", kGroup, 7, 148, 252, 44},
        {IDC_BOKASHI_VISIBLE_LABEL, "STATIC", "開始位置(&S)", kLabel, 14, 162, 44, 8},
        {IDC_BOKASHI_VISIBLE_SLIDER, "msctls_trackbar32", "", kSlider, 60, 158, 112, 16},
        {IDC_BOKASHI_VISIBLE_EDIT, "EDIT", "", kEdit, 176, 160, 28, 12},
        {IDC_BOKASHI_VISIBLE_SPIN, "msctls_updown32", "", kSpin, 204, 160, 10, 12},
        {IDC_BOKASHI_VISIBLE_UNIT, "STATIC", "% (0～99)", kLabel, 216, 162, 40, 8},
        {IDC_BOKASHI_FADE_LABEL, "STATIC", "透過位置(&T)", kLabel, 14, 178, 44, 8},
        {IDC_BOKASHI_FADE_SLIDER, "msctls_trackbar32", "", kSlider, 60, 174, 112, 16},
        {IDC_BOKASHI_FADE_EDIT, "EDIT", "", kEdit, 176, 176, 28, 12},
        {IDC_BOKASHI_FADE_SPIN, "msctls_updown32", "", kSpin, 204, 176, 10, 12},
        {IDC_BOKASHI_FADE_UNIT, "STATIC", "% (0～99)", kLabel, 216, 178, 40, 8},
        {IDC_BOKASHI_RESET, "BUTTON", "リセット(&R)", kPush, 266, 176, 57, 14},
    };
    items.insert(items.end(), std::begin(rest), std::end(rest));
    return items;
}

const DialogTemplateFile kTemplateFile({&RegisterDibBokashiPageTemplate});

} // namespace

void RegisterDibBokashiPageTemplate() {
    // This must stay above dialog, which is built from it.
    static const std::vector<DialogItemTemplate> items = Items();
    static const DialogTemplate dialog = {IDD_DIB_BOKASHI,
                                          WS_CHILD | WS_CAPTION,
                                          "パターンぼかし",
                                          "ＭＳ Ｐゴシック",
                                          9,
                                          0,
                                          0,
                                          330,
                                          198,
                                          items};
    RegisterDialogTemplate(dialog);
}
