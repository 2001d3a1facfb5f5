/*
 * Keeps one connection to a printer driver's extension library and turns the driver's numeric
 * choices into names for combo boxes and back. Open must succeed first; it leaves the three cached
 * lists empty, so a Fill or Refresh method has to run before a name or code can be found. The
 * driver holds the current settings, the lists hold just the choices: a Select method finds the
 * code for a name in its list or table and writes it to the driver. SetPaper and ApplyMedia do the
 * same for a document's wishes, borrowing an empty list for the call. GetDevModeBlock takes the
 * result out, and CreateDC prints from it.
 */
#include "print/PrinterExtension.h"

#include "platform/base/CodePage.h"
#include "platform/print/PrinterDC.h"
#include "platform/print/Spooler.h"
#include "platform/ui/ComboBox.h"
#include "print/DevModeValues.h"
#include "print/DialogPrinter.h"
#include "print/DriverUI.h"
#include "print/PrinterMediaSource.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kDriverInfo = 0x30;
constexpr int kNameCommand = 213;
constexpr DWORD kKindPaper = 1;
constexpr DWORD kKindSource = 2;
constexpr DWORD kKindMedia = 3;
constexpr int kSourceAuto = 7;
constexpr int kSourceRoll = 256;
constexpr int kSourceRollCut = 257;
constexpr DWORD kBannerOn = 4;
constexpr DWORD kBannerOptions = 0x8 | 0x20;
// Counts the terminator: a name of 255 bytes still fits, and QueryName drops a longer one instead
// of cutting it.
constexpr std::size_t kNameBytes = 256;
// Upper limit for counts reported by the driver, tested before a buffer is sized from them.
constexpr WORD kMaxCodes = 1024;
constexpr int kOptionWords = 16;
// The paper record is read as eight words with the code in word 6, but written as four words with
// the code in word 2.
constexpr int kPaperPaddingWords = 8;

// DMPAPER_USER is 256; the range adds thirty more codes, the same ones FillList asks the driver to
// name.
bool IsUserSize(int code) {
    return code == DMPAPER_USER || (code >= 768 && code <= 797);
}

struct QualityName {
    int code;
    const char* name;
};
constexpr QualityName kQualities[] = {{1, "きれい"}, {2, "速い"}};

// An empty result means that the driver does not offer the code, and callers test for that. It
// works because FillList stores no choice without a name.
CString NameIn(const std::vector<DriverChoice>& list, int code) {
    for (const DriverChoice& c : list) {
        if (c.code == code) {
            return c.name;
        }
    }
    return CString();
}

// The first entry wins when two choices share a name. An unknown name or an empty list gives 0.
int CodeIn(const std::vector<DriverChoice>& list, const CString& name) {
    for (const DriverChoice& c : list) {
        if (c.name == name) {
            return c.code;
        }
    }
    return 0;
}

void Show(const std::vector<DriverChoice>& list, CComboBox* combo) {
    if (!combo) {
        return;
    }
    combo->ResetContent();
    for (const DriverChoice& c : list) {
        combo->AddString(c.name);
    }
}

// Fills a list for the length of a question when it is empty, and empties it again after.
class TemporaryList {
public:
    // Call sites pass "list is empty and the fill succeeded" as the flag, so the filling happens
    // while the arguments are evaluated. The flag is therefore true just when this scope loaded
    // the list, and a list that was loaded before stays as it is.
    TemporaryList(std::vector<DriverChoice>& list, bool fill) : m_list(list), m_filled(fill) {}
    ~TemporaryList() {
        if (m_filled) {
            m_list.clear();
        }
    }
    // A copy would empty the list at the end of its own scope, while the first object's scope
    // still needs it.
    TemporaryList(const TemporaryList&) = delete;
    TemporaryList& operator=(const TemporaryList&) = delete;

private:
    std::vector<DriverChoice>& m_list;
    bool m_filled;
};

} // namespace

