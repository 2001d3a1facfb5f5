/*
 * Composes the button pictures of both bars as SVG text and registers them together with the two
 * dialog templates and the tips. The ToolButtonImages tables tie the two sides together:
 * AddButtons walks them, finds the glyph of each command, draws it once per state and files the
 * text under the id the table gives, while the bars get the same tables through the span
 * functions. Control ids must likewise agree between template items, placements, buttons and
 * glyphs. The texts live in one static Pictures object, which is sealed after the last picture is
 * added because the registered bitmaps point into it.
 */
#include "resources/ToolBarResources.h"

#include "platform/base/StringTable.h"
#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/SvgText.h"

#include <array>
#include <string>
#include <vector>

namespace {

// ---- The edit bar ----

const ControlPlacement kEditPlacements[] = {
    {32803, 8, 12, 77, 25},  {1751, 8, 41, 79, 2},    {32806, 8, 46, 77, 25},
    {32814, 8, 73, 77, 25},  {32807, 8, 100, 77, 25}, {32809, 8, 127, 77, 25},
    {32810, 8, 154, 77, 25}, {32811, 8, 181, 77, 25}, {1752, 8, 210, 79, 2},
    {33228, 8, 215, 77, 25}, {1753, 8, 244, 79, 2},   {32994, 8, 249, 77, 25},
    {1754, 8, 278, 79, 2},   {32871, 8, 283, 77, 25},
};

// One mask for all ten edit bar buttons; its id lies directly below the first button picture, 830.
constexpr int kEditMask = 829;
constexpr int kEditButtonCount = 10;
// The order here decides the picture ids, because EditImages numbers by position. Inserting or
// moving a command shifts the ids of those behind it, which stays consistent since the pictures
// are drawn from the same table.
constexpr int kEditCommands[kEditButtonCount] = {32803, 32806, 32814, 32807, 32809,
                                                 32810, 32811, 33228, 32994, 32871};

// Five consecutive pictures from 830 on, one button after another.
constexpr std::array<ToolButtonImages, kEditButtonCount> EditImages() {
    std::array<ToolButtonImages, kEditButtonCount> out{};
    for (int i = 0; i < kEditButtonCount; ++i) {
        // For i = 2, command 32814, the ids are 840 to 844; the last button, i = 9, ends at 879.
        const int first = 830 + 5 * i;
        out[static_cast<size_t>(i)] = {
            kEditCommands[i], {first, first + 1, first + 2, first + 3, first + 4}, kEditMask};
    }
    return out;
}
// Computed at compile time, so the table is complete before any static constructor runs and the
// span functions can hand it out at any moment.
constexpr auto kEditButtons = EditImages();

// ---- The text bar ----

constexpr ControlPlacement kDecoPlacements[] = {
    {1000, 12, 7, 144, 22},  {1001, 160, 7, 56, 22},  {1002, 220, 6, 25, 24},
    {1751, 248, -1, 2, 25},  {1007, 252, 6, 25, 24},  {1003, 280, 6, 25, 24},
    {1752, 308, -1, 2, 25},  {32828, 312, 6, 25, 24}, {32880, 340, 6, 25, 24},
    {32881, 368, 6, 25, 24}, {32882, 396, 6, 25, 24}, {1753, 424, -1, 2, 25},
    {32867, 428, 6, 25, 24}, {32868, 456, 6, 25, 24}, {32869, 484, 6, 25, 24},
    {32870, 512, 6, 25, 24}, {1754, 540, -1, 2, 25},  {32885, 544, 6, 25, 24},
    {1760, 572, -1, 2, 25},  {32844, 576, 6, 25, 24}, {32845, 604, 6, 25, 24},
    {1755, 632, -1, 2, 25},  {32853, 636, 6, 25, 24}, {32854, 664, 6, 25, 24},
    {1756, 692, -1, 2, 25},  {32861, 696, 6, 25, 24}, {32862, 724, 6, 25, 24},
    {1757, 752, -1, 2, 25},  {32859, 756, 6, 25, 24}, {32860, 784, 6, 25, 24},
    {1758, 812, -1, 2, 25},  {32790, 816, 6, 25, 24}, {32877, 844, 6, 25, 24},
    {32878, 872, 6, 25, 24}, {1759, 900, -1, 2, 25},  {33231, 904, 6, 25, 24},
};

// Two mask ids although both masks are drawn alike, black and 25 × 24; a text bar button names the
// one its group uses.
constexpr int kTextMask = 3176;
constexpr int kArrangeMask = 3000;
// The five ids of a row stand in the order of Look and need not ascend: 32885 shows 7843, 7844 and
// 7845 for normal, hot and pressed, but 7842 when checked and 7841 when disabled.
constexpr ToolButtonImages kDecoButtons[] = {
    {32828, {3177, 3178, 3179, 3180, 3181}, kTextMask},
    {32880, {3182, 3183, 3184, 3185, 3186}, kTextMask},
    {32881, {3197, 3198, 3199, 3200, 3201}, kTextMask},
    {32882, {3202, 3203, 3204, 3205, 3206}, kTextMask},
    {32867, {3207, 3208, 3209, 3210, 3211}, kTextMask},
    {32868, {3212, 3213, 3214, 3215, 3216}, kTextMask},
    {32869, {3217, 3218, 3219, 3220, 3221}, kTextMask},
    {32870, {3222, 3223, 3224, 3225, 3226}, kTextMask},
    {32885, {7843, 7844, 7845, 7842, 7841}, kTextMask},
    {32844, {3111, 3112, 3113, 3114, 3115}, kArrangeMask},
    {32845, {3116, 3117, 3118, 3119, 3120}, kArrangeMask},
    {32853, {3141, 3142, 3143, 3144, 3145}, kArrangeMask},
    {32854, {3146, 3147, 3148, 3149, 3150}, kArrangeMask},
    {32861, {3151, 3152, 3153, 3154, 3155}, kArrangeMask},
    {32862, {3156, 3157, 3158, 3159, 3160}, kArrangeMask},
    {32859, {3161, 3162, 3163, 3164, 3165}, kArrangeMask},
    {32860, {3166, 3167, 3168, 3169, 3170}, kArrangeMask},
    {32790, {3086, 3087, 3088, 3089, 3090}, kArrangeMask},
    {32877, {3091, 3092, 3093, 3094, 3095}, kArrangeMask},
    {32878, {3096, 3097, 3098, 3099, 3100}, kArrangeMask},
    {33231, {3101, 3102, 3103, 3104, 3105}, kArrangeMask},
};
// Kept apart from kDecoButtons because these are drawn with colourButton set, which leaves the
// lower part of the picture free for the swatch.
constexpr ToolButtonImages kDecoColorButtons[] = {
    {1002, {3342, 3343, 3344, 3345, 3346}, kTextMask},
    {1007, {3347, 3348, 3349, 3350, 3351}, kTextMask},
    {1003, {3352, 3353, 3354, 3355, 3356}, kTextMask},
};

// ---- The pictures ----

// A glyph on a 24 × 24 grid; "%M" is its main colour, "%A" its accent. Edit bar buttons carry
// a label beside the glyph.
struct Glyph {
    // The id of the button the glyph belongs to, by which GlyphOf looks it up.
    int command;
    // A fragment without an svg element of its own; ButtonSvg wraps it in a scaled group.
    const char* svg;
    // Besides giving the text, a label selects the layout in ButtonSvg: null means a larger glyph
    // standing alone.
    const char* label = nullptr;
};

// Each id in the three button tables needs an entry here, since AddButtons uses the glyph it looks
// up directly. A new button therefore takes a row in its button table, its placement table, its
// template items and this one.
const Glyph kGlyphs[] = {
    // Edit bar.
    {32803,
     "<path d='M6 3v16l4-4 3 7 3-1.3-3-6.7h6z' fill='white' stroke='%M' "
     "stroke-width='1.5' stroke-linejoin='round'/>",
     "ブロック編集"},
    {32806, "<path d='M4 20L20 4' stroke='%M' stroke-width='2.2'/>", "直線"},
    {32814,
     "<path d='M3 19l5-12 6 9 7-12' fill='none' stroke='%M' stroke-width='2' "
     "stroke-linejoin='round'/>",
     "連続直線"},
    {32807,
     "<rect x='3.5' y='5.5' width='17' height='13' fill='%A' stroke='%M' "
     "stroke-width='1.8'/>",
     "四角形"},
    {32809,
     "<path d='M12 3l8.5 6.2-3.2 10H6.7L3.5 9.2z' fill='%A' stroke='%M' "
     "stroke-width='1.8' stroke-linejoin='round'/>",
     "多角形"},
    {32810, "<circle cx='12' cy='12' r='8.5' fill='%A' stroke='%M' stroke-width='1.8'/>", "円"},
    {32811,
     "<path d='M12 12V3.5A8.5 8.5 0 1 1 3.5 12z' fill='%A' stroke='%M' "
     "stroke-width='1.8' stroke-linejoin='round'/>",
     "扇形"},
    {33228,
     "<path d='M12 3l2.6 5.6 6.1.7-4.5 4.2 1.2 6L12 16.5 6.6 19.5l1.2-6L3.3 9.3l6.1-.7z' "
     "fill='%A' stroke='%M' stroke-width='1.5' stroke-linejoin='round'/>",
     "図形部品"},
    {32994,
     "<rect x='3' y='4' width='18' height='16' fill='white' stroke='%M' "
     "stroke-width='1.6'/><path d='M3 9.5h18M3 15h18M9 4v16M15 4v16' stroke='%M' "
     "stroke-width='1.2'/>",
     "表罫線"},
    {32871,
     "<rect x='4' y='3' width='16' height='18' fill='white' stroke='%M' "
     "stroke-width='1.5'/><path d='M7 8h10M7 12h10M7 16h6' stroke='%A' "
     "stroke-width='1.6'/>",
     "プロパティ"},
    // Text bar: text style.
    {32828, "<text x='12' y='18' font-family='IPAGothic' font-weight='bold' font-size='17' "
            "text-anchor='middle' fill='%M'>B</text>"},
    {32880, "<text x='12' y='18' font-family='IPAMincho' font-style='italic' font-size='17' "
            "text-anchor='middle' fill='%M'>I</text>"},
    {32881, "<text x='12' y='16' font-family='IPAGothic' font-size='15' text-anchor='middle' "
            "fill='%M'>U</text><path d='M6 20h12' stroke='%M' stroke-width='1.6'/>"},
    {32882, "<text x='13.5' y='19' font-family='IPAGothic' font-weight='bold' font-size='16' "
            "text-anchor='middle' fill='%A'>S</text><text x='11.5' y='17' "
            "font-family='IPAGothic' font-weight='bold' font-size='16' text-anchor='middle' "
            "fill='%M'>S</text>"},
    // Alignment.
    {32867, "<path d='M4 6h16M4 10h10M4 14h16M4 18h10' stroke='%M' stroke-width='1.6'/>"},
    {32868, "<path d='M4 6h16M7 10h10M4 14h16M7 18h10' stroke='%M' stroke-width='1.6'/>"},
    {32869, "<path d='M4 6h16M10 10h10M4 14h16M10 18h10' stroke='%M' stroke-width='1.6'/>"},
    {32870, "<path d='M4 6h16M4 10h16M4 14h16M4 18h16' stroke='%M' stroke-width='1.6'/>"},
    {32885, "<path d='M4 17a8.5 8.5 0 0 1 16 0' fill='none' stroke='%A' stroke-width='1.4'/>"
            "<text x='12' y='15' font-family='IPAGothic' font-size='9' text-anchor='middle' "
            "fill='%M'>ABC</text>"},
    // Arrangement.
    {32844, "<rect x='3' y='3' width='11' height='11' fill='white' stroke='%M'/><rect x='9' "
            "y='9' width='12' height='12' fill='%A' stroke='%M' stroke-width='1.4'/>"},
    {32845, "<rect x='9' y='9' width='12' height='12' fill='white' stroke='%M'/><rect x='3' "
            "y='3' width='11' height='11' fill='%A' stroke='%M' stroke-width='1.4'/>"},
    {32853, "<path d='M12 2v20' stroke='%M' stroke-width='1.4' stroke-dasharray='2 1.5'/>"
            "<rect x='5' y='5' width='14' height='5' fill='%A' stroke='%M'/><rect x='8' "
            "y='14' width='8' height='5' fill='%A' stroke='%M'/>"},
    {32854, "<path d='M2 12h20' stroke='%M' stroke-width='1.4' stroke-dasharray='2 1.5'/>"
            "<rect x='5' y='5' width='5' height='14' fill='%A' stroke='%M'/><rect x='14' "
            "y='8' width='5' height='8' fill='%A' stroke='%M'/>"},
    {32861, "<rect x='2.5' y='2.5' width='19' height='19' fill='none' stroke='%M' "
            "stroke-dasharray='2 1.5'/><rect x='5' y='5' width='8' height='7' fill='%A' "
            "stroke='%M'/><circle cx='15' cy='15' r='4' fill='%A' stroke='%M'/>"},
    {32862, "<rect x='3' y='3' width='8' height='7' fill='%A' stroke='%M'/><circle cx='16' "
            "cy='16' r='4' fill='%A' stroke='%M'/><path d='M14 4l6 6M20 4l-6 6' stroke='%M' "
            "stroke-width='1.4'/>"},
    {32859, "<rect x='5' y='11' width='14' height='10' rx='1' fill='%A' stroke='%M' "
            "stroke-width='1.4'/><path d='M8 11V8a4 4 0 0 1 8 0v3' fill='none' stroke='%M' "
            "stroke-width='1.8'/>"},
    {32860, "<rect x='5' y='11' width='14' height='10' rx='1' fill='%A' stroke='%M' "
            "stroke-width='1.4'/><path d='M8 11V8a4 4 0 0 1 8 0' fill='none' stroke='%M' "
            "stroke-width='1.8' transform='translate(5 -1)'/>"},
    // View.
    {32790, "<rect x='3' y='4' width='18' height='16' fill='white' stroke='%M' "
            "stroke-width='1.4'/><path d='M6 9V7h3M18 9V7h-3M6 15v2h3M18 15v2h-3' fill='none' "
            "stroke='%A' stroke-width='1.6'/>"},
    {32877, "<circle cx='10' cy='10' r='6.5' fill='white' stroke='%M' stroke-width='1.8'/>"
            "<path d='M15 15l6 6' stroke='%M' stroke-width='2.6'/><path d='M7 10h6M10 7v6' "
            "stroke='%A' stroke-width='1.8'/>"},
    {32878, "<circle cx='10' cy='10' r='6.5' fill='white' stroke='%M' stroke-width='1.8'/>"
            "<path d='M15 15l6 6' stroke='%M' stroke-width='2.6'/><path d='M7 10h6' "
            "stroke='%A' stroke-width='1.8'/>"},
    {33231, "<path d='M8 21l-4-6c-.8-1.2.6-2.4 1.6-1.4L8 16V5.5a1.3 1.3 0 0 1 2.6 0V11V3.5a1.3 "
            "1.3 0 0 1 2.6 0V11V4.5a1.3 1.3 0 0 1 2.6 0V11.5V7a1.3 1.3 0 0 1 2.6 0v8c0 3-1.5 "
            "6-4 6z' fill='white' stroke='%M' stroke-width='1.3' stroke-linejoin='round'/>"},
    // Colour buttons: drawn in the upper part, the swatch goes under them.
    {1002, "<text x='12' y='20' font-family='IPAGothic' font-weight='bold' font-size='22' "
           "text-anchor='middle' fill='%M'>A</text>"},
    {1007, "<path d='M5 21L18 4l3 2.5L8 23z' fill='%A' stroke='%M' stroke-width='1.4' "
           "stroke-linejoin='round'/>"},
    {1003, "<path d='M4 12l8-8 8 8-8 8z' fill='%A' stroke='%M' stroke-width='1.6' "
           "stroke-linejoin='round'/><path d='M20 14c1.5 2.5 2 4 0 5' fill='none' "
           "stroke='%M' stroke-width='1.4'/>"},
};

// The order is that of ToolButtonImages::states, because AddButtons uses the value as index into
// it. kLooks is the number of states, not a state, and must stay last and equal to the size of
// that array, five.
enum Look { kNormal, kHot, kPressed, kChecked, kDisabled, kLooks };

// Classic flat tool button: a plain face at rest, a raised edge under the pointer, a sunken
// edge when pressed or checked (checked on a lighter face), the glyph greyed when disabled.
std::string ButtonSvg(const Glyph& glyph, Look look, int width, int height, bool colourButton) {
    // The picture is built from back to front: face, edge, then glyph and label, as SVG paints
    // later elements over earlier ones.
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    // Pressed and checked share the sunken edge and the shifted glyph; only the face colour tells
    // them apart.
    const bool sunken = look == kPressed || look == kChecked;
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + w + "' height='" + h +
                      "' viewBox='0 0 " + w + " " + h + "'>";
    svg += "<rect width='" + w + "' height='" + h + "' fill='" +
           (look == kChecked ? "#EAE8E3" : "#D4D0C8") + "'/>";
    // Normal and disabled buttons get no edge at all, which keeps the bar flat.
    if (look == kHot || sunken) {
        // Swapping the two colours turns the raised edge into a sunken one: light runs along the
        // left and top, dark along the bottom and right.
        const char* light = sunken ? "#808080" : "#FFFFFF";
        const char* dark = sunken ? "#FFFFFF" : "#808080";
        // The half pixel centres a stroke of width 1 on one row or column of pixels instead of
        // spreading it over two. For a 77 × 25 button the edge runs from 0.5 to 76.5 across and
        // from 0.5 to 24.5 down.
        const std::string r = std::to_string(width - 0.5);
        const std::string b = std::to_string(height - 0.5);
        svg += "<path d='M0.5 " + b + "V0.5H" + r + "' fill='none' stroke='" + light + "'/>";
        svg += "<path d='M0.5 " + b + "H" + r + "V0.5' fill='none' stroke='" + dark + "'/>";
    }
    // Sunken buttons move glyph and label one pixel right and down, so they seem to give way with
    // the edge.
    const double shift = sunken ? 1.0 : 0.0;
    const bool grey = look == kDisabled;
    // The replacement colours hold no percent sign, so the second pass cannot touch what the first
    // put in. Parts of a glyph with a fixed colour, such as white, stay the same in every state,
    // also when disabled.
    std::string body = ReplaceAll(glyph.svg, "%M", grey ? "#A0A0A0" : "#1F4E8C");
    body = ReplaceAll(body, "%A", grey ? "#C8C8C8" : "#E8A040");
    if (colourButton) {
        // The glyph in the top 13 pixels; the swatch strip lies under it.
        svg += "<g transform='translate(" + std::to_string(6.5 + shift) + " " +
               std::to_string(1 + shift) + ") scale(0.5)'>" + body + "</g>";
    } else if (glyph.label) {
        // A smaller glyph at the left, the label beside it.
        svg += "<g transform='translate(" + std::to_string(2 + shift) + " " +
               std::to_string(3.5 + shift) + ") scale(0.75)'>" + body + "</g>";
        // The glyph's 24 units scaled by 0.75 take 18 pixels and end at x = 20, so the label
        // starts at 21. The longest label has six full-width characters of 9 pixels, 54 in all: it
        // ends at 75, or 76 when shifted, within the width of 77. The text enters the SVG
        // unescaped, so a label must not contain markup characters.
        svg += "<text x='" + std::to_string(21 + shift) + "' y='" + std::to_string(16.5 + shift) +
               "' font-family='IPAGothic' font-size='9' fill='" + (grey ? "#A0A0A0" : "#000000") +
               "'>" + glyph.label + "</text>";
    } else {
        // At 0.8 the glyph measures 19.2 pixels and covers 3 to 22.2 across and 2.5 to 21.7 down,
        // nearly filling the 25 × 24 button but staying inside its edge.
        svg += "<g transform='translate(" + std::to_string(3 + shift) + " " +
               std::to_string(2.5 + shift) + ") scale(0.8)'>" + body + "</g>";
    }
    return svg + "</svg>";
}

// A plain black rectangle over the whole button; the size must be that of the buttons the mask
// serves.
std::string MaskSvg(int width, int height) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + w + "' height='" + h +
           "'><rect width='" + w + "' height='" + h + "' fill='black'/></svg>";
}

