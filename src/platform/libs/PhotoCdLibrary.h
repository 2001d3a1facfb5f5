// The Photo CD reader's six operations, in place of the closed Photo CD library: open an image
// pac, tell its resolutions, select a resolution and a pixel format, read the picture into a
// packed DIB and close. Each returns the library's 16-bit result, 0 for success. Our own decoder
// answers through PhotoCdDecoder(); tests put a fake of their own in its place.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"

// The library's results beyond 0 that the decoder gives.
enum PhotoCdResult : WORD {
    kPcdOk = 0,
    kPcdWrongFormat = 12,    // not an image pac, or a pixel format it does not offer
    kPcdNoResolution = 3001, // the resolution is not in the file
    kPcdOpenFailed = 3002,   // the file cannot be opened
    kPcdNoMemory = 3003,     // the picture cannot be allocated
    kPcdShortFile = 3004,    // the file ends before the picture does
};

// The resolutions an image pac holds uncompressed; the Huffman-coded 4Base (4) and 16Base (5)
// are not decoded and never appear in the mask.
enum PhotoCdResolution : int {
    kPcdBase16 = 1, // 192 x 128
    kPcdBase4 = 2,  // 384 x 256
    kPcdBase = 3,   // 768 x 512
};

// The pixel formats: 11 and 13 give 24-bit colour, 10 an 8-bit grey picture.
enum PhotoCdFormat : int {
    kPcdGrey8 = 10,
    kPcdColour24 = 11,
    kPcdColour24Thumbnail = 13,
};

using PcdHandle = void*;

class PhotoCdLibrary {
public:
    virtual ~PhotoCdLibrary() = default;
    virtual WORD Open(const char* path, PcdHandle* handle) = 0;
    // Bit n of the mask is set for each resolution n the file holds; the second value is not
    // used.
    virtual WORD GetResolutions(PcdHandle handle, DWORD* mask, DWORD* unused) = 0;
    virtual WORD SelectResolution(PcdHandle handle, int resolution) = 0;
    virtual WORD SelectFormat(PcdHandle handle, int format) = 0;
    // On 0 the handle holds a new movable packed DIB owned by the caller.
    virtual WORD ReadPicture(PcdHandle handle, int reserved, HGLOBAL* dib) = 0;
    virtual WORD Close(PcdHandle handle) = 0;
};

// Our decoder of image pacs.
PhotoCdLibrary& PhotoCdDecoder();