CPrinterExtension::~CPrinterExtension() {
    Close();
}

// Can be called repeatedly, since a connection of 0 skips the driver call. The connection has to
// be ended before the module is released, because the call goes through the module. The lists go
// too, as their codes belong to the driver being left.
void CPrinterExtension::Close() {
    if (extensionModule && connection != 0) {
        extensionModule->Close(connection);
    }
    connection = 0;
    extensionModule.reset();
    printerName.Empty();
    driverName.Empty();
    portName.Empty();
    paperSizes.clear();
    paperSources.clear();
    mediaTypes.clear();
    fastQualityAllowed = FALSE;
}

// TRUE means a checked, working connection. Failures before the driver's own Open keep the printer
// names but leave connection at 0, which the other methods test; later failures go through Close,
// which clears the names as well.
BOOL CPrinterExtension::Open(const CString& printer, const CString& driver, const CString& port,
                             const DEVMODE* devMode) {
    // The record may be the one this client handed out; keep a copy across the close.
    DevModeBlock given = CopyDevModeBlock(devMode);
    Close();
    printerName = printer;
    driverName = driver;
    portName = port;
    HANDLE handle = nullptr;
    if (!OpenPrinter(printer, &handle, nullptr)) {
        return FALSE;
    }
    PrinterRecord record;
    const BOOL known = GetPrinterRecord(handle, record);
    ClosePrinter(handle);
    if (!known) {
        return FALSE;
    }
    // The search runs on an upper-cased copy so that letter case does not matter; the spelling
    // kept below is the record's own.
    CString upper = record.driver;
    upper.MakeUpper();
    if (upper.Find("EPSON") < 0) {
        return FALSE;
    }
    // The spooler's record replaces the driver name passed by the caller, so the name kept is the
    // one the check and the module load are based on.
    driverName = record.driver;
    extensionModule = AfxLoadPrinterExtension(record.driver);
    if (!extensionModule || !given) {
        return FALSE;
    }
    // The value goes through a local so that connection stays 0 if the driver refuses; Close would
    // otherwise end a connection that was not made.
    UINT_PTR opened = 0;
    if (extensionModule->Open(printer, port, 2, given.get(), &opened) != 0) {
        Close();
        return FALSE;
    }
    connection = opened;
    // The connection is kept only if the driver reports the expected info word and offers the name
    // command, on which QueryName depends, at level 1 to 3. Note the opposite senses: 0 from
    // GetDriverInfo is a failure, while 0 from Open, GetData, GetRange and SetData is success.
    // connection is already set here, so Close also ends it on the driver's side.
    WORD info = 0;
    const int level = extensionModule->GetCommandLevel(connection, kNameCommand);
    if (extensionModule->GetDriverInfo(connection, &info) == 0 || info != kDriverInfo ||
        level < 1 || level > 3) {
        Close();
        return FALSE;
    }
    return TRUE;
}

BOOL CPrinterExtension::OpenFromDialog(CPrintDialog* dialog, const DEVMODE* devMode) {
    return OpenDialogPrinter(dialog, devMode,
                             [this](const CString& device, const CString& driver,
                                    const CString& port,
                                    const DEVMODE* dm) { return Open(device, driver, port, dm); });
}

// Makes a separate connection to the printer that other holds. Without a devMode the settings are
// read from other's connection, so that case fails if other is closed.
BOOL CPrinterExtension::OpenLike(const CPrinterExtension* other, const DEVMODE* devMode) {
    if (!other) {
        return OpenFromDialog(nullptr, devMode);
    }
    // Declared outside the block because devMode points into it until Open has made its own copy.
    DevModeBlock own;
    if (!devMode) {
        own = other->GetDevModeBlock();
        if (!own) {
            return FALSE;
        }
        devMode = own.get();
    }
    // Copies are needed because Open begins with Close, which empties the member strings. If other
    // is this object, references to them would be empty before they were used.
    const CString printer = other->printerName;
    const CString driver = other->driverName;
    const CString port = other->portName;
    return Open(printer, driver, port, devMode);
}

