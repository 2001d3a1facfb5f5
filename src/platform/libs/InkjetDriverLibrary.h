// The user-interface library of an inkjet driver family, through which programs read and set
// the driver settings the ordinary settings record does not carry. The library belongs to the
// driver; no driver on this system ships one, so the loader finds none and every printer is
// served without it. Libraries are found by the printer they belong to, never loaded from a
// path a driver answers. Tests install a loader with a fake driver.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <memory>

using HANDLE = void*;

class InkjetDriverLibrary {
public:
    virtual ~InkjetDriverLibrary() = default;

    // The wrapper's connection calls; a library reached the direct way refuses WrapOpen (0).
    virtual UINT_PTR WrapOpen(HANDLE printer, LPCSTR name, LPCSTR port) = 0;
    virtual void WrapClose(UINT_PTR connection) = 0;
    virtual int WrapDeviceMode(UINT_PTR connection, HANDLE printer, LPCSTR name, LPCSTR port,
                               int mode, int item, void* devMode, void* value, int size) = 0;
    // The configuration library's request, without connection and size.
    virtual int DeviceMode(HANDLE printer, LPCSTR name, LPCSTR port, int mode, int item,
                           void* devMode, void* value) = 0;
};

enum class InkjetLibraryWay { Wrapper, Configuration };

// The library of the named printer's driver reached that way; null when it has none.
std::unique_ptr<InkjetDriverLibrary> AfxLoadInkjetDriverLibrary(const CString& printer,
                                                                InkjetLibraryWay way);

using InkjetDriverLoader =
    std::function<std::unique_ptr<InkjetDriverLibrary>(const CString&, InkjetLibraryWay)>;
// Replaces the loader (empty: none found); returns the previous one.
InkjetDriverLoader AfxSetInkjetDriverLoader(InkjetDriverLoader loader);
