/*
 * Builds the resources of the object list bar in memory and hands them to the resource tables.
 * StripSvg joins the glyphs into one SVG drawing, and RegisterObjectListResources registers that
 * drawing as a bitmap along with the dialog template and the menu. Nothing here calls that
 * function directly; kTemplateFile passes on its address.
 */
#include "app/ObjectListResources.h"

#include "app/ObjectListKinds.h"
#include "app/PartsDlgBar.h"
#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/WindowStyles.h"

#include <string>

namespace {

// One glyph per kind on a 16 × 16 grid, in kind order.
const char* const kGlyphs[kObjectListKindCount] = {
    // 0 unknown
    "<circle cx='8' cy='8' r='6.5' fill='white' stroke='#707070'/><path d='M6 6.5a2 2 0 1 1 "
    "2.8 1.8c-.6.3-.8.7-.8 1.4M8 11.5v1' fill='none' stroke='#707070' stroke-width='1.4'/>",
    // 1 line
    "<path d='M2 14L14 2' stroke='#1F4E8C' stroke-width='2'/>",
    // 2 rectangle
    "<rect x='2.5' y='3.5' width='11' height='9' fill='#BFD7F5' stroke='#1F4E8C'/>",
    // 3 polygon
    "<path d='M8 2l6 4.5-2.3 7H4.3L2 6.5z' fill='#BFD7F5' stroke='#1F4E8C'/>",
    // 4 ellipse
    "<ellipse cx='8' cy='8' rx='6' ry='5' fill='#BFD7F5' stroke='#1F4E8C'/>",
    // 5 fan
    "<path d='M3 13V3a10 10 0 0 1 10 10z' fill='#BFD7F5' stroke='#1F4E8C'/>",
    // 6 polyline
    "<path d='M2 13l4-8 4 6 4-8' fill='none' stroke='#1F4E8C' stroke-width='1.6'/>",
    // 7 figure part
    "<path d='M8 1.5l1.9 4.1 4.5.5-3.3 3 .9 4.4L8 11.3l-4 2.2.9-4.4-3.3-3 4.5-.5z' "
    "fill='#F5D76E' stroke='#A07800'/>",
    // 8 text
    "<path d='M3 14L8 2l5 12M5 10h6' fill='none' stroke='#1F4E8C' stroke-width='2'/>",
    // 9 image
    "<rect x='1.5' y='2.5' width='13' height='11' fill='white' stroke='#1F4E8C'/><path "
    "d='M2 13l4-5 3 3 2-2 3 4z' fill='#3C8C3C'/><circle cx='11' cy='5.5' r='1.3' fill='#D2691E'/>",
    // 10 picture of a file
    "<path d='M3.5 1.5h6l3 3v10h-9z' fill='white' stroke='#1F4E8C'/>",
    // 11 calendar page
    "<rect x='2.5' y='3.5' width='11' height='10' fill='white' stroke='#B03030'/>",
    // 12 calendar
    "<rect x='2.5' y='3.5' width='11' height='10' fill='white' stroke='#1F4E8C'/><rect "
    "x='2.5' y='3.5' width='11' height='3' fill='#B03030'/><path d='M4 9h2M7 9h2M10 9h2M4 "
    "11.5h2M7 11.5h2' stroke='#1F4E8C'/>",
    // 13 calendar part
    "<rect x='2.5' y='3.5' width='11' height='10' fill='white' stroke='#1F4E8C'/>",
    // 14 group
    "<rect x='1.5' y='1.5' width='8' height='7' fill='#BFD7F5' stroke='#1F4E8C'/><rect "
    "x='6.5' y='7.5' width='8' height='7' fill='#F5D76E' stroke='#A07800'/>",
    // 15 background
    "<rect x='1.5' y='1.5' width='13' height='13' fill='#D8E8D0' stroke='#3C8C3C'/><path "
    "d='M2 8l6-6M2 14L14 2M8 14l6-6' stroke='#3C8C3C'/>",
    // 16 QR code
    "<path d='M1 1h6v6H1zM9 1h6v6H9zM1 9h6v6H1z' fill='#202020'/><path d='M2.5 2.5h3v3h-3zM10.5 "
    "2.5h3v3h-3zM2.5 10.5h3v3h-3z' fill='white'/><path d='M9 9h2v2H9zM13 9h2v2h-2zM11 11h2v2h-2z"
    "M9 13h2v2H9zM13 13h2v2h-2z' fill='#202020'/>",
    // 17 ruled table
    "<rect x='1.5' y='2.5' width='13' height='11' fill='white' stroke='#1F4E8C'/><path "
    "d='M1.5 6.5h13M1.5 10h13M6 2.5v11M10.5 2.5v11' stroke='#1F4E8C'/>",
    // 18 barcode
    "<path d='M2.5 2v12M4.5 2v12M6 2v12M8.5 2v12M10.5 2v12M12 2v12M13.5 2v12' stroke='#202020'/>",
    // 19 numbering
    "<path d='M6.5 2L5 14M11.5 2L10 14M2.5 6h12M2 10.5h12' stroke='#1F4E8C' stroke-width='1.5'/>",
    // 20 picture frame
    "<rect x='1.5' y='1.5' width='13' height='13' fill='#D2691E' stroke='#7A3A0A'/><rect "
    "x='4.5' y='4.5' width='7' height='7' fill='white' stroke='#7A3A0A'/>",
};

// Builds the drawing on the first call and keeps it in a static for the rest of the run. The
// bitmap record holds a bare pointer into this string, so the string has to outlive the call that
// registers it.
const std::string& StripSvg() {
    static const std::string svg = [] {
        // With 21 kinds the strip is 16 * 21 = 336 wide, the same product the bitmap record states
        // as its width.
        std::string s = "<svg xmlns='http://www.w3.org/2000/svg' width='" +
                        std::to_string(16 * kObjectListKindCount) + "' height='16'>";
        // A glyph's index is its icon number. Raising kObjectListKindCount without adding a glyph
        // leaves a null pointer at the end of kGlyphs, and appending that to a string is
        // undefined.
        for (int i = 0; i < kObjectListKindCount; ++i) {
            // Glyphs are drawn in their own 0 to 16 coordinates, and the group moves them to their
            // cell: glyph 8 starts at x = 128.
            s +=
                "<g transform='translate(" + std::to_string(16 * i) + " 0)'>" + kGlyphs[i] + "</g>";
        }
        return s + "</svg>";
    }();
    return svg;
}

// The menu of a right click on an entry.
const MenuResource kMenu[] = {
    {MF_POPUP, 0, "オブジェクト"},
    {MF_STRING, 57635, "切り取り(&T)"},
    {MF_STRING, 57634, "コピー(&C)"},
    {MF_STRING, 32876, "削除(&D)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32871, "プロパティ..."},
    {MFR_END, 0, nullptr},
};

// The list itself is made by the bar, with the id the template would reserve for it.
const DialogTemplate kTemplate = {
    CPartsDlgBar::kTemplateId, WS_CHILD, nullptr, "ＭＳ Ｐゴシック", 9, 0, 0, 90, 200, {}};

const DialogTemplateFile kTemplateFile({&RegisterObjectListResources});

} // namespace

void RegisterObjectListResources() {
    // A static, so the record stays in place after the function returns and a later call passes
    // the same object again. Its width and height must agree with the drawing StripSvg makes.
    static const BitmapResource strip{IDB_OBJECT_LIST_ICONS, StripSvg().c_str(),
                                      16 * kObjectListKindCount, 16};
    RegisterDialogTemplate(kTemplate);
    RegisterBitmapResource(strip);
    // The MFR_END row closes the item list, so a new menu item belongs above it.
    RegisterMenuResource(CPartsDlgBar::kMenuId, kMenu);
}
