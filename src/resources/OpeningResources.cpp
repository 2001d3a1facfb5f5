/*
 * Composes SVG text for a backdrop, a framed copy of it and three buttons in four looks each, and
 * registers the results as bitmaps. The backdrop strings are built during static initialisation,
 * the button faces on the first call of FacePictures. The bitmap records hold pointers into these
 * strings, so the register function must not run before this file's constants are constructed.
 */
#include "resources/OpeningResources.h"

#include "platform/ui/ResourceTables.h"
#include "resources/ShellIds.h"
#include "resources/SvgText.h"

#include <array>
#include <string>

namespace {

// FaceSvg spells out the same 130 and 110 inside its markup, so a change of size has to be made in
// both places.
constexpr int kFaceWidth = 130;
constexpr int kFaceHeight = 110;

// The backdrop the buttons stand on, with the program's name above them.
const char kBackdropBody[] =
    "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'>"
    "<stop offset='0' stop-color='#1F4E8C'/><stop offset='1' stop-color='#6FA0D8'/>"
    "</linearGradient></defs>"
    "<rect width='430' height='236' fill='url(#g)'/>"
    "<rect x='14' y='18' width='54' height='70' fill='white' stroke='#D2691E' stroke-width='3' "
    "transform='rotate(-8 41 53)'/>"
    "<rect x='30' y='26' width='54' height='70' fill='white' stroke='#1F4E8C' stroke-width='3'/>"
    "<path d='M38 40h38M38 50h38M38 60h26' stroke='#D2691E' stroke-width='3'/>"
    "<text x='104' y='66' font-family='sans-serif' font-size='40' font-weight='bold' "
    "fill='white'>Vexarin</text>"
    "<rect x='104' y='78' width='300' height='3' fill='#D2691E'/>";

// The body has no svg element of its own, so it can be wrapped here at 430 × 236 and again, one
// pixel further in, for the frame.
const std::string kBackground = std::string("<svg xmlns='http://www.w3.org/2000/svg' "
                                            "width='430' height='236' viewBox='0 0 430 236'>") +
                                kBackdropBody + "</svg>";
// The frame's face: the backdrop inside a black line a pixel wide.
const std::string kFrame =
    std::string("<svg xmlns='http://www.w3.org/2000/svg' width='432' height='238' "
                "viewBox='0 0 432 238'><rect width='432' height='238' fill='black'/>"
                "<svg x='1' y='1' width='430' height='236'>") +
    kBackdropBody + "</svg></svg>";

struct Face {
    // The stem of the picture names; a letter for the look is added, as in OPEN_NEW + D =
    // OPEN_NEWD.
    const char* caption;
    // %M and %A stand for the two colours, which FaceSvg fills in according to the look.
    const char* glyph; // on a 48 × 48 grid
    // Goes into the markup unescaped, so an & or < would have to be written as an entity.
    const char* label;
};

const Face kFaces[] = {
    {"OPEN_NEW",
     "<path d='M10 4h20l10 10v30H10z' fill='white' stroke='%M' stroke-width='2.5'/>"
     "<path d='M30 4v10h10' fill='none' stroke='%M' stroke-width='2.5'/>"
     "<path d='M25 22v16M17 30h16' stroke='%A' stroke-width='4'/>",
     "新規作成"},
    {"OPEN_FILE",
     "<path d='M4 12h14l4 5h22v25H4z' fill='%A' stroke='%M' stroke-width='2.5'/>"
     "<path d='M4 42l6-18h36l-6 18z' fill='white' stroke='%M' stroke-width='2.5'/>",
     "開く"},
    {"OPEN_EXIT",
     "<path d='M8 4h24v40H8z' fill='white' stroke='%M' stroke-width='2.5'/>"
     "<path d='M24 24h20M36 16l8 8-8 8' fill='none' stroke='%A' stroke-width='4'/>",
     "終了"},
};

enum class Look { Up, Down, Focused, Disabled };

// Paints from back to front: grey face, bevel, focus frame, glyph, label. Down swaps the bevel's
// colours and shifts glyph and label by one pixel; Disabled changes nothing but the colours of
// glyph and label.
std::string FaceSvg(const Face& face, Look look) {
    const bool down = look == Look::Down;
    const bool grey = look == Look::Disabled;
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='130' height='110' "
                      "viewBox='0 0 130 110'><rect width='130' height='110' fill='#D4D0C8'/>";
    // A one-pixel line centred on 0.5 fills exactly the first pixel row or column; on a whole
    // number it would smear over two.
    svg += std::string("<path d='M0.5 109V0.5H129' fill='none' stroke='") +
           (down ? "#404040" : "#FFFFFF") + "'/>";
    svg += std::string("<path d='M0 109.5H129.5V0' fill='none' stroke='") +
           (down ? "#FFFFFF" : "#404040") + "'/>";
    if (look == Look::Focused) {
        svg += "<rect x='4.5' y='4.5' width='121' height='101' fill='none' stroke='#1F4E8C' "
               "stroke-dasharray='2 2'/>";
    }
    // (130 - 48) / 2 = 41 centres the glyph across the face; the pressed look adds 1 each way.
    svg += down ? "<g transform='translate(42 13)'>" : "<g transform='translate(41 12)'>";
    std::string glyph = ReplaceAll(face.glyph, "%M", grey ? "#A0A0A0" : "#1F4E8C");
    glyph = ReplaceAll(glyph, "%A", grey ? "#C0C0C0" : "#D2691E");
    svg += glyph + "</g>";
    // 65 is half the face's width, and text-anchor='middle' centres the label there; y is the
    // text's baseline.
    svg += std::string("<text x='") + (down ? "66" : "65") + "' y='" + (down ? "91" : "90") +
           "' text-anchor='middle' font-family='sans-serif' font-size='16' fill='" +
           (grey ? "#A0A0A0" : "#000000") + "'>" + face.label + "</text></svg>";
    return svg;
}

// Must equal the number of pairs in FacePictures: a larger value would leave pairs whose letter is
// a null pointer.
constexpr size_t kLooks = 4;
constexpr size_t kPictures = std::size(kFaces) * kLooks;

struct Pictures {
    std::array<std::string, kPictures> names;
    std::array<std::string, kPictures> svgs;
    // Each record points at the characters of the name and the SVG with the same index, so
    // changing one of those strings later would leave its record behind.
    std::array<BitmapResource, kPictures> bitmaps;
};

// Registration keeps pointers: the pictures live as long as the program.
Pictures& FacePictures() {
    static Pictures pictures = [] {
        Pictures p;
        const std::pair<Look, const char*> looks[kLooks] = {
            {Look::Up, "U"}, {Look::Down, "D"}, {Look::Focused, "F"}, {Look::Disabled, "X"}};
        for (size_t i = 0; i < std::size(kFaces); ++i) {
            for (size_t k = 0; k < kLooks; ++k) {
                // The four looks of a face lie side by side: face 1, look 2 gives 1 * 4 + 2 = 6,
                // which is OPEN_FILEF.
                const size_t at = i * kLooks + k;
                p.names[at] = std::string(kFaces[i].caption) + looks[k].second;
                p.svgs[at] = FaceSvg(kFaces[i], looks[k].first);
                // Both strings must already be in their arrays here, because the record takes
                // their addresses.
                p.bitmaps[at] = BitmapResource{0, p.svgs[at].c_str(), kFaceWidth, kFaceHeight,
                                               p.names[at].c_str()};
            }
        }
        return p;
    }();
    return pictures;
}

// The size repeats the one in the SVG's header. This picture is registered under a number, while
// the frame and the faces have 0 there and a name instead.
const BitmapResource kBackgroundBitmap = {IDB_OPENING_BACKGROUND, kBackground.c_str(), 430, 236};
const BitmapResource kFrameBitmap = {0, kFrame.c_str(), 432, 238, "OPEN_FRAME"};

} // namespace

void RegisterOpeningResources() {
    RegisterBitmapResource(kBackgroundBitmap);
    RegisterBitmapResource(kFrameBitmap);
    // By reference, so that registration gets the lasting record and not a copy that ends with the
    // loop step.
    for (const BitmapResource& bitmap : FacePictures().bitmaps) {
        RegisterBitmapResource(bitmap);
    }
}
