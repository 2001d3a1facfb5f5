/*
 * Loads a picture through the installed reader, or through the decoder when none is set. Load
 * opens the file, lets ReadOpenPac do the selecting and reading, and closes the handle whatever
 * came back. The reader's results travel unchanged until Translate turns them into Load's codes.
 */
#include "images/PCD.h"

#include "platform/base/CArchive.h"
#include "platform/libs/PhotoCdLibrary.h"
#include "platform/ui/WaitCursor.h"

IMPLEMENT_SERIAL(CPCD, CObject, 0)

namespace {

PhotoCdLibrary* g_library = nullptr;

PhotoCdLibrary& Library() {
    return g_library ? *g_library : PhotoCdDecoder();
}

int Translate(WORD result) {
    switch (result) {
    case 0:
        return CPCD::kOk;
    case 12:
        return CPCD::kWrongFormat;
    case 3000:
    case 3005:
        return CPCD::kBadSize;
    case 3001:
    case 3002:
    case 3004:
    case 3006:
        return CPCD::kReadError;
    case 3003:
        return CPCD::kNoMemory;
    default:
        return CPCD::kOther;
    }
}

WORD ReadOpenPac(PhotoCdLibrary& library, PcdHandle handle, int resolution, int format,
                 HGLOBAL* dib) {
    DWORD mask = 0;
    DWORD unused = 0;
    if (const WORD result = library.GetResolutions(handle, &mask, &unused)) {
        return result;
    }
    // Bit n of mask stands for resolution n: with mask 0x0E, resolutions 1 to 3 pass and 4 gives
    // 3001, which becomes kReadError. The range test comes first because shifting by a negative
    // count or by 32 is undefined.
    if (resolution < 0 || resolution > 31 || !(mask & (1u << resolution))) {
        return 3001;
    }
    if (const WORD result = library.SelectResolution(handle, resolution)) {
        return result;
    }
    if (const WORD result = library.SelectFormat(handle, format)) {
        return result;
    }
    HGLOBAL picture = nullptr;
    const WORD result = library.ReadPicture(handle, 0, &picture);
    // Written only on success, so after a failure the caller's handle is still the null that Load
    // put there.
    if (result == 0) {
        *dib = picture;
    }
    return result;
}

} // namespace

PhotoCdLibrary* CPCD::SetLibrary(PhotoCdLibrary* library) {
    PhotoCdLibrary* previous = g_library;
    g_library = library;
    return previous;
}

int CPCD::Load(const char* path, int resolution, int format, HGLOBAL* dib) {
    *dib = nullptr;
    PhotoCdLibrary& library = Library();
    PcdHandle handle = nullptr;
    if (const WORD opened = library.Open(path, &handle)) {
        return Translate(opened);
    }
    WORD result = 0;
    {
        const CWaitCursor wait;
        result = ReadOpenPac(library, handle, resolution, format, dib);
    }
    library.Close(handle);
    return Translate(result);
}
