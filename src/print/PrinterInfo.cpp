/*
 * Holds one printer's settings in a DEVMODE block and changes them through the driver's own
 * interface and the Windows spooler calls. Open gets the printer handle, the interface and the
 * block; the Fill methods then load the choice lists, which the Select methods search by name.
 * Source, cartridge, media and quality go through CallDriver, which hands the block to the driver
 * and takes it back changed. Orientation, copies and paper are written into the block's members
 * and passed through MergeDevMode. CreateDC prints from a copy of the block.
 */
#include "print/PrinterInfo.h"

#include "platform/base/CodePage.h"
#include "platform/print/PrinterDC.h"
#include "platform/print/Spooler.h"
#include "platform/ui/ComboBox.h"
#include "print/DevModeValues.h"
#include "print/DialogPrinter.h"
#include "print/PrinterMediaSource.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Driver lists are short; a count beyond this is a confused driver.
constexpr DWORD kMaxChoices = 256;
constexpr int kPaperNameBytes = 64;

struct QualityName {
    int code;
    const char* name;
};
constexpr QualityName kQualities[] = {{1, "きれい"}, {2, "標準"}, {3, "はやい"}};

// A name that fills its whole slot has no terminator, so the length is limited to the slot.
CString NameOf(const char* bytes, std::size_t size) {
    return CString(std::string_view(bytes, strnlen(bytes, size)));
}

} // namespace

// ReadDevMode and CallDriver use this value to choose the record format: ANSI for 1, wide for
// anything else.
CPrinterInfo::CPrinterInfo() : platform(GetPlatformKind()) {}

CPrinterInfo::~CPrinterInfo() {
    Close();
}

// The printer, driver and port names are kept on purpose: Open compares the old printer name with
// the new one to notice a change of printer.
void CPrinterInfo::Close() {
    isVendorDriver = FALSE;
    if (printerHandle) {
        ClosePrinter(printerHandle);
        printerHandle = nullptr;
    }
    CloseDriverUI(driverUI);
    driverUI = nullptr;
    devMode.reset();
    paperSizes.clear();
    paperSources.clear();
    cartridges.clear();
    mediaTypes.clear();
}

// TRUE means that the handle and the driver interface are open. devMode may still be null then, if
// no record could be read; MergeDevMode makes one when it is needed.
BOOL CPrinterInfo::Open(const CString& printer, const CString& driver, const CString& port,
                        const DEVMODE* given) {
    Close();
    // After a switch to another printer the given record is ignored and the driver's defaults are
    // read. On the first Open the old name is empty, which does not count as a change, so the
    // given record is used.
    const bool changed = !printerName.IsEmpty() && printerName != printer;
    printerName = printer;
    driverName = driver;
    portName = port;
    if (!OpenPrinter(printerName, &printerHandle, nullptr)) {
        // Close tests this handle, so it must be null after a failed open.
        printerHandle = nullptr;
        return FALSE;
    }
    driverUI = OpenDriverUI(printerHandle);
    isVendorDriver = driverUI != nullptr;
    if (!driverUI) {
        return FALSE;
    }
    if (changed || !given) {
        devMode = ReadDevMode();
        return TRUE;
    }
    // The copy belongs to this object, and the merge lets the driver bring its members into line
    // with what it supports.
    devMode = CopyDevModeBlock(given);
    MergeDevMode();
    return TRUE;
}

BOOL CPrinterInfo::OpenFromDialog(CPrintDialog* dialog, const DEVMODE* given) {
    return OpenDialogPrinter(dialog, given,
                             [this](const CString& device, const CString& driver,
                                    const CString& port,
                                    const DEVMODE* dm) { return Open(device, driver, port, dm); });
}

BOOL CPrinterInfo::OpenLike(const CPrinterInfo* other, const DEVMODE* given) {
    if (!other) {
        return OpenFromDialog(nullptr, given);
    }
    if (given) {
        return Open(other->printerName, other->driverName, other->portName, given);
    }
    // Open starts with Close, which frees devMode, so the record has to be a copy in case other is
    // this object.
    DevModeBlock copy = other->CopyDevMode();
    if (!copy) {
        return FALSE;
    }
    return Open(other->printerName, other->driverName, other->portName, copy.get());
}