// Linear search, run once per button while the pictures are built. The result points into the
// static kGlyphs table and is null for a command without a glyph.
const Glyph* GlyphOf(int command) {
    for (const Glyph& g : kGlyphs) {
        if (g.command == command) {
            return &g;
        }
    }
    return nullptr;
}

// Registration keeps pointers: the pictures live as long as the program.
struct Pictures {
    // Owns the SVG texts; the entries of bitmaps only point into these strings. Changing or
    // copying this vector after Seal would part the pointers from the texts they belong to.
    std::vector<std::string> svgs;
    std::vector<BitmapResource> bitmaps;

    // Only stores the text and its size. No BitmapResource is made yet, because a later push_back
    // may move the strings to new storage and invalidate pointers taken from them.
    void Add(UINT id, std::string svg, int width, int height) {
        svgs.push_back(std::move(svg));
        sizes.push_back({id, width, height});
    }
    // Makes the bitmap records once the strings have reached their final place. Call it exactly
    // once, after the last Add: a second call would append every record again, and an Add after it
    // would have no record.
    void Seal() {
        for (size_t i = 0; i < svgs.size(); ++i) {
            bitmaps.push_back({sizes[i].id, svgs[i].c_str(), sizes[i].width, sizes[i].height});
        }
    }
    // Draws each button in all its states and files every picture under the id from the record, so
    // 21 records give 105 pictures. All records of one call share size and layout, which is why
    // the colour buttons need a call of their own.
    void AddButtons(std::span<const ToolButtonImages> records, int width, int height,
                    bool colourButtons) {
        for (const ToolButtonImages& record : records) {
            // Looked up once per record, as the five states differ only in how ButtonSvg paints
            // the same glyph.
            const Glyph* glyph = GlyphOf(record.id);
            for (int look = 0; look < kLooks; ++look) {
                Add(static_cast<UINT>(record.states[look]),
                    ButtonSvg(*glyph, static_cast<Look>(look), width, height, colourButtons), width,
                    height);
            }
        }
    }

private:
    struct Size {
        UINT id;
        int width;
        int height;
    };
    // Runs parallel to svgs: the entry at index i gives the id and size of the text at index i.
    // Add is the one place that extends both.
    std::vector<Size> sizes;
};

