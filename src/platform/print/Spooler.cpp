/*
 * Answers Windows-style spooler calls from a catalogue of printer records, by default Qt's printer
 * list followed by a PDF entry. Names go through FindPrinter, which lists the catalogue anew on
 * each call unless a PrinterListingScope is alive, when one shared listing serves. OpenPrinter
 * copies the record it finds into a heap object that serves as the handle. GetPrinterRecord and
 * DocumentProperties answer from that copy until ClosePrinter deletes it.
 */
#include "platform/print/Spooler.h"

#include "platform/base/CodePage.h"
#include "platform/print/PrinterPaperMap.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiDefs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

namespace {

// The stride of the DC_PAPERNAMES output. At most 63 bytes of a name are copied, so each slot ends
// in a zero.
constexpr int kPaperNameBytes = 64;

// Rounds instead of truncating: 215.9 mm gives 2159 even if the floating-point product falls just
// below it.
LONG Tenths(double mm) {
    return static_cast<LONG>(std::lround(mm * 10.0));
}

// Papers without a standard code share 256, so their name and size are what tells them apart.
PrinterPaper PaperOf(const QPageSize& size) {
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return PrinterPaper{static_cast<WORD>(PaperCodeOfPageSize(size)), FromQString(size.name()),
                        POINT{Tenths(mm.width()), Tenths(mm.height())}};
}

// The desktop's queues, and the PDF file printer (no name) that is always there.
class DesktopCatalog : public PrinterCatalog {
public:
    std::vector<PrinterRecord> Printers() override {
        std::vector<PrinterRecord> out;
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
            PrinterRecord r;
            r.name = FromQString(info.printerName());
            r.driver = FromQString(info.makeAndModel());
            r.port = r.name;
            // CUPS makes the copies of every queue itself.
            r.copyLimit = 9999;
            for (const QPageSize& size : info.supportedPageSizes()) {
                r.papers.push_back(PaperOf(size));
            }
            // The user-defined paper has no size of its own, hence 0 x 0; its limits are in the
            // extents. A queue without custom sizes keeps both extents at zero.
            if (info.supportsCustomPageSizes()) {
                const QSizeF lo = info.minimumPhysicalPageSize().size(QPageSize::Millimeter);
                const QSizeF hi = info.maximumPhysicalPageSize().size(QPageSize::Millimeter);
                r.minExtent = POINT{Tenths(lo.width()), Tenths(lo.height())};
                r.maxExtent = POINT{Tenths(hi.width()), Tenths(hi.height())};
                r.papers.push_back(PrinterPaper{DMPAPER_USER, SJ("ユーザー定義サイズ"), {0, 0}});
            }
            r.defaultPaper = PaperCodeOfPageSize(info.defaultPageSize());
            out.push_back(std::move(r));
        }
        out.push_back(PdfPrinter());
        return out;
    }

private:
    // The name stays empty, which is how FindPrinter reaches this record for a null or empty name.
    // The copy limit stays 1 and the default paper A4.
    static PrinterRecord PdfPrinter() {
        PrinterRecord r;
        r.driver = "PDF";
        r.port = "FILE:";
        for (const auto id :
             {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::JisB4, QPageSize::JisB5,
              QPageSize::Letter, QPageSize::Legal, QPageSize::Postcard, QPageSize::A2}) {
            r.papers.push_back(PaperOf(QPageSize(id)));
        }
        r.papers.push_back(PrinterPaper{DMPAPER_USER, SJ("ユーザー定義サイズ"), {0, 0}});
        r.minExtent = POINT{100, 100};
        r.maxExtent = POINT{32000, 32000};
        return r;
    }
};

PrinterCatalog* g_catalog = nullptr;

// An installed catalogue is not owned here: it must outlive its use, or be replaced first.
PrinterCatalog& Catalog() {
    static DesktopCatalog desktop;
    return g_catalog ? *g_catalog : desktop;
}

// The listing of the outermost PrinterListingScope alive, once made.
struct ScopedListing {
    // Active with no printers means that a scope is open but no name has been looked up in it yet.
    bool active = false;
    std::optional<std::vector<PrinterRecord>> printers;
};
ScopedListing g_scopedListing;

// Takes the first record whose name matches. From the shared listing the record is copied, since
// later lookups need it; from a fresh listing it can be moved out.
bool FindPrinter(LPCSTR name, PrinterRecord& out) {
    const CString wanted(name ? name : "");
    if (g_scopedListing.active) {
        if (!g_scopedListing.printers) {
            g_scopedListing.printers = Catalog().Printers();
        }
        for (const PrinterRecord& r : *g_scopedListing.printers) {
            if (r.name == wanted) {
                out = r;
                return true;
            }
        }
        return false;
    }
    for (PrinterRecord& r : Catalog().Printers()) {
        if (r.name == wanted) {
            out = std::move(r);
            return true;
        }
    }
    return false;
}

// An open printer: its record as the print system gave it when it was opened. Its record and
// settings are answered from here while it stays open, as a printer stays while a handle to it
// is open, without asking the print system about every queue again.
struct OpenPrinterHandle {
    PrinterRecord record;
};

} // namespace

// The answer for a catalogue that shows no dialogs: it counts as cancelled, so DocumentProperties
// leaves its output alone.
LONG PrinterCatalog::ShowSettingsDialog(HWND__*, const PrinterRecord&, DEVMODE&) {
    return IDCANCEL;
}

PrinterCatalog* AfxSetPrinterCatalog(PrinterCatalog* catalog) {
    // The listing came from the previous catalogue. An open scope stays active and lists the new
    // one at its next lookup.
    g_scopedListing.printers.reset();
    return std::exchange(g_catalog, catalog);
}

