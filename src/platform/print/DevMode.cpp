/*
 * Allocates and measures printer settings records for both layouts through one template that
 * checks the size.
 */
#include "platform/print/DevMode.h"

#include <new>

namespace {

// Private driver data is a few kilobytes at most; anything larger is a damaged record.
constexpr std::size_t kMaxDevModeBytes = 64 * 1024;

template <typename T>
std::unique_ptr<T, DevModeFree> Alloc(std::size_t bytes) {
    // A block shorter than T would leave public fields outside the allocation.
    if (bytes < sizeof(T) || bytes > kMaxDevModeBytes) {
        return nullptr;
    }
    // The block must be an array of std::byte because DevModeFree deletes it as one; the trailing
    // () zeroes it, driver bytes included.
    auto* block = new (std::nothrow) std::byte[bytes]();
    return std::unique_ptr<T, DevModeFree>(reinterpret_cast<T*>(block));
}

} // namespace

DevModeBlock AllocDevModeBlock(std::size_t bytes) {
    return Alloc<DEVMODE>(bytes);
}

DevModeBlockW AllocDevModeBlockW(std::size_t bytes) {
    return Alloc<DEVMODEW>(bytes);
}

std::size_t DevModeBytes(const DEVMODE* dm) {
    // The cast widens dmSize first, so the sum is made in size_t.
    return dm ? static_cast<std::size_t>(dm->dmSize) + dm->dmDriverExtra : 0;
}

std::size_t DevModeBytes(const DEVMODEW* dm) {
    return dm ? static_cast<std::size_t>(dm->dmSize) + dm->dmDriverExtra : 0;
}

DevModeBlock MakeDevMode() {
    DevModeBlock dm = AllocDevModeBlock(sizeof(DEVMODE));
    dm->dmSpecVersion = 0x0401;
    dm->dmSize = sizeof(DEVMODE);
    dm->dmOrientation = DMORIENT_PORTRAIT;
    dm->dmPaperSize = DMPAPER_A4;
    dm->dmCopies = 1;
    dm->dmScale = 100;
    dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    return dm;
}
