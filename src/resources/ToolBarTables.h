// The two tables from which a tool-button bar places its controls and loads its buttons' pictures.
#pragma once

// Control id, then x, y, width and height in pixels of the bar; -1 keeps the current value.
struct ControlPlacement {
    int id;
    int x;
    int y;
    int width;
    int height;
};

// Control id, the bitmap ids of the normal, hot, pressed, checked and disabled pictures, and
// the mask that serves all five.
struct ToolButtonImages {
    int id;
    int states[5];
    int mask;
};