// The flag must be read into m_outermost before the body sets it, or no scope would count as the
// outermost and the listing would never be dropped.
PrinterListingScope::PrinterListingScope() : m_outermost(!g_scopedListing.active) {
    g_scopedListing.active = true;
}

PrinterListingScope::~PrinterListingScope() {
    if (m_outermost) {
        g_scopedListing = ScopedListing{};
    }
}

BOOL OpenPrinter(LPCSTR name, HANDLE* printer, void*) {
    if (!printer) {
        return FALSE;
    }
    *printer = nullptr;
    // The caller's handle is already null here, so a failed open leaves no stale value in it. On
    // success the caller owns the handle and must pass it to ClosePrinter.
    PrinterRecord record;
    if (!FindPrinter(name, record)) {
        return FALSE;
    }
    *printer = new OpenPrinterHandle{std::move(record)};
    return TRUE;
}

BOOL ClosePrinter(HANDLE printer) {
    delete static_cast<OpenPrinterHandle*>(printer);
    return printer != nullptr;
}

BOOL GetPrinterRecord(HANDLE printer, PrinterRecord& out) {
    if (!printer) {
        return FALSE;
    }
    out = static_cast<const OpenPrinterHandle*>(printer)->record;
    return TRUE;
}

// Asks the catalogue each time, even inside a listing scope.
std::vector<PrinterRecord> EnumPrinterRecords() {
    return Catalog().Printers();
}

LONG DocumentProperties(HWND__* window, HANDLE printer, LPCSTR device, DEVMODE* out,
                        const DEVMODE* in, DWORD mode) {
    PrinterRecord found;
    // An open handle wins over the device name, which is looked up only without one.
    if (!printer && !FindPrinter(device, found)) {
        return -1;
    }
    const PrinterRecord& record =
        printer ? static_cast<const OpenPrinterHandle*>(printer)->record : found;
    if (!out || mode == 0) {
        return sizeof(DEVMODE);
    }
    if ((mode & DM_IN_PROMPT) && !record.settingsDialog) {
        return IDCANCEL;
    }
    // The result is built in a block of its own and copied out at the end. A cancelled dialog thus
    // leaves the output untouched, and input and output may be the same record.
    DevModeBlock merged = MakeDevMode();
    merged->dmPaperSize = record.defaultPaper;
    // The input replaces the defaults whole, paper included. Only the fixed part is copied, so the
    // size is set to match and the driver's extra bytes to none.
    if ((mode & DM_IN_BUFFER) && in) {
        std::memcpy(merged.get(), in, sizeof(DEVMODE));
        merged->dmSize = sizeof(DEVMODE);
        merged->dmDriverExtra = 0;
    }
    // The name is that of the printer asked, whatever the input carried. Clearing first and
    // copying at most CCHDEVICENAME - 1 bytes keeps it terminated.
    std::memset(merged->dmDeviceName, 0, CCHDEVICENAME);
    std::memcpy(merged->dmDeviceName, record.name.c_str(),
                std::min<std::size_t>(record.name.GetLength(), CCHDEVICENAME - 1));
    if (merged->dmCopies < 1) {
        merged->dmCopies = 1;
    }
    if ((mode & DM_IN_PROMPT) && Catalog().ShowSettingsDialog(window, record, *merged) != IDOK) {
        return IDCANCEL;
    }
    std::memcpy(out, merged.get(), sizeof(DEVMODE));
    return IDOK;
}

// A call without output gives the count to size the buffer by. Codes, names and sizes follow the
// order of the record's papers, so one index means the same paper in all three.
LONG DeviceCapabilities(LPCSTR device, LPCSTR, WORD capability, void* output, const DEVMODE*) {
    PrinterRecord r;
    if (!FindPrinter(device, r)) {
        return -1;
    }
    const auto count = static_cast<LONG>(r.papers.size());
    switch (capability) {
    case DC_PAPERS:
        if (output) {
            auto* codes = static_cast<WORD*>(output);
            for (const PrinterPaper& p : r.papers) {
                *codes++ = p.code;
            }
        }
        return count;
    case DC_PAPERNAMES:
        if (output) {
            auto* names = static_cast<char*>(output);
            for (const PrinterPaper& p : r.papers) {
                std::memset(names, 0, kPaperNameBytes);
                std::memcpy(names, p.name.c_str(),
                            std::min<std::size_t>(p.name.GetLength(), kPaperNameBytes - 1));
                names += kPaperNameBytes;
            }
        }
        return count;
    case DC_PAPERSIZE:
        if (output) {
            auto* sizes = static_cast<POINT*>(output);
            for (const PrinterPaper& p : r.papers) {
                *sizes++ = p.size;
            }
        }
        return count;
    // Each extent must fit 16 bits. The PDF printer's largest, 32000 by 32000, is 0x7D00 in both
    // halves and packs to 0x7D007D00.
    case DC_MINEXTENT:
        return static_cast<LONG>(
            MAKELONG(static_cast<WORD>(r.minExtent.x), static_cast<WORD>(r.minExtent.y)));
    case DC_MAXEXTENT:
        return static_cast<LONG>(
            MAKELONG(static_cast<WORD>(r.maxExtent.x), static_cast<WORD>(r.maxExtent.y)));
    case DC_COPIES:
        return r.copyLimit;
    // Zero means a known printer but a capability not answered here, as opposed to -1 for an
    // unknown printer.
    default:
        return 0;
    }
}