// Returns the driver's default record, not the settings held in devMode, and leaves that member
// untouched. The caller owns the block; null means failure.
DevModeBlock CPrinterInfo::ReadDevMode() const {
    if (driverUI) {
        const CString port = GetPrinterPortName(printerName);
        DWORD size = 0;
        if (CallDriverUI(driverUI, printerHandle, printerName, port, DUI_MODE_SIZE,
                         DUI_ITEM_DEVMODE, nullptr, &size, sizeof(size)) != 0) {
            return nullptr;
        }
        // The interface works with an ANSI record on platform 1 and a wide one elsewhere. The wide
        // one is converted, so devMode is ANSI in both cases.
        if (platform == 1) {
            DevModeBlock dm = AllocDevModeBlock(size);
            if (!dm ||
                CallDriverUI(driverUI, printerHandle, printerName, port, DUI_MODE_DEFAULT,
                             DUI_ITEM_DEVMODE, nullptr, dm.get(), static_cast<int>(size)) != 0 ||
                DevModeBytes(dm.get()) > size) {
                return nullptr;
            }
            return dm;
        }
        DevModeBlockW wide = AllocDevModeBlockW(size);
        if (!wide ||
            CallDriverUI(driverUI, printerHandle, printerName, port, DUI_MODE_DEFAULT,
                         DUI_ITEM_DEVMODE, nullptr, wide.get(), static_cast<int>(size)) != 0 ||
            DevModeBytes(wide.get()) > size) {
            return nullptr;
        }
        return DevModeToAnsi(wide.get());
    }
    // Mode 0 returns the bytes needed, including the driver's private data. Success is a positive
    // value in the second call, so just a negative one is an error.
    const LONG size = DocumentProperties(nullptr, printerHandle, printerName, nullptr, nullptr, 0);
    DevModeBlock dm = size > 0 ? AllocDevModeBlock(static_cast<std::size_t>(size)) : nullptr;
    if (!dm || DocumentProperties(nullptr, printerHandle, printerName, dm.get(), nullptr,
                                  DM_OUT_BUFFER) < 0) {
        return nullptr;
    }
    return dm;
}

// Sends the block through the driver and back, which adjusts members that do not fit together.
// After TRUE devMode is not null, and the setters rely on that when they write to it.
BOOL CPrinterInfo::MergeDevMode() {
    if (!devMode) {
        // Opened without a record: the setters write into the driver's defaults instead of
        // failing their callers.
        devMode = AllocDevModeBlock(sizeof(DEVMODE));
        if (!devMode || DocumentProperties(nullptr, printerHandle, printerName, devMode.get(),
                                           nullptr, DM_OUT_BUFFER) < 0) {
            devMode.reset();
            return FALSE;
        }
    }
    return DocumentProperties(nullptr, printerHandle, printerName, devMode.get(), devMode.get(),
                              DM_IN_BUFFER | DM_OUT_BUFFER) >= 0;
}

// Returns 0 for success. 3 is also this method's own answer when something needed is not open, a
// record cannot be merged or converted, or the item is the version or the DEVMODE, which are not
// requested this way.
int CPrinterInfo::CallDriver(int mode, int item, void* value, int size) {
    if (!printerHandle || !driverUI || !devMode || item == DUI_ITEM_VERSION ||
        item == DUI_ITEM_DEVMODE) {
        return 3;
    }
    // Merged first so that the driver gets a complete record with the members changed since the
    // last call.
    if (!MergeDevMode()) {
        return 3;
    }
    const CString port = GetPrinterPortName(printerName);
    if (platform == 1) {
        return CallDriverUI(driverUI, printerHandle, printerName, port, mode, item, devMode.get(),
                            value, size);
    }
    DevModeBlockW wide = DevModeToWide(devMode.get());
    if (!wide) {
        return 3;
    }
    const int result = CallDriverUI(driverUI, printerHandle, printerName, port, mode, item,
                                    wide.get(), value, size);
    // The driver stores a choice in the record it was given, here the wide copy. Without the way
    // back into devMode the choice would be lost with that copy.
    devMode = DevModeToAnsi(wide.get());
    return devMode ? result : 3;
}

CDC* CPrinterInfo::CreateDC() const {
    DevModeBlock copy = CopyDevModeBlock(devMode.get());
    return CPrinterDC::Create(printerName, copy.get());
}

void CPrinterInfo::DeleteDC(CDC* dc) const {
    delete dc;
}