// Asks twice: a null buffer yields the size, then the block is filled. A record that claims more
// bytes than were allocated is refused, since copying it later would read past the block. The
// caller owns the result, and null covers a closed connection as well as a failure.
DevModeBlock CPrinterExtension::GetDevModeBlock() const {
    if (connection == 0) {
        return nullptr;
    }
    const int size = extensionModule->GetDevMode(connection, nullptr);
    DevModeBlock dm = size > 0 ? AllocDevModeBlock(static_cast<std::size_t>(size)) : nullptr;
    if (!dm || extensionModule->GetDevMode(connection, dm.get()) <= 0 ||
        DevModeBytes(dm.get()) > static_cast<std::size_t>(size)) {
        return nullptr;
    }
    return dm;
}

// The settings are taken from the connection at this moment, so paper, media and copies must be
// chosen before the call.
CDC* CPrinterExtension::CreateDC() const {
    DevModeBlock dm = GetDevModeBlock();
    return dm ? CPrinterDC::Create(printerName, dm.get()) : nullptr;
}

void CPrinterExtension::DeleteDC(CDC* dc) const {
    if (connection != 0) {
        delete dc;
    }
}

BOOL CPrinterExtension::SetCopies(int count) {
    return connection != 0 && extensionModule->SetData(connection, EXT_ITEM_COPIES, count) == 0;
}

// Returns -1 when closed or refused. A WORD widens to 0 to 65535, so -1 cannot be mistaken for a
// driver value.
int CPrinterExtension::GetWord(int item) {
    WORD value = 0;
    if (connection == 0 || extensionModule->GetData(connection, item, &value) != 0) {
        return -1;
    }
    return value;
}

int CPrinterExtension::GetOrientation() {
    return std::max(GetWord(EXT_ITEM_ORIENTATION), 0);
}

BOOL CPrinterExtension::SetOrientation(int orientation) {
    if (connection == 0) {
        return FALSE;
    }
    // An unchanged value is not written again. A failed read gives -1, which matches no real
    // orientation, so the write is still tried.
    if (GetWord(EXT_ITEM_ORIENTATION) == orientation) {
        return TRUE;
    }
    return extensionModule->SetData(connection, EXT_ITEM_ORIENTATION, orientation) == 0;
}

BOOL CPrinterExtension::IsRollPaperSource() {
    const int source = GetWord(EXT_ITEM_SOURCE);
    return source == kSourceRoll || source == kSourceRollCut;
}

BOOL CPrinterExtension::HasRollPaperSource() {
    if (connection == 0) {
        return FALSE;
    }
    // If the fill fails the list is empty, and the answer is then FALSE.
    TemporaryList temporary(paperSources, paperSources.empty() && FillSourceList());
    return std::any_of(paperSources.begin(), paperSources.end(), [](const DriverChoice& c) {
        return c.code == kSourceRoll || c.code == kSourceRollCut;
    });
}

// The banner flag is read only after a roll source is found to be selected; with another source
// the answer is FALSE whatever the flag says.
BOOL CPrinterExtension::IsRollPaperBanner() {
    if (!IsRollPaperSource()) {
        return FALSE;
    }
    ExtBannerRecord banner{1, 12, 0};
    return extensionModule->GetData(connection, EXT_ITEM_BANNER, &banner) == 0 &&
           (banner.flags & kBannerOn) != 0;
}