// Built on the first call and kept until the program ends, so the text pointers given to the
// registration stay valid. The three button tables hold 34 buttons, which makes 170 pictures, and
// the three masks bring it to 173.
Pictures& ToolBarPictures() {
    static Pictures pictures = [] {
        Pictures p;
        p.AddButtons(kEditButtons, kEditBarImageWidth, kEditBarImageHeight, false);
        p.AddButtons(kDecoButtons, kDecoBarImageWidth, kDecoBarImageHeight, false);
        p.AddButtons(kDecoColorButtons, kDecoBarImageWidth, kDecoBarImageHeight, true);
        p.Add(kEditMask, MaskSvg(kEditBarImageWidth, kEditBarImageHeight), kEditBarImageWidth,
              kEditBarImageHeight);
        p.Add(kTextMask, MaskSvg(kDecoBarImageWidth, kDecoBarImageHeight), kDecoBarImageWidth,
              kDecoBarImageHeight);
        p.Add(kArrangeMask, MaskSvg(kDecoBarImageWidth, kDecoBarImageHeight), kDecoBarImageWidth,
              kDecoBarImageHeight);
        // Must follow all the additions above. Returning p afterwards does no harm to the
        // pointers: the object is built in place or its vectors are moved, and moving a vector
        // leaves its elements where they are.
        p.Seal();
        return p;
    }();
    return pictures;
}

