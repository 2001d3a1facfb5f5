/*
 * Looks up media numbers by numeric key in a borrowed list, which must outlive every lookup.
 */
#include "print/PrinterMediaSource.h"

#include "print/MediaDataList.h"

#include <cstdlib>

namespace {

const MediaDataList* g_media = nullptr;

} // namespace

void SetPrinterMediaData(const MediaDataList* media) {
    g_media = media;
}

const CList<int, int>* FindPrinterMedia(const CString& keyText) {
    if (keyText.IsEmpty() || !g_media) {
        return nullptr;
    }
    // Text "0123" is cut to "012" and gives key 12.
    const int key = std::atoi(keyText.Left(3).c_str());
    return g_media->Find(static_cast<DWORD>(key));
}
