#include "support/PdfPages.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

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
        const char length[4] = {static_cast<char>(guess >> 24), static_cast<char>(guess >> 16),
                                static_cast<char>(guess >> 8), static_cast<char>(guess)};
        packed.prepend(length, 4);
        all += qUncompress(packed);
        at = end;
    }
    return all;
}

namespace {

QImage Rendered(const QString& pdf, const QString& folder, int dpi, const QStringList& crop) {
    QProcess process;
    process.start("pdftoppm", QStringList{"-r", QString::number(dpi), "-f", "1", "-l", "1"} + crop +
                                  QStringList{"-png", "-singlefile", pdf, folder + "/page"});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return QImage();
    }
    return QImage(folder + "/page.png");
}

} // namespace

QImage RenderedPdfPage(const QString& pdf, const QString& folder, int dpi) {
    return Rendered(pdf, folder, dpi, {});
}

QImage RenderedPdfArea(const QString& pdf, const QString& folder, int dpi, const QRect& area) {
    return Rendered(pdf, folder, dpi,
                    {"-x", QString::number(area.x()), "-y", QString::number(area.y()), "-W",
                     QString::number(area.width()), "-H", QString::number(area.height())});
}

std::vector<PdfPicture> PdfPictures(const QByteArray& pdf) {
    static const QRegularExpression bits(QStringLiteral("/BitsPerComponent\\s+(\\d+)"));
    static const QRegularExpression filter(QStringLiteral("/Filter\\s*/(\\w+)"));
    std::vector<PdfPicture> pictures;
    for (qsizetype at = pdf.indexOf("/Subtype /Image"); at >= 0;
         at = pdf.indexOf("/Subtype /Image", at + 1)) {
        const qsizetype end = pdf.indexOf("stream", at);
        const QString head = QString::fromLatin1(pdf.mid(at, end < 0 ? -1 : end - at));
        PdfPicture picture;
        picture.bits = bits.match(head).captured(1).toInt();
        picture.filter = filter.match(head).captured(1).toLatin1();
        pictures.push_back(picture);
    }
    return pictures;
}
