// Key colours follow the picture's adjustments: a picture adjusted for drawing keeps its
// transparency by key colour only when the keys are adjusted the same way.
#pragma once

class CDIB;
struct ImageAdjustSettings;

// Maps the settings' key colours (when they are on) through the colour adjustments and the
// toning that picture takes; unused slots stay unused.
void AdjustKeyColours(const CDIB& picture, ImageAdjustSettings& settings);