// GetRange tells which flags the driver supports. TRUE for a driver without banner printing means
// that nothing went wrong, not that the banner is on.
BOOL CPrinterExtension::EnableBanner() {
    if (connection == 0) {
        return FALSE;
    }
    ExtBannerRecord range{1, 12, 0};
    if (extensionModule->GetRange(connection, EXT_ITEM_BANNER, &range) != 0) {
        return FALSE;
    }
    if ((range.flags & kBannerOn) == 0) {
        return TRUE;
    }
    // Adds those of the two option bits that the driver supports and drops its other bits: a range
    // of 0x1C gives 0x04 | 0x08, so 0x0C is written.
    ExtBannerRecord on{1, 12, kBannerOn | (range.flags & kBannerOptions)};
    // For record items the value argument carries an address; copies, orientation and source pass
    // the number itself.
    return extensionModule->SetData(connection, EXT_ITEM_BANNER, reinterpret_cast<INT_PTR>(&on)) ==
           0;
}

// The first call, with a null buffer, yields the length and the second fills the buffer. The
// module is used without a test, so the caller must have checked the connection, as FillList does.
CString CPrinterExtension::QueryName(DWORD kind, int code) {
    ExtNameQuery query{0, 0, 0, kind, static_cast<DWORD>(code), nullptr};
    if (extensionModule->GetData(connection, EXT_ITEM_NAME, &query) != 0 ||
        query.length + 1 > kNameBytes) {
        return CString();
    }
    char buffer[kNameBytes] = {};
    query.buffer = buffer;
    if (extensionModule->GetData(connection, EXT_ITEM_NAME, &query) != 0) {
        return CString();
    }
    // Ends the text even if the driver wrote up to the last byte.
    buffer[kNameBytes - 1] = '\0';
    return CString(buffer);
}

// The list is emptied first, so a failure leaves it empty and not out of date. GetRange runs
// twice, once for the count and once for the codes, then QueryName names each code; a code without
// a name is left out.
BOOL CPrinterExtension::FillList(std::vector<DriverChoice>& list, int item, DWORD kind,
                                 bool userSizes) {
    list.clear();
    if (connection == 0) {
        return FALSE;
    }
    std::vector<WORD> codes;
    // Paper has its own range record, which carries the size limits as well as the codes.
    if (item == EXT_ITEM_PAPER) {
        ExtPaperRange range{};
        if (extensionModule->GetRange(connection, item, &range) != 0 || range.count > kMaxCodes) {
            return FALSE;
        }
        codes.resize(range.count);
        range.codes = codes.data();
        if (extensionModule->GetRange(connection, item, &range) != 0) {
            return FALSE;
        }
    } else {
        // The codes land in a buffer of WORDs, so a driver with another element size is refused;
        // its data would not match the buffer.
        ExtChoiceRange range{};
        if (extensionModule->GetRange(connection, item, &range) != 0 || range.count > kMaxCodes ||
            range.elementSize != sizeof(WORD)) {
            return FALSE;
        }
        codes.resize(range.count);
        range.codes = codes.data();
        if (extensionModule->GetRange(connection, item, &range) != 0) {
            return FALSE;
        }
    }
    for (WORD code : codes) {
        const CString name = QueryName(kind, code);
        if (!name.IsEmpty()) {
            list.push_back({code, name});
        }
    }
    // The further user codes are asked for one by one, and only if the driver offers DMPAPER_USER
    // itself.
    if (userSizes && !NameIn(list, DMPAPER_USER).IsEmpty()) {
        for (int code = 768; code <= 797; ++code) {
            const CString name = QueryName(kind, code);
            if (!name.IsEmpty()) {
                list.push_back({code, name});
            }
        }
    }
    return TRUE;
}

BOOL CPrinterExtension::FillPaperSizeList() {
    return FillList(paperSizes, EXT_ITEM_PAPER, kKindPaper, true);
}

BOOL CPrinterExtension::FillSourceList() {
    return FillList(paperSources, EXT_ITEM_SOURCE, kKindSource, false);
}

BOOL CPrinterExtension::FillMediaList() {
    return FillList(mediaTypes, EXT_ITEM_MEDIA, kKindMedia, false);
}

// The source result waits in a local so that the media and paper lists are reloaded even when the
// sources fail.
BOOL CPrinterExtension::RefreshLists() {
    const BOOL sources = FillSourceList();
    return RefreshMediaAndSizes() && sources;
}

