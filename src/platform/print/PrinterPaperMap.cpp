/*
 * Translates between a DEVMODE record and a QPrinter's name, page layout and copy count. Both
 * directions consult kCodes before Qt's own paper codes, so a size listed there comes back as the
 * same code. A size without a usable code travels as its width and length in tenths of a
 * millimetre.
 */
#include "platform/print/PrinterPaperMap.h"

#include "platform/ui/QtText.h"

#include <cmath>
#include <cstring>

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

namespace {

struct CodeId {
    short code;
    QPageSize::PageSizeId id;
};
// Qt's own code table calls 12 and 13 the ISO B sizes; the system's forms mean JIS.
constexpr CodeId kCodes[] = {
    {DMPAPER_B4, QPageSize::JisB4},
    {DMPAPER_B5, QPageSize::JisB5},
    {DMPAPER_JAPANESE_POSTCARD, QPageSize::Postcard},
    {DMPAPER_A2, QPageSize::A2},
};

// Sizes within 1 mm are the same paper.
bool SameSize(const QSizeF& a, const QSizeF& b) {
    // Width and height are compared as given, so 210 x 297 does not match 297 x 210.
    return std::abs(a.width() - b.width()) <= 1.0 && std::abs(a.height() - b.height()) <= 1.0;
}

template <std::size_t N>
void CopyName(char (&to)[N], const QString& from) {
    const CString name = FromQString(from);
    std::memset(to, 0, N);
    // At most N - 1 bytes are copied, so the zero fill always leaves a terminator.
    std::memcpy(to, name.c_str(), std::min<std::size_t>(name.GetLength(), N - 1));
}

} // namespace

short PaperCodeOfPageSize(const QPageSize& size) {
    for (const CodeId& c : kCodes) {
        if (size.id() == c.id) {
            return c.code;
        }
    }
    const int code = size.windowsId();
    // DMPAPER_USER sends PageSizeOfDevMode on to the width and length.
    return code > 0 && code < DMPAPER_USER ? static_cast<short>(code) : static_cast<short>(DMPAPER_USER);
}

// A known paper code wins over the measurements; with neither a known code nor two positive
// measurements the answer is A4.
QPageSize PageSizeOfDevMode(const DEVMODE& dm, const QString& printerName) {
    if (dm.dmPaperSize > 0 && dm.dmPaperSize < DMPAPER_USER) {
        for (const CodeId& c : kCodes) {
            if (dm.dmPaperSize == c.code) {
                return QPageSize(c.id);
            }
        }
        const QPageSize::PageSizeId id = QPageSize::id(dm.dmPaperSize);
        if (id != QPageSize::Custom) {
            return QPageSize(id);
        }
    }
    if (dm.dmPaperWidth <= 0 || dm.dmPaperLength <= 0) {
        return QPageSize(QPageSize::A4);
    }
    const QSizeF mm(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0);
    // The printer's own sizes come before Qt's standard ones: 2100 by 2970 is 210 x 297 mm and
    // takes the first offered size within 1 mm.
    for (const QPageSize& offered : QPrinterInfo::printerInfo(printerName).supportedPageSizes()) {
        if (SameSize(offered.size(QPageSize::Millimeter), mm)) {
            return offered;
        }
    }
    const QPageSize standard(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    if (standard.id() != QPageSize::Custom) {
        return standard;
    }
    return QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

void ApplyDevModeToPrinter(const DEVMODE& dm, QPrinter& printer) {
    // The extra byte ends a name that fills the whole field.
    char device[CCHDEVICENAME + 1] = {};
    std::memcpy(device, dm.dmDeviceName, CCHDEVICENAME);
    const QString name = ToQString(device);
    if (!name.isEmpty() && printer.printerName() != name) {
        // The name is set first because the page size is looked up among the sizes of the printer
        // then current.
        printer.setPrinterName(name);
    }
    printer.setPageSize(PageSizeOfDevMode(dm, printer.printerName()));
    printer.setPageOrientation(dm.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
    if (dm.dmFields & DM_COPIES) {
        // A count of zero or less becomes one copy.
        printer.setCopyCount(std::max<int>(dm.dmCopies, 1));
    }
}

DevModeBlock DevModeOfPrinter(const QPrinter& printer) {
    DevModeBlock dm = MakeDevMode();
    CopyName(dm->dmDeviceName, printer.printerName());
    const QPageLayout layout = printer.pageLayout();
    const QPageSize size = layout.pageSize();
    CopyName(dm->dmFormName, size.name());
    dm->dmPaperSize = PaperCodeOfPageSize(size);
    const QSizeF mm = size.size(QPageSize::Millimeter);
    // Rounding keeps the nearest tenth: 215.9 mm becomes 2159.
    dm->dmPaperWidth = static_cast<short>(std::lround(mm.width() * 10.0));
    dm->dmPaperLength = static_cast<short>(std::lround(mm.height() * 10.0));
    dm->dmOrientation =
        layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // The upper bound keeps the count within a short.
    dm->dmCopies = static_cast<short>(std::clamp(printer.copyCount(), 1, 9999));
    dm->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME;
    return dm;
}
