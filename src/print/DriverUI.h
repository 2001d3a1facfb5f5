// The binding of an inkjet driver's user-interface library to one open printer, the one request
// the system sends through it, and the small printer functions its holder needs around the
// requests: the printer's port and the two layouts of its settings record.
#pragma once

#include "platform/base/CString.h"
#include "platform/libs/InkjetDriverLibrary.h"
#include "platform/print/DevMode.h"

#include <memory>

// Request modes and items of the driver library.
enum : int {
    DUI_MODE_SIZE = 0,
    DUI_MODE_COUNT = 1,
    DUI_MODE_CURRENT = 2,
    DUI_MODE_SET = 3,
    DUI_MODE_CODES = 4,
    DUI_MODE_DEFAULT = 6,
    DUI_MODE_NAMES = 7,
    DUI_MODE_TRANSLATE = 8,
};
enum : int {
    DUI_ITEM_VERSION = 1,
    DUI_ITEM_DEVMODE = 2,
    DUI_ITEM_CARTRIDGE = 3,
    DUI_ITEM_MEDIA = 4,
    DUI_ITEM_QUALITY = 5,
    DUI_ITEM_PAPER = 11,
    DUI_ITEM_SOURCE = 50,
};
inline constexpr int kDriverChoiceNameBytes = 128;

// 1 for the single-byte systems, 2 for the older wide ones, 3 for the current wide ones: this
// system passes wide settings records, as the current ones do.
int GetPlatformKind();

struct DriverUIBinding {
    int platform = 3;
    int interfaceKind = 1;
    std::unique_ptr<InkjetDriverLibrary> module;
    UINT_PTR wrapHandle = 0; // 0: the configuration library's request is used directly
};

// The binding of the printer's driver library, or null: the printer is not of the family.
DriverUIBinding* OpenDriverUI(HANDLE printer);
void CloseDriverUI(DriverUIBinding* binding);
// The driver's answer, 0 = success; 1 without a binding, printer or name, 3 for a binding
// without a library.
int CallDriverUI(DriverUIBinding* binding, HANDLE printer, LPCSTR printerName, LPCSTR portName,
                 int mode, int item, void* devMode, void* value, int size);
// The first port of the printer of that name; empty when there is none.
CString GetPrinterPortName(const CString& printerName);

DevModeBlockW DevModeToWide(const DEVMODE* dm);
DevModeBlock DevModeToAnsi(const DEVMODEW* dm);
DevModeBlock CopyDevModeBlock(const DEVMODE* dm);