// ---- Templates: the bars move every control to its pixel place themselves. ----

constexpr DWORD kButton = BS_OWNERDRAW | WS_VISIBLE | WS_TABSTOP;
// The text bar is a row, so its separators are vertical; the edit bar is a column and uses the
// horizontal ones.
constexpr DWORD kVerticalRule = SS_ETCHEDVERT | WS_VISIBLE;
constexpr DWORD kHorizontalRule = SS_ETCHEDHORZ | WS_VISIBLE;

// Positions here are dialog units, not pixels, and only hold until the bar applies its placement
// table: button 32803 is 51 × 15 here and 77 × 25 pixels there. The ids match kEditPlacements
// entry by entry. The titles are empty because the buttons are owner-drawn and their labels are
// part of the pictures.
const DialogItemTemplate kEditItems[] = {
    {32803, "BUTTON", "", kButton, 4, 6, 51, 15},
    {1751, "STATIC", "", kHorizontalRule, 4, 23, 52, 1},
    {32806, "BUTTON", "", kButton, 4, 26, 51, 15},
    {32814, "BUTTON", "", kButton, 4, 42, 51, 15},
    {32807, "BUTTON", "", kButton, 4, 58, 51, 15},
    {32809, "BUTTON", "", kButton, 4, 74, 51, 15},
    {32810, "BUTTON", "", kButton, 4, 90, 51, 15},
    {32811, "BUTTON", "", kButton, 4, 106, 51, 15},
    {1752, "STATIC", "", kHorizontalRule, 4, 123, 52, 1},
    {33228, "BUTTON", "", kButton, 4, 126, 51, 15},
    {1753, "STATIC", "", kHorizontalRule, 4, 143, 52, 1},
    {32994, "BUTTON", "", kButton, 4, 146, 51, 15},
    {1754, "STATIC", "", kHorizontalRule, 4, 163, 52, 1},
    {32871, "BUTTON", "", kButton, 4, 166, 51, 15},
};
// A child window without WS_VISIBLE in its style, so showing the bar is left to whoever creates
// it.
const DialogTemplate kEditBar = {IDD_EDITBAR, WS_CHILD, nullptr, "ＭＳ Ｐゴシック", 9, 0,
                                 0,           62,       190,     kEditItems};

