// The pictures of the opening dialog: its background and its three buttons' faces (up, down,
// focused, disabled), drawn from SVG.
#pragma once

void RegisterOpeningResources();
