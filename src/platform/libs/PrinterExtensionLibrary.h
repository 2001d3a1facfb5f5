// The extension library of a printer driver family that lets a program keep a connection to the
// printer and read and set the driver's paper, source, media, quality, copies, orientation and
// banner printing. The library belongs to the driver; no driver on this system ships one, so the
// loader finds none and the printer is served without it. A library is found by the driver it
// belongs to, never loaded from the driver's folder or the search path. Tests install a loader
// with a fake driver.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <memory>

struct DEVMODE;

// Records of the range requests. The code lists are native pointers to buffers the caller
// supplies.
struct ExtPaperRange {
    WORD minWidth;
    WORD minLength;
    WORD maxWidth;
    WORD maxLength;
    WORD count;
    WORD* codes;
};
struct ExtChoiceRange {
    WORD count;
    WORD elementSize;
    WORD* codes;
};
// Item 205: banner printing.
struct ExtBannerRecord {
    DWORD one;
    DWORD twelve;
    DWORD flags;
};
// Item 213: the name of a code.
struct ExtNameQuery {
    DWORD reserved0;
    DWORD reserved1;
    DWORD length;
    DWORD kind; // 1 paper size, 2 paper source, 3 media type
    DWORD code;
    char* buffer;
};

class PrinterExtensionLibrary {
public:
    virtual ~PrinterExtensionLibrary() = default;

    // Each answers 0 on success unless said otherwise.
    virtual int Open(LPCSTR printer, LPCSTR port, int version, const DEVMODE* devMode,
                     UINT_PTR* connection) = 0;
    virtual void Close(UINT_PTR connection) = 0;
    virtual int GetData(UINT_PTR connection, int item, void* buffer) = 0;
    // value is the item's value itself or a record's address, as the item takes it.
    virtual int SetData(UINT_PTR connection, int item, INT_PTR value) = 0;
    virtual int GetRange(UINT_PTR connection, int item, void* record) = 0;
    // The settings record's size without a buffer, else the bytes written; <= 0 on failure.
    virtual int GetDevMode(UINT_PTR connection, void* buffer) = 0;
    // Non-zero on success.
    virtual int GetDriverInfo(UINT_PTR connection, WORD* value) = 0;
    virtual int GetCommandLevel(UINT_PTR connection, int command) = 0;
};

// The extension library of the named driver; null when it has none.
std::unique_ptr<PrinterExtensionLibrary> AfxLoadPrinterExtension(const CString& driver);

using PrinterExtensionLoader =
    std::function<std::unique_ptr<PrinterExtensionLibrary>(const CString&)>;
PrinterExtensionLoader AfxSetPrinterExtensionLoader(PrinterExtensionLoader loader);