// A pure list: the user picks a font name but cannot type one, and the entries are owner-drawn at
// one common height.
constexpr DWORD kFontNameStyle =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP;
// Unlike the font name this box has an edit field, so a size that is not in the list can be typed.
constexpr DWORD kFontSizeStyle =
    CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP;

// The separator ids 1751 to 1754 also occur in the edit bar; that is no clash, since a control id
// has to be unique only within its own dialog. The combo boxes are 150 units high because the
// template height of a combo box includes its drop-down list.
const DialogItemTemplate kDecoItems[] = {
    {1000, "COMBOBOX", "", kFontNameStyle, 6, 4, 96, 150},
    {1001, "COMBOBOX", "", kFontSizeStyle, 106, 4, 37, 150},
    {1002, "BUTTON", "", kButton, 146, 3, 17, 15},
    {1751, "STATIC", "", kVerticalRule, 165, 3, 1, 15},
    {1007, "BUTTON", "", kButton, 168, 3, 17, 15},
    {1003, "BUTTON", "", kButton, 186, 3, 17, 15},
    {1752, "STATIC", "", kVerticalRule, 205, 3, 1, 15},
    {32828, "BUTTON", "", kButton, 208, 3, 17, 15},
    {32880, "BUTTON", "", kButton, 226, 3, 17, 15},
    {32881, "BUTTON", "", kButton, 244, 3, 17, 15},
    {32882, "BUTTON", "", kButton, 262, 3, 17, 15},
    {1753, "STATIC", "", kVerticalRule, 281, 3, 1, 15},
    {32867, "BUTTON", "", kButton, 284, 3, 17, 15},
    {32868, "BUTTON", "", kButton, 302, 3, 17, 15},
    {32869, "BUTTON", "", kButton, 320, 3, 17, 15},
    {32870, "BUTTON", "", kButton, 338, 3, 17, 15},
    {1754, "STATIC", "", kVerticalRule, 357, 3, 1, 15},
    {32885, "BUTTON", "", kButton, 360, 3, 17, 15},
    {1760, "STATIC", "", kVerticalRule, 379, 3, 1, 15},
    {32844, "BUTTON", "", kButton, 382, 3, 17, 15},
    {32845, "BUTTON", "", kButton, 400, 3, 17, 15},
    {1755, "STATIC", "", kVerticalRule, 419, 3, 1, 15},
    {32853, "BUTTON", "", kButton, 422, 3, 17, 15},
    {32854, "BUTTON", "", kButton, 440, 3, 17, 15},
    {1756, "STATIC", "", kVerticalRule, 459, 3, 1, 15},
    {32861, "BUTTON", "", kButton, 462, 3, 17, 15},
    {32862, "BUTTON", "", kButton, 480, 3, 17, 15},
    {1757, "STATIC", "", kVerticalRule, 499, 3, 1, 15},
    {32859, "BUTTON", "", kButton, 502, 3, 17, 15},
    {32860, "BUTTON", "", kButton, 520, 3, 17, 15},
    {1758, "STATIC", "", kVerticalRule, 539, 3, 1, 15},
    {32790, "BUTTON", "", kButton, 542, 3, 17, 15},
    {32877, "BUTTON", "", kButton, 560, 3, 17, 15},
    {32878, "BUTTON", "", kButton, 578, 3, 17, 15},
    {1759, "STATIC", "", kVerticalRule, 597, 3, 1, 15},
    {33231, "BUTTON", "", kButton, 600, 3, 17, 15},
};
// Wide enough for the last button, which ends at 600 + 17 = 617 of the 624 units.
const DialogTemplate kDecoBar = {IDD_DECOBAR, WS_CHILD, nullptr, "ＭＳ Ｐゴシック", 9, 0,
                                 0,           624,      22,      kDecoItems};

