/*
 * Binds a driver's user-interface library to an open printer and converts settings records between
 * the single-byte and wide layouts. OpenDriverUI tries the wrapper library first and the
 * configuration library second, then tests the binding with a version request through
 * CallDriverUI, which picks its route by wrapHandle. The caller owns the binding it gets and must
 * give it back to CloseDriverUI. The conversions re-encode the two names and copy the remaining
 * fields and the driver's bytes unchanged.
 */
#include "print/DriverUI.h"

#include "platform/base/CodePage.h"
#include "platform/print/Spooler.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Accepted answers to the version request, both ends included: the high word must be 1.
constexpr DWORD kMinVersion = 0x10000;
constexpr DWORD kMaxVersion = 0x1FFFF;

// A list such as "LPT1:,COM1:" gives "LPT1:"; text without a comma comes back whole.
CString FirstPort(const CString& ports) {
    const int comma = ports.Find(',');
    return comma < 0 ? ports : ports.Left(comma);
}

// The public fields between the device name and the form name are the same in both layouts.
constexpr std::size_t kPublicStart = offsetof(DEVMODE, dmSpecVersion);
constexpr std::size_t kPublicBytes = offsetof(DEVMODE, dmFormName) - kPublicStart;
static_assert(offsetof(DEVMODEW, dmFormName) - offsetof(DEVMODEW, dmSpecVersion) == kPublicBytes);
// Added to dmSize on the way to the wide layout and taken off on the way back.
constexpr WORD kWideExtra = sizeof(DEVMODEW) - sizeof(DEVMODE);

template <std::size_t N>
void WideName(char16_t (&to)[N], const char (&from)[N]) {
    // A full name field may have no terminator, so the length is bounded by N.
    const std::u16string wide = cp932::ToUtf16(std::string_view(from, strnlen(from, N)));
    std::fill(std::begin(to), std::end(to), u'\0');
    // Copying at most N - 1 units leaves the last zero of the fill as terminator.
    std::copy_n(wide.begin(), std::min(wide.size(), N - 1), to);
}

template <std::size_t N>
void AnsiName(char (&to)[N], const char16_t (&from)[N]) {
    std::size_t length = 0;
    while (length < N && from[length] != u'\0') {
        ++length;
    }
    std::string ansi = cp932::FromUtf16(std::u16string_view(from, length));
    // A name cut short never ends in half a double-byte character.
    std::size_t keep = 0;
    // With N = 4, one single-byte character followed by two double-byte ones keeps 3 bytes: the
    // second pair would end at 5, past the limit of 3.
    for (std::size_t i = 0; i < ansi.size();) {
        const std::size_t step = cp932::IsLeadByte(static_cast<unsigned char>(ansi[i])) ? 2 : 1;
        if (i + step > N - 1) {
            break;
        }
        i += step;
        keep = i;
    }
    std::fill(std::begin(to), std::end(to), '\0');
    std::memcpy(to, ansi.data(), keep);
}

} // namespace

int GetPlatformKind() {
    return 3;
}

DriverUIBinding* OpenDriverUI(HANDLE printer) {
    PrinterRecord record;
    if (!GetPrinterRecord(printer, record)) {
        return nullptr;
    }
    const CString name = record.name;
    const CString port = FirstPort(record.port);
    auto binding = std::make_unique<DriverUIBinding>();
    binding->platform = GetPlatformKind();
    if (binding->platform != 1) {
        if (auto wrapper = AfxLoadInkjetDriverLibrary(name, InkjetLibraryWay::Wrapper)) {
            const UINT_PTR handle = wrapper->WrapOpen(printer, name, port);
            // A wrapper that loads but gives a zero handle is dropped with this block, and the
            // configuration library gets its turn.
            if (handle != 0) {
                binding->module = std::move(wrapper);
                binding->wrapHandle = handle;
            }
        }
    }
    if (!binding->module) {
        binding->module = AfxLoadInkjetDriverLibrary(name, InkjetLibraryWay::Configuration);
        if (!binding->module) {
            return nullptr;
        }
    }
    DWORD version = 0;
    // A nonzero answer or a version out of range rejects the binding. It is released to
    // CloseDriverUI so that a wrapper handle is closed before the module is destroyed.
    if (CallDriverUI(binding.get(), printer, name, port, DUI_MODE_CURRENT, DUI_ITEM_VERSION,
                     nullptr, &version, sizeof(version)) != 0 ||
        version < kMinVersion || version > kMaxVersion) {
        CloseDriverUI(binding.release());
        return nullptr;
    }
    return binding.release();
}

