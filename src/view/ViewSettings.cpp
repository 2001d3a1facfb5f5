/*
 * Moves the view settings and the guide lines between memory and one profile section. Settings are
 * single integers, each with its own key. A guide list is a count plus numbered keys, and LoadList
 * and SaveList must agree on that layout, because both directions build the key names separately.
 */
#include "view/ViewSettings.h"

#include "platform/base/Profile.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kConfig = "Config";
// One guide per world unit across the whole canvas: a larger count can only come from a
// damaged or hand-edited profile, and would be looped over for hours.
constexpr int kMaxGuideLines = 16001;

void LoadList(CProfile& profile, const char* countKey, const char* lineKey,
              std::vector<double>& list) {
    if (!list.empty()) {
        return;
    }
    // A negative count becomes 0, so the loop is skipped and the list stays empty.
    const int count = std::clamp(profile.GetProfileInt(kConfig, countKey, 0), 0, kMaxGuideLines);
    for (int i = 0; i < count; ++i) {
        // Numbering starts at 0: three horizontal guides use HorzLine0, HorzLine1 and HorzLine2. A
        // missing key still adds a guide, at position 0.
        const std::string key = lineKey + std::to_string(i);
        list.push_back(profile.GetProfileInt(kConfig, key.c_str(), 0));
    }
}

void SaveList(CProfile& profile, const char* countKey, const char* lineKey,
              const std::vector<double>& list) {
    profile.WriteProfileInt(kConfig, countKey, static_cast<int>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string key = lineKey + std::to_string(i);
        profile.WriteProfileInt(kConfig, key.c_str(), static_cast<int>(list[i]));
    }
}

} // namespace

// Each fallback equals the member's initial value in the struct, so an empty profile gives the
// same settings as a fresh ViewSettings. Change the two together.
void ViewSettings::Load(CProfile& profile) {
    continueParts = profile.GetProfileInt(kConfig, "ContinueParts", 0);
    guidelineUse = profile.GetProfileInt(kConfig, "GuidelineUse", 0);
    gridUse = profile.GetProfileInt(kConfig, "GridUse", 0);
    gridFit = profile.GetProfileInt(kConfig, "GridFit", 0);
    gridPitch = profile.GetProfileInt(kConfig, "GridPitch", 100);
    gridType = profile.GetProfileInt(kConfig, "GridType", 0);
    gridSkip = profile.GetProfileInt(kConfig, "GridSkip", 0);
    printFrame = profile.GetProfileInt(kConfig, "PrintFrame", 0);
    undoDepth = profile.GetProfileInt(kConfig, "Undo", 1);
    // COLORREF holds red in its low byte, so the fallback 255 is pure red.
    printFrameColor = static_cast<COLORREF>(profile.GetProfileInt(kConfig, "MarginColor", 255));
}

void LoadGuideLines(CProfile& profile, std::vector<double>& horizontal,
                    std::vector<double>& vertical) {
    LoadList(profile, "HorzCount", "HorzLine", horizontal);
    LoadList(profile, "VertCount", "VertLine", vertical);
}

void SaveGuideLines(CProfile& profile, const std::vector<double>& horizontal,
                    const std::vector<double>& vertical) {
    SaveList(profile, "HorzCount", "HorzLine", horizontal);
    SaveList(profile, "VertCount", "VertLine", vertical);
}
