// The outline page of the text settings sheet (dialog 393 "フチ取り"), the ids of its controls
// and the pictures of its join buttons. The preview frame and its two checks use the ids of the
// text page (FontInputPageTemplate.h).
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_FONT_OUTLINE_PAGE = 393,

    // The modes, in the order of the page's mode values.
    IDC_OUTLINE_MULTIPLE = 1035,
    IDC_OUTLINE_SINGLE = 1033,
    IDC_OUTLINE_NONE = 1034,

    // The ring list and what edits it.
    IDC_OUTLINE_LIST_LABEL = 2170,
    IDC_OUTLINE_LIST = 2171,
    IDC_OUTLINE_ADD = 1195,
    IDC_OUTLINE_DELETE = 1141,
    IDC_OUTLINE_DELETE_OTHERS = 1142,
    IDC_OUTLINE_INWARD = 1792,
    IDC_OUTLINE_OUTWARD = 1793,
    IDC_OUTLINE_JOIN_GROUP = 2172,
    IDC_OUTLINE_JOIN_ROUND = 2114,
    IDC_OUTLINE_JOIN_SQUARE = 2116,
    IDC_OUTLINE_JOIN_BEVEL = 2117,
    IDC_OUTLINE_JOIN_LABEL_FIRST = 2173,
    IDC_OUTLINE_JOIN_LABEL_LAST = 2175,
    // Never shown: where the width group goes while the list is shown.
    IDC_OUTLINE_DUMMY = 2176,
    IDC_OUTLINE_INNER = 2179,
    IDC_OUTLINE_OUTER = 2180,
    IDC_OUTLINE_UP_MARK = 2181,
    IDC_OUTLINE_DOWN_MARK = 2183,
    IDC_OUTLINE_BAR_FIRST = 2184,
    IDC_OUTLINE_BAR_LAST = 2188,
    IDC_OUTLINE_LINK = 1659,
    IDC_OUTLINE_ALT_DISPLAY = 2190,
    IDC_OUTLINE_NOTE_MARK = 2192,
    IDC_OUTLINE_NOTE = 2191,
    IDC_OUTLINE_REGISTER = 1055,
    IDC_OUTLINE_LOAD = 1060,

    // Width and colour.
    IDC_OUTLINE_WIDTH_GROUP = 1278,
    IDC_OUTLINE_WIDTH_LABEL = 1279,
    IDC_OUTLINE_THINNER = 1541,
    IDC_OUTLINE_THICKER = 1542,
    IDC_OUTLINE_WIDTH_SLIDER = 1540,
    IDC_OUTLINE_WIDTH = 1352,
    IDC_OUTLINE_WIDTH_SPIN = 1037,
    IDC_OUTLINE_WIDTH_UNIT = 1281,
    IDC_OUTLINE_COLOUR_LABEL = 1280,
    IDC_OUTLINE_COLOUR = 1067,

    IDI_JOIN_ROUND = 814,
    IDI_JOIN_SQUARE = 815,
    IDI_JOIN_BEVEL = 816,
};

// Registers the template and the icons; registering them again changes nothing.
void RegisterFontOutlinePageTemplate();