// The status bar prompt, then after a line feed the tooltip.
const StringResource kTips[] = {
    {1000, "フォント名\nフォント名"},
    {1001, "フォントサイズ\nフォントサイズ"},
    {1002, "文字色\n文字色"},
    {1007, "線色\n線色"},
    {1003, "面色\n面色"},
    {32828, "太字\n太字"},
    {32880, "斜体\n斜体"},
    {32881, "下線\n下線"},
    {32882, "影\n影"},
    {32867, "左寄せ\n左寄せ"},
    {32868, "中央合わせ\n中央合わせ"},
    {32869, "右寄せ\n右寄せ"},
    {32870, "均等割付\n均等割付"},
    {32885, "アーチ\nアーチ"},
    {32844, "前面へ配置\n前面へ"},
    {32845, "背面へ配置\n背面へ"},
    {32853, "左右中央に配置\n左右中央"},
    {32854, "上下中央に配置\n上下中央"},
    {32861, "グループ化\nグループ化"},
    {32862, "グループ解除\nグループ解除"},
    {32859, "部品をロック\nロック"},
    {32860, "ロック解除\nロック解除"},
    {32790, "全体が見えるように表示\n全体表示"},
    {32877, "拡大して表示\n拡大表示"},
    {32878, "縮小して表示\n縮小表示"},
    {33231, "ハンドツール\nハンドツール"},
    {32803, "部品を選択して編集します\nブロック編集"},
    {32806, "直線を描きます\n直線"},
    {32814, "連続直線を描きます\n連続直線"},
    {32807, "四角形を描きます\n四角形"},
    {32809, "多角形を描きます\n多角形"},
    {32810, "円を描きます\n円"},
    {32811, "扇形を描きます\n扇形"},
    {33228, "選んだ図形部品を挿入します\n図形部品"},
    {32994, "表罫線を作成します\n表罫線"},
    {32871, "選択した部品のプロパティを設定します\nプロパティ"},
};