// The first merge provides a block if there is none, the second lets the driver act on the new
// value. The bit in dmFields is what makes the driver look at the member. SetCopies and
// SelectPaper follow the same pattern.
BOOL CPrinterInfo::SetOrientation(int orientation) {
    if (MergeDevMode()) {
        devMode->dmOrientation = DevModeShort(orientation);
        devMode->dmFields |= DM_ORIENTATION;
        MergeDevMode();
    }
    return TRUE;
}

BOOL CPrinterInfo::SetCopies(int count) {
    if (MergeDevMode()) {
        devMode->dmCopies = DevModeShort(count);
        devMode->dmFields |= DM_COPIES;
        MergeDevMode();
    }
    return TRUE;
}

// The name is looked up in paperSizes, so FillPaperList must have run before.
BOOL CPrinterInfo::SelectPaper(const CString& name) {
    if (MergeDevMode()) {
        devMode->dmPaperSize = DevModeShort(PaperInfoCode(paperSizes, name, DMPAPER_A4));
        devMode->dmFields |= DM_PAPERSIZE;
        MergeDevMode();
    }
    return TRUE;
}

CString CPrinterInfo::GetCurrentPaperName() const {
    return devMode ? GetPaperName(devMode->dmPaperSize) : CString();
}

// Codes and names arrive in parallel arrays, so differing counts leave the list and the combo
// empty. Names stand 64 bytes apart: the third paper, i = 2, starts at byte 128. With a null combo
// just the list is filled, as SetPaper needs it.
void CPrinterInfo::FillPaperList(CComboBox* combo) {
    paperSizes.clear();
    if (combo) {
        combo->ResetContent();
    }
    const CString port = GetPrinterPortName(printerName);
    const LONG count = DeviceCapabilities(printerName, port, DC_PAPERS, nullptr, devMode.get());
    if (count <= 0 || static_cast<DWORD>(count) > kMaxChoices ||
        DeviceCapabilities(printerName, port, DC_PAPERNAMES, nullptr, devMode.get()) != count) {
        return;
    }
    std::vector<WORD> codes(static_cast<std::size_t>(count));
    std::vector<char> names(static_cast<std::size_t>(count) * kPaperNameBytes);
    DeviceCapabilities(printerName, port, DC_PAPERS, codes.data(), devMode.get());
    DeviceCapabilities(printerName, port, DC_PAPERNAMES, names.data(), devMode.get());
    for (LONG i = 0; i < count; ++i) {
        CPaperInfo info{codes[i], NameOf(&names[i * kPaperNameBytes], kPaperNameBytes)};
        if (combo) {
            combo->AddString(info.name);
        }
        paperSizes.push_back(std::move(info));
    }
}

// Asks the driver for the count, the codes and the names. The list is filled only when all three
// requests succeed, and is empty otherwise. Codes take 4 bytes each, so three choices make a
// request of 12 bytes.
void CPrinterInfo::FillChoiceList(PaperInfoList& list, int item, CComboBox* combo) {
    list.clear();
    if (combo) {
        combo->ResetContent();
    }
    DWORD count = 0;
    if (CallDriver(DUI_MODE_COUNT, item, &count, sizeof(count)) != 0 || count == 0 ||
        count > kMaxChoices) {
        return;
    }
    std::vector<DWORD> codes(count);
    std::vector<char> names(count * kDriverChoiceNameBytes);
    if (CallDriver(DUI_MODE_CODES, item, codes.data(), static_cast<int>(count * 4)) != 0 ||
        CallDriver(DUI_MODE_NAMES, item, names.data(), static_cast<int>(names.size())) != 0) {
        return;
    }
    for (DWORD i = 0; i < count; ++i) {
        CPaperInfo info{static_cast<int>(codes[i]),
                        NameOf(&names[i * kDriverChoiceNameBytes], kDriverChoiceNameBytes)};
        if (combo) {
            combo->AddString(info.name);
        }
        // The move comes last because the combo still needs the name.
        list.push_back(std::move(info));
    }
}

void CPrinterInfo::FillSourceList(CComboBox* combo) {
    FillChoiceList(paperSources, DUI_ITEM_SOURCE, combo);
}

void CPrinterInfo::FillCartridgeList(CComboBox* combo) {
    FillChoiceList(cartridges, DUI_ITEM_CARTRIDGE, combo);
    if (combo) {
        // With one choice or none there is nothing to pick, so the combo is disabled.
        combo->EnableWindow(cartridges.size() > 1);
    }
}

