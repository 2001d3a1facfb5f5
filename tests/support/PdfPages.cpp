#include "support/PdfPages.h"

#include <QtCore/QProcess>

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

QImage RenderedPdfPage(const QString& pdf, const QString& folder, int dpi) {
    QProcess process;
    process.start("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-png",
                               "-singlefile", pdf, folder + "/page"});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return QImage();
    }
    return QImage(folder + "/page.png");
}