// All three steps run before their results are joined, so one failure does not stop the others.
// SetMediaType(-1) keeps the media and works out fastQualityAllowed afresh.
BOOL CPrinterExtension::RefreshMediaAndSizes() {
    const BOOL media = FillMediaList();
    const BOOL sizes = FillPaperSizeList();
    const BOOL quality = SetMediaType(-1);
    return media && sizes && quality;
}

void CPrinterExtension::ShowPaperSizes(CComboBox* combo) const {
    Show(paperSizes, combo);
}

void CPrinterExtension::ShowSources(CComboBox* combo) const {
    Show(paperSources, combo);
}

void CPrinterExtension::ShowMedia(CComboBox* combo) const {
    Show(mediaTypes, combo);
}

// Shows the fixed table without asking the driver; whether code 2 is accepted for the current
// media is told by fastQualityAllowed.
void CPrinterExtension::ShowQualities(CComboBox* combo) {
    if (!combo) {
        return;
    }
    combo->ResetContent();
    for (const QualityName& q : kQualities) {
        combo->AddString(SJ(q.name));
    }
}

// This and the lookups below search the cached lists, not the driver, so they find nothing until
// the matching Fill method has run.
CString CPrinterExtension::GetPaperSizeName(int code) const {
    return NameIn(paperSizes, code);
}

CString CPrinterExtension::GetSourceName(int code) const {
    return NameIn(paperSources, code);
}

CString CPrinterExtension::GetMediaName(int code) const {
    return NameIn(mediaTypes, code);
}

int CPrinterExtension::FindPaperSizeCode(const CString& name) const {
    return CodeIn(paperSizes, name);
}

int CPrinterExtension::FindSourceCode(const CString& name) const {
    return CodeIn(paperSources, name);
}

int CPrinterExtension::FindMediaCode(const CString& name) const {
    return CodeIn(mediaTypes, name);
}

CString CPrinterExtension::GetCurrentPaperSize() {
    WORD record[kPaperPaddingWords] = {};
    if (connection == 0 || extensionModule->GetData(connection, EXT_ITEM_PAPER, record) != 0) {
        return CString();
    }
    return GetPaperSizeName(record[6]);
}

// A failed read gives -1, which matches no entry because the listed codes are not negative, so
// failure shows as an empty name.
CString CPrinterExtension::GetCurrentSource() {
    return GetSourceName(GetWord(EXT_ITEM_SOURCE));
}

CString CPrinterExtension::GetCurrentMedia() {
    return GetMediaName(GetWord(EXT_ITEM_MEDIA));
}

// Word 1 of the record is the quality and word 2 the media code. Writers read the whole record
// first and change single words, so that the rest goes back as the driver gave it.
BOOL CPrinterExtension::ReadMediaRecord(WORD record[4]) {
    return connection != 0 &&
           extensionModule->GetData(connection, EXT_ITEM_MEDIA_QUALITY, record) == 0;
}

CString CPrinterExtension::GetCurrentQuality() {
    WORD record[4] = {};
    if (!ReadMediaRecord(record)) {
        return CString();
    }
    for (const QualityName& q : kQualities) {
        if (q.code == record[1]) {
            return SJ(q.name);
        }
    }
    return CString();
}

// All four outputs are written, as 0 on failure, so none of the pointers may be null.
BOOL CPrinterExtension::GetPaperSizeRange(int* minWidth, int* minLength, int* maxWidth,
                                          int* maxLength) {
    ExtPaperRange range{};
    const bool ok =
        connection != 0 && extensionModule->GetRange(connection, EXT_ITEM_PAPER, &range) == 0;
    *minWidth = ok ? range.minWidth : 0;
    *minLength = ok ? range.minLength : 0;
    *maxWidth = ok ? range.maxWidth : 0;
    *maxLength = ok ? range.maxLength : 0;
    return ok;
}