void CPrinterInfo::FillMediaList(CComboBox* combo) {
    FillChoiceList(mediaTypes, DUI_ITEM_MEDIA, combo);
}

void CPrinterInfo::FillQualityList(CComboBox* combo) {
    if (combo) {
        combo->ResetContent();
    }
    DWORD count = 0;
    if (CallDriver(DUI_MODE_COUNT, DUI_ITEM_QUALITY, &count, sizeof(count)) != 0 || count == 0 ||
        count > kMaxChoices) {
        return;
    }
    // Each quality entry is a pair of DWORDs, 8 bytes, and the first one is the code: for three
    // entries the codes are at 0, 2 and 4. No list is kept, because the names come from the fixed
    // table.
    std::vector<DWORD> entries(count * 2);
    if (CallDriver(DUI_MODE_CODES, DUI_ITEM_QUALITY, entries.data(), static_cast<int>(count * 8)) !=
        0) {
        return;
    }
    for (DWORD i = 0; combo && i < count; ++i) {
        combo->AddString(GetQualityName(static_cast<int>(entries[i * 2])));
    }
}

CString CPrinterInfo::GetQualityName(int code) {
    for (const QualityName& q : kQualities) {
        if (q.code == code) {
            return SJ(q.name);
        }
    }
    return CString();
}

// The code comes from the driver but its name from the cached list, so that list must be loaded
// first.
CString CPrinterInfo::CurrentChoice(int item, const PaperInfoList& list) {
    DWORD code = 0;
    if (CallDriver(DUI_MODE_CURRENT, item, &code, sizeof(code)) != 0) {
        return CString();
    }
    return PaperInfoName(list, static_cast<int>(code));
}

CString CPrinterInfo::GetCurrentSource() {
    return CurrentChoice(DUI_ITEM_SOURCE, paperSources);
}

CString CPrinterInfo::GetCurrentCartridge() {
    return CurrentChoice(DUI_ITEM_CARTRIDGE, cartridges);
}

// More than a read: if the current media has no name in the list, the driver's default is
// selected, so that the settings agree with the name returned. Load mediaTypes first, or the
// current choice may be replaced.
CString CPrinterInfo::GetCurrentMedia() {
    CString name = CurrentChoice(DUI_ITEM_MEDIA, mediaTypes);
    if (name.IsEmpty()) {
        DWORD code = 0;
        if (CallDriver(DUI_MODE_DEFAULT, DUI_ITEM_MEDIA, &code, sizeof(code)) == 0) {
            name = GetMediaName(static_cast<int>(code));
            SetChoice(DUI_ITEM_MEDIA, static_cast<int>(code));
        }
    }
    return name;
}

CString CPrinterInfo::GetCurrentQuality() {
    DWORD code = 0;
    if (CallDriver(DUI_MODE_CURRENT, DUI_ITEM_QUALITY, &code, sizeof(code)) != 0) {
        return CString();
    }
    return GetQualityName(static_cast<int>(code));
}

// The driver takes the value by address, hence the local. The result does not show whether the
// driver accepted it; CurrentChoice can be asked for that.
BOOL CPrinterInfo::SetChoice(int item, int code) {
    DWORD value = static_cast<DWORD>(code);
    CallDriver(DUI_MODE_SET, item, &value, sizeof(value));
    return TRUE;
}

BOOL CPrinterInfo::SelectSource(const CString& name) {
    return SetChoice(DUI_ITEM_SOURCE, PaperInfoCode(paperSources, name, 0));
}

BOOL CPrinterInfo::SelectCartridge(const CString& name) {
    return SetChoice(DUI_ITEM_CARTRIDGE, PaperInfoCode(cartridges, name, 0));
}

BOOL CPrinterInfo::SelectMedia(const CString& name) {
    return SetChoice(DUI_ITEM_MEDIA, PaperInfoCode(mediaTypes, name, 0));
}

// A name outside the table is sent as code 0.
BOOL CPrinterInfo::SelectQuality(const CString& name) {
    int code = 0;
    for (const QualityName& q : kQualities) {
        if (name == SJ(q.name)) {
            code = q.code;
        }
    }
    return SetChoice(DUI_ITEM_QUALITY, code);
}

