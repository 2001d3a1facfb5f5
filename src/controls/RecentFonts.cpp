/*
 * Keeps one pointer for the whole program, null until set; the host is never deleted here.
 */
#include "controls/RecentFonts.h"

namespace {

IRecentFonts*& Installed() {
    static IRecentFonts* host = nullptr;
    return host;
}

} // namespace

IRecentFonts* GetRecentFontsHost() {
    return Installed();
}

void SetRecentFontsHost(IRecentFonts* host) {
    Installed() = host;
}
