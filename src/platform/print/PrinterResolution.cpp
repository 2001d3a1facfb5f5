#include "platform/print/PrinterResolution.h"

#include <algorithm>
#include <cmath>
#include <dlfcn.h>

#include <QtCore/QByteArray>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtPrintSupport/QPrintEngine>
#include <QtPrintSupport/QPrinter>

namespace {

// The resolution of a PDF file, which has no dots, and of a queue that does not say.
constexpr int kFineDpi = 1200;
// What a printer's resolution can be; anything else is a misreading.
constexpr int kLeastDpi = 72;
constexpr int kMostDpi = 9600;

// Qt's CUPS engine keeps the options chosen in its print dialog's properties under this key, as
// a list of names and values.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The coarser axis of a resolution in dots per inch or per centimetre; 0 when out of range.
int CoarserDpi(int x, int y, bool perCentimetre) {
    const int dots = std::min(x, y);
    const int dpi = perCentimetre ? static_cast<int>(std::lround(dots * 2.54)) : dots;
    return dpi >= kLeastDpi && dpi <= kMostDpi ? dpi : 0;
}

// The few entry points of the CUPS client library that a queue is asked through. The library is
// loaded when first needed: Qt's print system plugin links it, and without it there is no queue
// to ask.
class CupsClient {
public:
    static const CupsClient* Get() {
        static const CupsClient client;
        return client.m_ready ? &client : nullptr;
    }

    // The queue's printer-resolution-default in dots per inch (the coarser axis), or 0.
    int DefaultResolution(const QString& queue) const {
        // Values of the printing protocol.
        constexpr int kGetPrinterAttributes = 0x000B;
        constexpr int kOperationGroup = 0x01;
        constexpr int kResolutionTag = 0x32;
        constexpr int kKeywordTag = 0x44;
        constexpr int kUriTag = 0x45;
        constexpr int kPerCentimetre = 4;
        void* request = m_newRequest(kGetPrinterAttributes);
        if (!request) {
            return 0;
        }
        // The scheduler knows its own queues by their path whatever host names them.
        const QByteArray uri = "ipp://localhost/printers/" + QUrl::toPercentEncoding(queue);
        m_addString(request, kOperationGroup, kUriTag, "printer-uri", nullptr, uri.constData());
        m_addString(request, kOperationGroup, kKeywordTag, "requested-attributes", nullptr,
                    "printer-resolution-default");
        // The request is the library's to free.
        void* answer = m_doRequest(nullptr, request, "/");
        if (!answer) {
            return 0;
        }
        int dpi = 0;
        if (void* attribute =
                m_findAttribute(answer, "printer-resolution-default", kResolutionTag)) {
            int y = 0;
            int units = 0;
            const int x = m_getResolution(attribute, 0, &y, &units);
            dpi = CoarserDpi(x, y, units == kPerCentimetre);
        }
        m_delete(answer);
        return dpi;
    }

private:
    CupsClient() {
        // Kept for the program's life, as the plugin that links it is.
        void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            return;
        }
        m_ready = Bind(library, "ippNewRequest", m_newRequest) &&
                  Bind(library, "ippAddString", m_addString) &&
                  Bind(library, "cupsDoRequest", m_doRequest) &&
                  Bind(library, "ippFindAttribute", m_findAttribute) &&
                  Bind(library, "ippGetResolution", m_getResolution) &&
                  Bind(library, "ippDelete", m_delete);
    }

    template <typename Function>
    static bool Bind(void* library, const char* name, Function& function) {
        function = reinterpret_cast<Function>(dlsym(library, name));
        return function != nullptr;
    }

    void* (*m_newRequest)(int) = nullptr;
    void* (*m_addString)(void*, int, int, const char*, const char*, const char*) = nullptr;
    void* (*m_doRequest)(void*, void*, const char*) = nullptr;
    void* (*m_findAttribute)(void*, const char*, int) = nullptr;
    int (*m_getResolution)(void*, int, int*, int*) = nullptr;
    void (*m_delete)(void*) = nullptr;
    bool m_ready = false;
};

// The Resolution chosen for the printer's jobs, or 0 when none was.
int ChosenResolution(QPrinter& printer) {
    const QStringList options = printer.printEngine()->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == QLatin1String("Resolution")) {
            return ResolutionOfOption(options[i + 1]);
        }
    }
    return 0;
}

} // namespace

int ResolutionOfOption(const QString& value) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,5})(?:x(\\d{1,5}))?(dpi|dpcm)$"));
    const QRegularExpressionMatch match = form.match(value.trimmed());
    if (!match.hasMatch()) {
        return 0;
    }
    const int x = match.captured(1).toInt();
    const int y = match.capturedLength(2) > 0 ? match.captured(2).toInt() : x;
    return CoarserDpi(x, y, match.captured(3) == QLatin1String("dpcm"));
}

int QueueDefaultResolution(const QString& queue) {
    const CupsClient* cups = queue.isEmpty() ? nullptr : CupsClient::Get();
    return cups ? cups->DefaultResolution(queue) : 0;
}

void MatchPrinterResolution(QPrinter& printer) {
    if (printer.paintingActive()) {
        return;
    }
    int dpi = 0;
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        dpi = ChosenResolution(printer);
        if (dpi == 0) {
            dpi = QueueDefaultResolution(printer.printerName());
        }
    }
    printer.setResolution(dpi > 0 ? dpi : kFineDpi);
}