// Sets the media, or keeps it for -1, and finds out by trial whether quality 2 is allowed. With
// the record {1, 1, 5, 0} and code 7 it writes {1, 2, 7, 0} and reads the record back. If word 1
// has become 1, fastQualityAllowed is FALSE. Then {1, 1, 7, 0} is written to restore the old
// quality.
BOOL CPrinterExtension::SetMediaType(int code) {
    WORD record[4] = {};
    if (!ReadMediaRecord(record)) {
        return FALSE;
    }
    // The option and its detail are read before the first write to the media record, so that they
    // can be put back at the end.
    WORD option[kOptionWords] = {};
    WORD detail[kOptionWords] = {};
    bool optionActive = false;
    if (record[0] != 0 && extensionModule->GetData(connection, EXT_ITEM_OPTION, option) == 0 &&
        option[0] != 0 &&
        extensionModule->GetData(connection, EXT_ITEM_OPTION_DETAIL, detail) == 0) {
        optionActive = true;
    }
    // With -1 such a record is left untouched and fast quality counts as not allowed; a real code
    // forces word 0 to 1 instead.
    if (record[0] != 1) {
        if (code == -1) {
            fastQualityAllowed = FALSE;
            return FALSE;
        }
        record[0] = 1;
    }
    const WORD quality = record[1];
    record[1] = 2;
    if (code != -1) {
        record[2] = static_cast<WORD>(code);
    }
    // The record must be read back here: the test that follows needs the driver's answer, not the
    // 2 just stored.
    if (extensionModule->SetData(connection, EXT_ITEM_MEDIA_QUALITY,
                                 reinterpret_cast<INT_PTR>(record)) != 0 ||
        !ReadMediaRecord(record)) {
        return FALSE;
    }
    fastQualityAllowed = record[1] == 2;
    record[1] = quality;
    // The read-back may have changed the media word, so the wanted code is stored again. A new
    // media also turns the saved option off, which keeps its detail from being written below.
    if (code != -1) {
        record[2] = static_cast<WORD>(code);
        if (optionActive) {
            option[0] = 0;
        }
    }
    if (extensionModule->SetData(connection, EXT_ITEM_MEDIA_QUALITY,
                                 reinterpret_cast<INT_PTR>(record)) != 0) {
        return FALSE;
    }
    if (optionActive) {
        extensionModule->SetData(connection, EXT_ITEM_OPTION, reinterpret_cast<INT_PTR>(option));
        if (option[0] == 1) {
            extensionModule->SetData(connection, EXT_ITEM_OPTION_DETAIL,
                                     reinterpret_cast<INT_PTR>(detail));
        }
    }
    return TRUE;
}

// A name outside the table selects code 3. Only word 1 changes, so the media stays as it was.
BOOL CPrinterExtension::SelectQuality(const CString& name) {
    WORD record[4] = {};
    if (!ReadMediaRecord(record)) {
        return FALSE;
    }
    int code = 3;
    for (const QualityName& q : kQualities) {
        if (name == SJ(q.name)) {
            code = q.code;
        }
    }
    if (code == record[1]) {
        return TRUE;
    }
    record[1] = static_cast<WORD>(code);
    return extensionModule->SetData(connection, EXT_ITEM_MEDIA_QUALITY,
                                    reinterpret_cast<INT_PTR>(record)) == 0;
}

BOOL CPrinterExtension::SelectMedia(const CString& name) {
    return SetMediaType(FindMediaCode(name));
}

// Media and sizes are reloaded even if the source was already selected, so the lists match the
// source on return. A closed connection shows up as -1.
BOOL CPrinterExtension::SelectSource(const CString& name) {
    const int current = GetWord(EXT_ITEM_SOURCE);
    if (current < 0) {
        return FALSE;
    }
    const int code = FindSourceCode(name);
    if (code != current && extensionModule->SetData(connection, EXT_ITEM_SOURCE, code) != 0) {
        return FALSE;
    }
    return RefreshMediaAndSizes();
}

