// A sheet printed as the print loop prints one page, into a PDF file on A4 at 600 dpi, and the
// benchmark's own profile, in a temporary folder, for the settings printing reads.
#pragma once

#include "LabelSheetDesign.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "support/ProgramPrinter.h"

#include <memory>
#include <string>

#include <QtCore/QTemporaryDir>

// The sheet printed as the print loop prints one page, into a new PDF file.
inline void PrintSheet(CVexaroDoc& doc, const QString& pdf) {
    LabelSheetSite site(doc.GetPage(0));
    auto writer = A4PdfWriter(pdf, 600, 3);
    CDC dc;
    dc.CreatePrinterDC(writer.get());
    dc.StartDoc("sheet");
    dc.StartPage();
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportOrg(dc.GetDeviceCaps(HORZRES) / 2, dc.GetDeviceCaps(VERTRES) / 2);
    dc.SetViewportExt(dpi, dpi);
    dc.SetWindowExt(254, 254);
    doc.DrawSheet(&dc, &site);
    dc.EndPage();
    dc.EndDoc();
}

// The profile of the benchmark's own, in a temporary folder, for its length.
class BenchProfile {
public:
    BenchProfile() : m_before(GetUserProfile().GetPath()) {
        GetUserProfile().SetPath(m_dir.filePath("Vexarin.ini").toStdString());
    }
    ~BenchProfile() { GetUserProfile().SetPath(m_before); }
    BenchProfile(const BenchProfile&) = delete;
    BenchProfile& operator=(const BenchProfile&) = delete;
    void Set(const char* key, int value) { GetUserProfile().WriteProfileInt("Config", key, value); }
    QString File(const char* name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    std::string m_before;
};
