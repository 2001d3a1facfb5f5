// A printer's settings record in the two layouts the print system and the drivers exchange: the
// ANSI form the system keeps (names in code page 932) and the wide form (UTF-16 names) some
// driver libraries take. Both are followed by dmDriverExtra bytes that belong to the driver;
// a record is a block of dmSize + dmDriverExtra bytes, so it travels as a DevModeBlock.
#pragma once

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <memory>

inline constexpr int CCHDEVICENAME = 32;
inline constexpr int CCHFORMNAME = 32;

enum : DWORD {
    DM_ORIENTATION = 0x00000001,
    DM_PAPERSIZE = 0x00000002,
    DM_PAPERLENGTH = 0x00000004,
    DM_PAPERWIDTH = 0x00000008,
    DM_COPIES = 0x00000100,
    DM_DEFAULTSOURCE = 0x00000200,
    DM_PRINTQUALITY = 0x00000400,
    DM_COLLATE = 0x00008000,
    DM_FORMNAME = 0x00010000,
};

enum : short { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };

// The paper codes the system names.
enum : short {
    DMPAPER_LETTER = 1,
    DMPAPER_LEGAL = 5,
    DMPAPER_A3 = 8,
    DMPAPER_A4 = 9,
    DMPAPER_A5 = 11,
    DMPAPER_B4 = 12, // JIS B4
    DMPAPER_B5 = 13, // JIS B5
    DMPAPER_JAPANESE_POSTCARD = 43,
    DMPAPER_A2 = 66,
    DMPAPER_USER = 256,
};

struct DEVMODE {
    char dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength; // 0.1 mm
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    char dmFormName[CCHFORMNAME];
};

struct DEVMODEW {
    char16_t dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength;
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    char16_t dmFormName[CCHFORMNAME];
};

// The wide layout is the ANSI one with its two names twice as long.
static_assert(sizeof(DEVMODEW) == sizeof(DEVMODE) + CCHDEVICENAME + CCHFORMNAME);

// An owned record with its driver bytes.
struct DevModeFree {
    void operator()(void* block) const { delete[] static_cast<std::byte*>(block); }
};
using DevModeBlock = std::unique_ptr<DEVMODE, DevModeFree>;
using DevModeBlockW = std::unique_ptr<DEVMODEW, DevModeFree>;

// A zeroed block of that many bytes (at least the public fields), or null for a size out of
// range.
DevModeBlock AllocDevModeBlock(std::size_t bytes);
DevModeBlockW AllocDevModeBlockW(std::size_t bytes);
// dmSize + dmDriverExtra; 0 for null.
std::size_t DevModeBytes(const DEVMODE* dm);
std::size_t DevModeBytes(const DEVMODEW* dm);
// A fresh record of the public fields only, as a driver without private data answers it.
DevModeBlock MakeDevMode();
