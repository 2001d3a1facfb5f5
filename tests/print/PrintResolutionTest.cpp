// Bitmap printing renders each label at the printer's resolution halved until it is no finer
// than Config "PrintResolution" (0: 400 dpi, 1: 800 dpi): the picture of the label that reaches
// the PDF page shows the resolution used.
#include "DialogTestSupport.h"
#include "document/HeadlessDocumentHost.h"
#include "document/SheetFakes.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>

namespace {

// In tenths of a millimetre, as the form sizes below: the label is 70 mm wide.
constexpr double kLabelWidth = 700;
constexpr double kLabelHeight = 424;

// Builds a sheet of 210 x 297 mm with one label: one column times one row position. The form has
// to be complete before BuildPages, and the page must exist before a part can be put on it.
void MakeOneLabelSheet(CVexaroDoc& doc) {
    doc.form = CSheetForm();
    doc.form.kind = kFormKindFixed;
    doc.form.width = 2100;
    doc.form.height = 2970;
    CSheetFormItem group;
    group.labelWidth = kLabelWidth;
    group.labelHeight = kLabelHeight;
    group.columnPositions = {100};
    group.rowPositions = {100};
    doc.form.items.emplace_back(group);
    doc.groupDesign = 0;
    doc.BuildPages(FALSE);
    auto* part = new CVxRectParts;
    const DPoint pts[2] = {{-200, -100}, {200, 100}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    // The page takes the part over; nothing here deletes it.
    doc.GetPage(0)->AddPart(part);
}

// The widths of the pictures on the PDF's pages.
std::vector<int> PictureWidths(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty list, which the caller's assertion reports.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const std::string pdf = file.readAll().toStdString();
    // Searches the raw bytes for image dictionaries, which are plain text even where the picture
    // data is packed. Stopping at ">" keeps the match from running on into the next object's
    // width.
    const std::regex image(R"(/Subtype\s*/Image[^>]*?/Width\s+(\d+))");
    std::vector<int> widths;
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), image);
         it != std::sregex_iterator(); ++it) {
        widths.push_back(std::stoi((*it)[1].str()));
    }
    return widths;
}

TEST(PrintResolution, LabelsRenderAtTheSettingsResolution) {
    struct Case {
        int setting;
        int printerDpi;
        int renderDpi;
    };
    // Setting 0 halves 600 once to 300 and 1200 twice to 300. Setting 1 leaves 600 alone and
    // halves 1200 once. A printer at or under the limit, as 400 with setting 0, keeps its own
    // resolution.
    const Case cases[] = {
        {0, 600, 300}, {1, 600, 600}, {0, 1200, 300}, {1, 1200, 600}, {1, 300, 300}, {0, 400, 400},
    };
    for (const Case& c : cases) {
        ScopedTestProfile profile;
        profile.Get().WriteProfileInt("Config", "PrintResolution", c.setting);
        HeadlessDocumentHost host;
        CVexaroDoc doc;
        MakeOneLabelSheet(doc);
        FakeSheetSite site;
        site.currentPage = doc.GetPage(0);
        QTemporaryDir dir;
        const QString path = dir.filePath("label.pdf");
        {
            // The inner block destroys the context and then the writer, so the PDF is complete
            // before it is read.
            QPdfWriter writer(path);
            writer.setResolution(c.printerDpi);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(3, 3, 3, 3), QPageLayout::Millimeter));
            CDC dc;
            ASSERT_TRUE(dc.CreatePrinterDC(&writer));
            ASSERT_EQ(dc.GetDeviceCaps(LOGPIXELSX), c.printerDpi);
            dc.StartDoc("label");
            dc.StartPage();
            const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
            // The mode comes first, since the extents count only in a mode that lets them be set.
            // One inch is then 254 units, so a unit is 0.1 mm, with the origin in the middle of
            // the page.
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetViewportOrg(dc.GetDeviceCaps(HORZRES) / 2, dc.GetDeviceCaps(VERTRES) / 2);
            dc.SetViewportExt(dpi, dpi);
            dc.SetWindowExt(254, 254);
            doc.DrawSheet(&dc, &site);
            dc.EndPage();
            dc.EndDoc();
        }
        const std::vector<int> widths = PictureWidths(path);
        ASSERT_FALSE(widths.empty()) << c.setting << " at " << c.printerDpi;
        // At 300 dpi the label is 700 * 300 / 254 = 826.8 pixels wide, at 600 dpi 1653.5. The
        // widest picture is taken, so smaller ones in the file do not matter, and two pixels are
        // left for rounding.
        EXPECT_NEAR(*std::max_element(widths.begin(), widths.end()),
                    kLabelWidth * c.renderDpi / 254.0, 2.0)
            << c.setting << " at " << c.printerDpi;
    }
}

} // namespace