void CloseDriverUI(DriverUIBinding* binding) {
    if (!binding) {
        return;
    }
    // The handle came from this module, so it is closed while the module still exists; the delete
    // below then destroys the module.
    if (binding->module && binding->wrapHandle != 0) {
        binding->module->WrapClose(binding->wrapHandle);
    }
    delete binding;
}

int CallDriverUI(DriverUIBinding* binding, HANDLE printer, LPCSTR printerName, LPCSTR portName,
                 int mode, int item, void* devMode, void* value, int size) {
    if (!binding || !printer || !printerName) {
        return 1;
    }
    if (!binding->module) {
        return 3;
    }
    // Only the wrapper is told the size of the value buffer; the direct request has no such
    // argument.
    if (binding->wrapHandle != 0) {
        return binding->module->WrapDeviceMode(binding->wrapHandle, printer, printerName, portName,
                                               mode, item, devMode, value, size);
    }
    return binding->module->DeviceMode(printer, printerName, portName, mode, item, devMode, value);
}

CString GetPrinterPortName(const CString& printerName) {
    for (const PrinterRecord& r : EnumPrinterRecords()) {
        if (r.name == printerName) {
            return FirstPort(r.port);
        }
    }
    return CString();
}

DevModeBlockW DevModeToWide(const DEVMODE* dm) {
    // A shorter record is refused because the fixed fields copied below would run past its end.
    if (!dm || dm->dmSize < sizeof(DEVMODE)) {
        return nullptr;
    }
    const std::size_t publicAnsi = dm->dmSize;
    // A dmSize of sizeof(DEVMODE) + 8 with 100 driver bytes asks for sizeof(DEVMODEW) + 108 bytes.
    DevModeBlockW wide = AllocDevModeBlockW(publicAnsi + kWideExtra + dm->dmDriverExtra);
    if (!wide) {
        return nullptr;
    }
    WideName(wide->dmDeviceName, dm->dmDeviceName);
    std::memcpy(reinterpret_cast<std::byte*>(wide.get()) + offsetof(DEVMODEW, dmSpecVersion),
                reinterpret_cast<const std::byte*>(dm) + kPublicStart, kPublicBytes);
    WideName(wide->dmFormName, dm->dmFormName);
    // Fields a newer record carries after the form name, then the driver's bytes.
    std::memcpy(reinterpret_cast<std::byte*>(wide.get()) + sizeof(DEVMODEW),
                reinterpret_cast<const std::byte*>(dm) + sizeof(DEVMODE),
                publicAnsi - sizeof(DEVMODE) + dm->dmDriverExtra);
    // The block copied above brought the old dmSize with it, so the new one is written afterwards;
    // dmDriverExtra stays right as copied.
    wide->dmSize = static_cast<WORD>(publicAnsi + kWideExtra);
    return wide;
}

DevModeBlock DevModeToAnsi(const DEVMODEW* dm) {
    if (!dm || dm->dmSize < sizeof(DEVMODEW)) {
        return nullptr;
    }
    // The check above keeps this at sizeof(DEVMODE) or more, so the subtraction in the last copy
    // cannot wrap.
    const std::size_t publicAnsi = dm->dmSize - kWideExtra;
    DevModeBlock ansi = AllocDevModeBlock(publicAnsi + dm->dmDriverExtra);
    if (!ansi) {
        return nullptr;
    }
    AnsiName(ansi->dmDeviceName, dm->dmDeviceName);
    std::memcpy(reinterpret_cast<std::byte*>(ansi.get()) + kPublicStart,
                reinterpret_cast<const std::byte*>(dm) + offsetof(DEVMODEW, dmSpecVersion),
                kPublicBytes);
    AnsiName(ansi->dmFormName, dm->dmFormName);
    std::memcpy(reinterpret_cast<std::byte*>(ansi.get()) + sizeof(DEVMODE),
                reinterpret_cast<const std::byte*>(dm) + sizeof(DEVMODEW),
                publicAnsi - sizeof(DEVMODE) + dm->dmDriverExtra);
    ansi->dmSize = static_cast<WORD>(publicAnsi);
    return ansi;
}

DevModeBlock CopyDevModeBlock(const DEVMODE* dm) {
    const std::size_t bytes = DevModeBytes(dm);
    DevModeBlock copy = AllocDevModeBlock(bytes);
    if (copy) {
        std::memcpy(copy.get(), dm, bytes);
    }
    return copy;
}
