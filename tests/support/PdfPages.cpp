/*
 * Inspects PDF files in two ways: by searching their bytes for keywords, without parsing objects,
 * and by running an outside program that draws page one into a file which is then loaded. Both
 * renderers go through Ran, and a failure there or in loading comes back as a null image.
 * Ghostscript's output has its own reader, ReadRawColour, while pdftoppm's PNG is loaded by
 * QImage.
 */
#include "support/PdfPages.h"

#include <fstream>
#include <string>

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

namespace {

// Whether the program ran and ended well within a minute.
bool Ran(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is also false when the program could not be started, so a missing tool and a
    // timeout both give false.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A raw colour picture file of 8-bit channels (PPM), or null. Read here: a whole page at 600 dpi
// is more than the picture readers take.
QImage ReadRawColour(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::string magic;
    in >> magic;
    const auto number = [&in]() {
        while (in >> std::ws && in.peek() == '#') {
            std::string comment;
            std::getline(in, comment);
        }
        long value = -1;
        in >> value;
        return value;
    };
    const long width = number();
    const long height = number();
    const long maxValue = number();
    // Exactly one whitespace byte parts the header from the pixels; skipping more could swallow
    // pixel bytes that look like whitespace.
    in.get();
    constexpr long kMostDots = 20000;
    if (!in || magic != "P6" || width <= 0 || height <= 0 || width > kMostDots ||
        height > kMostDots || maxValue != 255) {
        return {};
    }
    QImage page(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB888);
    // Row by row, because QImage pads each line to a multiple of four bytes: 5 pixels are 15 bytes
    // in the file but 16 in memory.
    for (int y = 0; y < page.height() && in; ++y) {
        in.read(reinterpret_cast<char*>(page.scanLine(y)), width * 3);
    }
    return in ? page : QImage();
}

} // namespace

QByteArray InflatedPdfStreams(const QByteArray& pdf) {
    QByteArray all;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        at += 7;
        const qsizetype end = pdf.indexOf("endstream", at);
        if (end < 0) {
            break;
        }
        QByteArray packed = pdf.mid(at, end - at);
        // qUncompress wants the length in front; it grows its buffer when the guess is short.
        const quint32 guess = static_cast<quint32>(packed.size() * 16);
        // High byte first, as qUncompress reads it: 100 packed bytes give a guess of 1600, stored
        // as 0, 0, 6, 64.
        const char length[4] = {static_cast<char>(guess >> 24), static_cast<char>(guess >> 16),
                                static_cast<char>(guess >> 8), static_cast<char>(guess)};
        packed.prepend(length, 4);
        all += qUncompress(packed);
        at = end;
    }
    return all;
}

QImage RenderedPdfPage(const QString& pdf, const QString& folder, int dpi) {
    // -singlefile keeps the page number out of the output name, so the result is page.png.
    if (!Ran("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-png", "-singlefile",
                          pdf, folder + "/page"})) {
        return QImage();
    }
    return QImage(folder + "/page.png");
}

QImage PrintedPdfPage(const QString& pdf, const QString& folder, int dpi) {
    const QString file = folder + "/printed.ppm";
    if (!Ran("gs", {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dFirstPage=1", "-dLastPage=1",
                    "-sDEVICE=ppmraw", "-r" + QString::number(dpi), "-dGraphicsAlphaBits=1",
                    "-dTextAlphaBits=1", "-dNOINTERPOLATE", "-sOutputFile=" + file, pdf})) {
        return QImage();
    }
    return ReadRawColour(file);
}

std::vector<PdfPicture> PdfPictures(const QByteArray& pdf) {
    static const QRegularExpression bits(QStringLiteral("/BitsPerComponent\\s+(\\d+)"));
    static const QRegularExpression filter(QStringLiteral("/Filter\\s*/(\\w+)"));
    std::vector<PdfPicture> pictures;
    for (qsizetype at = pdf.indexOf("/Subtype /Image"); at >= 0;
         at = pdf.indexOf("/Subtype /Image", at + 1)) {
        // Stopping at the picture's own data keeps a later object's entries from being taken for
        // this one's; entries written before /Subtype are not seen.
        const qsizetype end = pdf.indexOf("stream", at);
        const QString head = QString::fromLatin1(pdf.mid(at, end < 0 ? -1 : end - at));
        PdfPicture picture;
        // Without a match captured(1) is empty, which leaves 0 bits or an empty filter.
        picture.bits = bits.match(head).captured(1).toInt();
        picture.filter = filter.match(head).captured(1).toLatin1();
        pictures.push_back(picture);
    }
    return pictures;
}
