// The block editor's display and editing settings kept in the profile's "Config" section, and
// its guide lines, which live in the same section from one run to the next.
#pragma once

#include "platform/base/WinTypes.h"

#include <vector>

class CProfile;

struct ViewSettings {
    int continueParts = 0;
    int guidelineUse = 0;
    int gridUse = 0;
    int gridFit = 0;
    int gridPitch = 100; // 0.1 mm
    int gridType = 0;    // 0 lines, 1 crosses, 2 dots
    int gridSkip = 0;
    int printFrame = 0;
    int undoDepth = 1;
    COLORREF printFrameColor = 255;

    void Load(CProfile& profile);
};

// Reads a list only while it is empty, so that guide lines the user has already made stay.
void LoadGuideLines(CProfile& profile, std::vector<double>& horizontal,
                    std::vector<double>& vertical);
// Positions are stored as integers, cut toward zero. Keys of guides that no longer exist stay
// in the profile: the count keeps them from being read.
void SaveGuideLines(CProfile& profile, const std::vector<double>& horizontal,
                    const std::vector<double>& vertical);