BOOL CPrinterExtension::SelectPaperSize(const CString& name) {
    WORD record[kPaperPaddingWords] = {};
    if (connection == 0 || extensionModule->GetData(connection, EXT_ITEM_PAPER, record) != 0) {
        return FALSE;
    }
    const int code = FindPaperSizeCode(name);
    if (code == record[6]) {
        return TRUE;
    }
    // A user size needs its measurements, which the short record below leaves at 0, so it takes
    // the way through a DEVMODE.
    if (IsUserSize(code)) {
        return SelectUserPaper(name);
    }
    WORD named[4] = {0, 0, static_cast<WORD>(code), 0};
    return extensionModule->SetData(connection, EXT_ITEM_PAPER, reinterpret_cast<INT_PTR>(named)) ==
           0;
}

// Finds the size's measurements, puts them into a copy of the current settings and opens the
// printer again with that copy. The connection is a new one afterwards, and the lists that Open
// cleared are loaded again.
BOOL CPrinterExtension::SelectUserPaper(const CString& name) {
    DevModeBlock dm = GetDevModeBlock();
    if (!dm) {
        return FALSE;
    }
    const LONG count = DeviceCapabilities(printerName, portName, DC_PAPERS, nullptr, dm.get());
    if (count <= 0 || count > kMaxCodes) {
        return FALSE;
    }
    std::vector<WORD> codes(static_cast<std::size_t>(count));
    std::vector<POINT> sizes(static_cast<std::size_t>(count));
    DeviceCapabilities(printerName, portName, DC_PAPERS, codes.data(), dm.get());
    DeviceCapabilities(printerName, portName, DC_PAPERSIZE, sizes.data(), dm.get());
    // Must come before Open, which empties the list searched here.
    const int code = FindPaperSizeCode(name);
    const auto at = std::find(codes.begin(), codes.end(), static_cast<WORD>(code));
    if (at == codes.end()) {
        return FALSE;
    }
    // DC_PAPERS and DC_PAPERSIZE fill parallel arrays, so the code's position also finds its size,
    // in tenths of a millimetre like the DEVMODE members.
    const POINT size = sizes[static_cast<std::size_t>(at - codes.begin())];
    dm->dmPaperWidth = DevModeShort(size.x);
    dm->dmPaperLength = DevModeShort(size.y);
    dm->dmPaperSize = DevModeShort(code);
    // Open clears the members before it reads its arguments, so it gets copies.
    const CString printer = printerName;
    const CString driver = driverName;
    const CString port = portName;
    if (Open(printer, driver, port, dm.get())) {
        RefreshLists();
    }
    return TRUE;
}

int CPrinterExtension::FindPaperBySize(int width, int length, BOOL widthOnly) const {
    DevModeBlock dm = GetDevModeBlock();
    if (!dm) {
        return -1;
    }
    const LONG count = DeviceCapabilities(printerName, portName, DC_PAPERS, nullptr, dm.get());
    if (count <= 0 || count > kMaxCodes) {
        return -1;
    }
    std::vector<WORD> codes(static_cast<std::size_t>(count));
    std::vector<POINT> sizes(static_cast<std::size_t>(count));
    DeviceCapabilities(printerName, portName, DC_PAPERS, codes.data(), dm.get());
    DeviceCapabilities(printerName, portName, DC_PAPERSIZE, sizes.data(), dm.get());
    int remembered = -1;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // The match is exact and in tenths of a millimetre, the unit of DC_PAPERSIZE.
        if (sizes[i].x != width || (!widthOnly && sizes[i].y != length)) {
            continue;
        }
        if (remembered >= 0 || !IsUserSize(codes[i])) {
            return codes[i];
        }
        // A user size is held back while the scan goes on: 256 followed by 9 gives 9, and 256
        // alone is returned after the loop.
        remembered = codes[i];
    }
    return remembered;
}