// With an orientation pointer, codes from 0 to DMPAPER_USER come back unchanged and the rest are
// mapped before the driver is asked. 257 and 258 both ask about 54 but set landscape and portrait;
// the other cases leave the orientation alone. With a null pointer the code goes to the driver as
// it is.
int CPrinterInfo::TranslatePaperCode(int code, int* orientation) {
    int asked = code;
    if (orientation) {
        if (code >= 0 && code <= DMPAPER_USER) {
            return code;
        }
        switch (code) {
        case 257:
            asked = 54;
            *orientation = DMORIENT_LANDSCAPE;
            break;
        case 258:
            asked = 54;
            *orientation = DMORIENT_PORTRAIT;
            break;
        case 259:
            asked = 20;
            break;
        case 261:
            asked = 7;
            break;
        default:
            asked = DMPAPER_USER;
            break;
        }
    }
    // The driver replaces the value with its own paper code. A refusal gives DMPAPER_USER, which
    // leads SetPaper to a custom size.
    DWORD value = static_cast<DWORD>(asked);
    if (CallDriver(DUI_MODE_TRANSLATE, DUI_ITEM_PAPER, &value, sizeof(value)) != 0) {
        return DMPAPER_USER;
    }
    return static_cast<int>(value);
}

// Selects the translated paper if the driver names it, otherwise a custom size if the driver
// offers one, otherwise leaves the paper alone.
BOOL CPrinterInfo::SetPaper(int code, int orientation, int width, int height) {
    int turned = orientation;
    int translated = TranslatePaperCode(code, &turned);
    // Remembers who loaded the list, so that one filled just for this call is emptied at the end
    // and one the caller loaded is kept.
    const bool filled = paperSizes.empty();
    if (filled) {
        FillPaperList(nullptr);
    }
    const CString name = GetPaperName(translated);
    if (translated != DMPAPER_USER && !name.IsEmpty()) {
        SelectPaper(name);
    } else {
        translated = DMPAPER_USER;
        if (!GetPaperName(DMPAPER_USER).IsEmpty() && MergeDevMode()) {
            const CString port = GetPrinterPortName(printerName);
            // Both extents pack the width into the low word and the length into the high word:
            // 0x05C803E8 stands for 1000 by 1480 tenths of a millimetre.
            const auto lo = static_cast<DWORD>(
                DeviceCapabilities(printerName, port, DC_MINEXTENT, nullptr, devMode.get()));
            const auto hi = static_cast<DWORD>(
                DeviceCapabilities(printerName, port, DC_MAXEXTENT, nullptr, devMode.get()));
            devMode->dmPaperSize = DMPAPER_USER;
            // clamp needs an upper bound not below the lower one, which max ensures. With limits
            // of 1000 and 2970, a width of 3000 becomes 2970.
            devMode->dmPaperWidth =
                DevModeShort(std::clamp<int>(width, LOWORD(lo), std::max(LOWORD(lo), LOWORD(hi))));
            devMode->dmPaperLength =
                DevModeShort(std::clamp<int>(height, HIWORD(lo), std::max(HIWORD(lo), HIWORD(hi))));
            // All three bits are needed, since the driver takes notice only of members that are
            // flagged.
            devMode->dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
            MergeDevMode();
        }
    }
    if (filled) {
        paperSizes.clear();
    }
    // Uses the orientation from the translation, so code 257 ends up landscape whatever the caller
    // asked for.
    SetOrientation(turned);
    return TRUE;
}

// An empty key leaves the media as it is. Otherwise the first number for the key that the driver
// names is selected: for 4 and 9 with just 9 named, it is 9.
void CPrinterInfo::ApplyMedia(const CString& keyText) {
    if (keyText.IsEmpty()) {
        return;
    }
    // 0 also marks "not found yet", which ends the loop at the first hit and is what gets sent if
    // no number fits.
    int code = 0;
    if (const CList<int, int>* numbers = FindPrinterMedia(keyText)) {
        const bool filled = mediaTypes.empty();
        if (filled) {
            FillMediaList(nullptr);
        }
        for (POSITION pos = numbers->GetHeadPosition(); pos && code == 0;) {
            const int number = numbers->GetNext(pos);
            if (!GetMediaName(number).IsEmpty()) {
                code = number;
            }
        }
        if (filled) {
            mediaTypes.clear();
        }
    }
    SetChoice(DUI_ITEM_MEDIA, code);
}
