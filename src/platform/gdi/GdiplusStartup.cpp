/*
 * Checks the start-up arguments, then hands out tokens counted up from 1; start-up keeps only that
 * counter, so shut-down has nothing to release.
 */
#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

namespace {
ULONG_PTR g_lastToken = 0;
} // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output) {
    if (!token || !input || input->GdiplusVersion < 1 || input->GdiplusVersion > 3) {
        return InvalidParameter;
    }
    if (output) {
        *output = GdiplusStartupOutput{};
    }
    *token = ++g_lastToken;
    return Ok;
}

void GdiplusShutdown(ULONG_PTR) {}

} // namespace Gdiplus