// Turns document paper codes into driver codes in one step, without chaining: 261 becomes 257 and
// is not then searched by width, as a document's own 257 is. That search may give -1.
int CPrinterExtension::MapDocumentPaper(int code, int width, int length) const {
    switch (code) {
    case 257:
        return FindPaperBySize(width, length, TRUE);
    case 259:
        return 263;
    case 260:
        return 264;
    case 261:
        return 257;
    default:
        return code;
    }
}

// Selects the mapped paper if the driver names it, otherwise a custom size if the driver offers
// one, otherwise leaves the paper alone. TRUE says only that a connection was open.
BOOL CPrinterExtension::SetPaper(int code, int orientation, int width, int height) {
    if (connection == 0) {
        return FALSE;
    }
    int mapped = MapDocumentPaper(code, width, height);
    // SelectPaperSize finds its code by name, so the list has to stay filled until the paper is
    // set.
    TemporaryList temporary(paperSizes, paperSizes.empty() && FillPaperSizeList());
    // A custom size is first looked up among the driver's papers; -1 leaves the name empty and
    // leads to the custom branch.
    if (mapped == DMPAPER_USER) {
        mapped = FindPaperBySize(width, height, FALSE);
    }
    const CString name = mapped >= 0 ? GetPaperSizeName(mapped) : CString();
    if (!name.IsEmpty()) {
        SelectPaperSize(name);
    } else if (!GetPaperSizeName(DMPAPER_USER).IsEmpty()) {
        int minWidth = 0;
        int minLength = 0;
        int maxWidth = 0;
        int maxLength = 0;
        GetPaperSizeRange(&minWidth, &minLength, &maxWidth, &maxLength);
        // clamp needs an upper bound not below the lower one, which max ensures. With limits of
        // 890 and 3290, a width of 4000 becomes 3290 and 500 becomes 890.
        const int w = std::clamp(width, minWidth, std::max(minWidth, maxWidth));
        const int h = std::clamp(height, minLength, std::max(minLength, maxLength));
        WORD user[4] = {static_cast<WORD>(w), static_cast<WORD>(h), DMPAPER_USER, 0};
        extensionModule->SetData(connection, EXT_ITEM_PAPER, reinterpret_cast<INT_PTR>(user));
    }
    // Comes last because a user size may have replaced the connection on the way.
    SetOrientation(orientation);
    return TRUE;
}

// The source is settled before the media, because SelectSource reloads the media list for the new
// source.
BOOL CPrinterExtension::ApplyMedia(const CString& keyText, BOOL banner) {
    if (connection == 0) {
        return FALSE;
    }
    {
        TemporaryList temporary(paperSources, paperSources.empty() && FillSourceList());
        bool bannerOn = false;
        if (banner && !IsRollPaperSource()) {
            const CString roll = GetSourceName(kSourceRoll);
            if (!roll.IsEmpty() && SelectSource(roll)) {
                EnableBanner();
                bannerOn = true;
            }
        }
        // The name is tested first, since an unlisted one would make SelectSource write code 0.
        const CString automatic = GetSourceName(kSourceAuto);
        if (!bannerOn && !automatic.IsEmpty()) {
            SelectSource(automatic);
        }
    }
    if (keyText.IsEmpty()) {
        return TRUE;
    }
    // Stays 1 if the key has no numbers or the driver names none of them. Otherwise the first
    // named number in list order wins: for 5, 8, 3 and a driver that names 3 and 8, it is 8.
    int code = 1;
    if (const CList<int, int>* numbers = FindPrinterMedia(keyText)) {
        TemporaryList temporary(mediaTypes, mediaTypes.empty() && FillMediaList());
        for (POSITION pos = numbers->GetHeadPosition(); pos;) {
            const int number = numbers->GetNext(pos);
            if (!GetMediaName(number).IsEmpty()) {
                code = number;
                break;
            }
        }
    }
    return SetMediaType(code);
}
