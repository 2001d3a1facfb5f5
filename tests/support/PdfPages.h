// Looking inside PDF files the tests print: what their pages draw and how a viewer shows them.
#pragma once

#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

// Every compressed stream of the file inflated and put together: for pages without text or
// pictures, what the pages draw.
QByteArray InflatedPdfStreams(const QByteArray& pdf);

// The first page as the poppler viewer shows it at dpi, its edges smoothed, drawn through a file
// in folder; null when pdftoppm is missing.
QImage RenderedPdfPage(const QString& pdf, const QString& folder, int dpi);

// The first page as a printer puts it on paper at dpi: Ghostscript's rendering without smoothing,
// in which every dot a shape touches takes its colour and every pixel of a picture covers whole
// dots; drawn through a file in folder, null when Ghostscript is missing.
QImage PrintedPdfPage(const QString& pdf, const QString& folder, int dpi);

// A picture the file holds: the bits of each of its colour components and the filter its data
// are packed with ("" without one), as a PDF file written by Qt names them.
struct PdfPicture {
    int bits = 0;
    QByteArray filter;
};
std::vector<PdfPicture> PdfPictures(const QByteArray& pdf);
