// Resource ids of the gradient chooser's controls: the templates of the pages that hold a chooser
// place them, and the chooser finds them on its page by these ids.
#pragma once

struct GradientChooserIds {
    enum : int {
        IDC_STYLE_LABEL = 1110,
        IDC_SAMPLE_LABEL = 1111,
        IDC_STYLE_GRID = 1400,
        IDC_STYLE_SCROLL = 1401,
        IDC_SAMPLE_FRAME_TOP = 1545,
        IDC_SAMPLE_SCROLL = 1546,
        IDC_SAMPLE_FRAME_BOTTOM = 1547,
        IDC_SAMPLE_FIRST = 1550,
        IDC_SAMPLE_LAST = 1561,
        IDC_REPEAT_LABEL = 1648,
        IDC_REPEAT_SPIN = 1650,
        IDC_REPEAT_EDIT = 1651,
    };
};