// Hands the registration function over while static objects are being constructed. It stands after
// the tables because objects in one source file are initialised in order, and that function reads
// them.
const DialogTemplateFile kTemplateFile({&RegisterToolBarResources});

} // namespace

// Like the four functions below, this returns a view of a static table: nothing is copied, and the
// span stays valid as long as the program runs.
std::span<const ControlPlacement> EditBarPlacements() {
    return kEditPlacements;
}
std::span<const ToolButtonImages> EditBarButtons() {
    return kEditButtons;
}
std::span<const ControlPlacement> DecoBarPlacements() {
    return kDecoPlacements;
}
std::span<const ToolButtonImages> DecoBarButtons() {
    return kDecoButtons;
}
// Separate from DecoBarButtons so that a caller can treat these three differently, as their
// pictures leave room for a swatch.
std::span<const ToolButtonImages> DecoBarColorButtons() {
    return kDecoColorButtons;
}

// The first call also composes the pictures; later calls pass on the same tables and the same text
// pointers, so what was registered before stays valid.
void RegisterToolBarResources() {
    RegisterDialogTemplate(kEditBar);
    RegisterDialogTemplate(kDecoBar);
    RegisterStringTable(kTips);
    // The reference leads to the static object's own records, whose texts outlive the
    // registration.
    for (const BitmapResource& bitmap : ToolBarPictures().bitmaps) {
        RegisterBitmapResource(bitmap);
    }
}
