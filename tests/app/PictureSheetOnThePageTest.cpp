// What the picture's sheet sets reaches the page: a picture inserted with イメージ from the
// browser's folder page, its sheet worked as a user works it (the tone curve's point dragged, a
// cut-out size typed, the mosaic's boxes clicked), then the editing view on the screen, the
// picture saved with 他形式で保存 and, through the CUPS queue that scripts/test.sh sets up, the
// printed page show it.
#include "AppFixture.h"
#include "browser/ViewerFolderPage.h"
#include "browser/ViewerSheet.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "imageadjust/DibBright.h"
#include "imageadjust/DibFrame.h"
#include "imageadjust/DibPageRun.h"
#include "imageadjust/DibSheet.h"
#include "imageadjust/DibToneCurve.h"
#include "images/VexaPhotoParts.h"
#include "platform/base/FilePath.h"
#include "platform/ui/CommonDialogs.h"
#include "resources/DibBrightPageTemplate.h"
#include "resources/DibFramePageTemplate.h"
#include "resources/PrintDialogTemplates.h"
#include "shapes/ShapeTestSupport.h"
#include "support/PdfPages.h"
#include "support/PointerClick.h"
#include "support/SheetAnswer.h"
#include "view/ImageExport.h"
#include "view/PartPropertyEdit.h"
#include "view/PrintJobSupport.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include <QtCore/QList>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace {

// The colours of one kind of pixel the checks look for, with a tolerance for the view's
// resampling at the picture's edges.
struct Colour {
    int r;
    int g;
    int b;
    int tolerance;
};

bool Near(QRgb pixel, Colour c) {
    return std::abs(qRed(pixel) - c.r) <= c.tolerance &&
           std::abs(qGreen(pixel) - c.g) <= c.tolerance &&
           std::abs(qBlue(pixel) - c.b) <= c.tolerance;
}

int Count(const QImage& image, const std::function<bool(QRgb)>& is) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += is(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return n;
}

// The smallest rectangle holding every pixel of the colour.
QRect Extent(const QImage& image, Colour c) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Near(image.pixel(x, y), c)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

class PictureSheetOnThePageTest : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        RunFirstMessage();
        ASSERT_NE(View(), nullptr);
        std::filesystem::create_directories(m_pictures);
        GetUserProfile().WriteProfileString("Viewer", "Illust_Folder",
                                            PathFromNative(m_pictures.string()));
    }

    // The picture saved in the folder the browser shows, in the form the file's name gives.
    void SavePicture(const QImage& picture, const char* name = "picture.png") {
        ASSERT_TRUE(picture.save(QString::fromStdString((m_pictures / name).string())));
    }

    // イメージ, the picture chosen on the browser's folder page, OK: the new part.
    CVxImageParts* InsertPicture() {
        int listed = -1;
        SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
            auto* browser = dynamic_cast<CViewerSheet*>(&sheet);
            auto* page = browser != nullptr
                             ? dynamic_cast<CViewerFolderPage*>(browser->GetFolderPage())
                             : nullptr;
            if (page == nullptr) {
                return IDCANCEL;
            }
            sheet.SetActivePage(page);
            listed = page->GetItemCount();
            if (listed != 1) {
                return IDCANCEL;
            }
            const AlbumGrid& grid = page->GetGrid();
            page->OnThumbnailClick(grid.grid.Cell(CPoint(5, 5), -grid.firstVisible).CenterPoint(),
                                   false);
            page->OnOK();
            return IDOK;
        });
        View()->SendMessage(WM_COMMAND, ID_INSERT_PICTURE, 0);
        EXPECT_EQ(listed, 1) << "the folder page lists the picture";
        CVxPartsList* page = View()->GetCurrentBlock();
        if (page == nullptr || page->GetSelection().GetCount() != 1) {
            ADD_FAILURE() << "no picture was inserted";
            return nullptr;
        }
        return dynamic_cast<CVxImageParts*>(page->GetSelection().GetHead());
    }

    // The picture's sheet, opened on the page, worked by act, then OK.
    template <class Page>
    void WorkSheet(CVxParts* picture, DibPage which, const std::function<void(Page&)>& act) {
        View()->GetCurrentBlock()->Deselect(nullptr);
        View()->GetCurrentBlock()->Select(picture, 0);
        bool worked = false;
        SheetAnswer answer([&](CPropertySheet& sheet) -> INT_PTR {
            auto* pictureSheet = dynamic_cast<CDibSheet*>(&sheet);
            auto* page =
                pictureSheet != nullptr ? dynamic_cast<Page*>(pictureSheet->Page(which)) : nullptr;
            if (page == nullptr) {
                return IDCANCEL;
            }
            sheet.ShowWindow(SW_SHOW);
            sheet.SetActivePage(page);
            act(*page);
            worked = true;
            sheet.SendMessage(WM_COMMAND, IDOK, 0);
            return IDOK;
        });
        View()->SendMessage(WM_COMMAND, ID_PART_PROPERTIES, 0);
        EXPECT_TRUE(worked) << "the picture's sheet did not open";
    }

    // The editing view as the screen shows it, without the selection's handles.
    QImage Screen() {
        View()->SendMessage(WM_COMMAND, ID_EDIT_DESELECT, 0);
        View()->Invalidate(TRUE);
        return View()->GetWidget()->grab().toImage();
    }

    // 他形式で保存 at 100 dpi: the picture written.
    QImage Exported() {
        const std::string path = m_root / "page.bmp";
        const auto old = CFileDialog::SetAnswerer([&](CFileDialog& dialog) -> CFileDialog::Answer {
            dialog.SetDlgItemText(IDC_SAVE_RESOLUTION, "100");
            return {IDOK, path.c_str(), 1};
        });
        View()->SendMessage(WM_COMMAND, ID_EXPORT_IMAGE, 0);
        CFileDialog::SetAnswerer(old);
        return QImage(QString::fromStdString(path));
    }

    struct Output {
        std::string what;
        QImage shown;
    };
    std::vector<Output> ScreenAndSaved() {
        return {{"the screen", Screen()}, {"the saved picture", Exported()}};
    }

    // The page printed through the CUPS queue, as pictures or straight on the printer, as the
    // printed file shows it at 100 dpi; none without a queue.
    std::vector<QImage> Printed() {
        std::vector<QImage> pages;
        if (!PdfQueue::Present()) {
            return pages;
        }
        AppPrinters printers;
        PrinterUnderTest printer;
        printer.Take(printers);
        PdfQueue queue;
        queue.Aim();
        for (const int direct : {0, 1}) {
            GetUserProfile().WriteProfileInt("Config", "PrintDirect", direct);
            const std::string job =
                "vx-picture" + std::to_string(direct) + "-" + std::to_string(getpid());
            View()->GetDocument()->SetTitle(job.c_str());
            EXPECT_TRUE(PrintFromView(View(), [](COptionPrint&) {}));
            const std::vector<std::string> files = queue.Printed(job, 1);
            EXPECT_EQ(files.size(), 1u) << job;
            if (!files.empty()) {
                pages.push_back(RenderedPdfPage(QString::fromStdString(files.front()),
                                                QString::fromStdString(m_root.path().string()),
                                                100));
            }
        }
        printer.Restore();
        return pages;
    }

    std::filesystem::path m_pictures = m_root / "pictures";
};

// A red disc on white; 色調補正's lower point dragged up on all three channels brightens it on
// the screen, in the saved picture and on paper both ways it prints, and no pixel of the red as
// it was is left.
TEST_F(PictureSheetOnThePageTest, TheToneCurveBrightensTheInsertedPicture) {
    constexpr Colour kRed{204, 52, 51, 6};
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kRed.r, kRed.g, kRed.b));
        painter.drawEllipse(20, 20, 260, 260);
    }
    SavePicture(picture);
    CVxImageParts* inserted = InsertPicture();
    ASSERT_NE(inserted, nullptr);
    EXPECT_NE(dynamic_cast<CVexaPhotoParts*>(inserted), nullptr) << "a photo";
    ASSERT_GT(Count(Screen(), [&](QRgb p) { return Near(p, kRed); }), 100)
        << "the disc is not on the screen as it is";

    WorkSheet<CDibToneCurve>(inserted, DibPage::toneCurve, [](CDibToneCurve& page) {
        // RGB is chosen: the three curves move alike.
        const CRect g = page.GraphRect();
        page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(g.left + 64, g.bottom - 64));
        page.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(g.left + 64, g.bottom - 150));
        page.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(g.left + 64, g.bottom - 150));
    });
    // Red stays the strongest; green and blue are raised well above what they were.
    const auto brightened = [](QRgb p) {
        return qRed(p) >= 200 && qGreen(p) > 100 && qGreen(p) < 230 &&
               std::abs(qGreen(p) - qBlue(p)) <= 6;
    };
    std::vector<Output> outputs = ScreenAndSaved();
    const std::vector<QImage> printed = Printed();
    for (size_t i = 0; i < printed.size(); ++i) {
        outputs.push_back({i == 0 ? "printed as pictures" : "printed directly", printed[i]});
    }
    for (const Output& o : outputs) {
        SCOPED_TRACE(o.what);
        ASSERT_FALSE(o.shown.isNull());
        EXPECT_EQ(Count(o.shown, [&](QRgb p) { return Near(p, kRed); }), 0);
        EXPECT_GT(Count(o.shown, brightened), 100);
    }
}

// An 80 x 60 mm picture cut as a circle with 75 typed as its width is a 60 x 60 mm part that
// shows a circle, as the page's preview did; リセット then gives back the 80 x 60 mm picture.
TEST_F(PictureSheetOnThePageTest, ATypedCutOutSizeGivesTheCircleThePreviewShowed) {
    constexpr Colour kBlue{30, 60, 200, 8};
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(QColor(kBlue.r, kBlue.g, kBlue.b));
    SavePicture(picture);
    CVxImageParts* inserted = InsertPicture();
    ASSERT_NE(inserted, nullptr);
    DRect box = PartFrameBox(*inserted);
    ASSERT_NEAR(box.right - box.left, 800.0, 0.5);
    ASSERT_NEAR(box.bottom - box.top, 600.0, 0.5);

    WorkSheet<CDibFrame>(inserted, DibPage::frame, [](CDibFrame& page) {
        // 円形, the second cell of the grid, then 75 in 幅.
        const CRect grid = page.GridRect();
        page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                         MAKELPARAM(grid.left + 5 + 35 + 18, grid.top + 5 + 18));
        page.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(grid.left + 5 + 35 + 18, grid.top + 5 + 18));
        page.SetDlgItemText(IDC_FRAME_WIDTH, "75");
    });
    box = PartFrameBox(*inserted);
    EXPECT_NEAR(box.right - box.left, 600.0, 1.0);
    EXPECT_NEAR(box.bottom - box.top, 600.0, 1.0);
    for (const Output& o : ScreenAndSaved()) {
        SCOPED_TRACE(o.what);
        const QRect disc = Extent(o.shown, kBlue);
        ASSERT_FALSE(disc.isEmpty());
        EXPECT_NEAR(disc.width(), disc.height(), 2) << "not a circle";
    }

    WorkSheet<CDibFrame>(inserted, DibPage::frame,
                         [](CDibFrame& page) { ClickControl(page, IDC_FRAME_RESET); });
    box = PartFrameBox(*inserted);
    EXPECT_NEAR(box.right - box.left, 800.0, 2.0) << "リセット";
    EXPECT_NEAR(box.bottom - box.top, 600.0, 2.0) << "リセット";
}

// Squares of red and blue, 16 pixels a side, inserted from a file of the form: モザイク変換する
// with 32×32 makes each block of four squares one purple, on the screen and in the saved picture.
// The palette picture's blocks are colours its palette does not hold.
struct MosaicCase {
    const char* name;
    const char* file;
    QImage::Format format;
    int bits;
};
const MosaicCase kMosaicCases[] = {
    {"a photograph", "picture.png", QImage::Format_RGB32, 24},
    {"an 8-bit palette picture", "picture.bmp", QImage::Format_Indexed8, 8},
};

class PictureSheetMosaicTest : public PictureSheetOnThePageTest,
                               public testing::WithParamInterface<MosaicCase> {};

TEST_P(PictureSheetMosaicTest, TheMosaicShowsThePictureInBlocks) {
    const MosaicCase& c = GetParam();
    constexpr Colour kRed{220, 0, 0, 25};
    constexpr Colour kBlue{0, 0, 220, 25};
    constexpr Colour kPurple{110, 0, 110, 12};
    QImage picture(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            picture.setPixel(x, y, (x / 16 + y / 16) % 2 == 0 ? qRgb(220, 0, 0) : qRgb(0, 0, 220));
        }
    }
    if (c.format == QImage::Format_Indexed8) {
        // A palette of 256 colours, so that the file holds 8 bits a pixel: the two colours and
        // greys.
        QList<QRgb> palette{qRgb(220, 0, 0), qRgb(0, 0, 220)};
        while (palette.size() < 256) {
            const int grey = static_cast<int>(palette.size());
            palette.push_back(qRgb(grey, grey, grey));
        }
        picture = picture.convertToFormat(c.format, palette);
    }
    SavePicture(picture, c.file);
    CVxImageParts* inserted = InsertPicture();
    ASSERT_NE(inserted, nullptr);
    ASSERT_NE(inserted->GetDib(), nullptr);
    ASSERT_EQ(inserted->GetDib()->GetBitCount(), c.bits) << "the picture as its file holds it";
    WorkSheet<CDibBright>(inserted, DibPage::bright, [](CDibBright& page) {
        ClickMark(page, IDC_BRIGHT_MOSAIC_ON);
        ClickMark(page, IDC_BRIGHT_MOSAIC_FIRST + 4);
    });
    for (const Output& o : ScreenAndSaved()) {
        SCOPED_TRACE(o.what);
        ASSERT_FALSE(o.shown.isNull());
        const int red = Count(o.shown, [&](QRgb p) { return Near(p, kRed); });
        const int blue = Count(o.shown, [&](QRgb p) { return Near(p, kBlue); });
        const int purple = Count(o.shown, [&](QRgb p) { return Near(p, kPurple); });
        EXPECT_EQ(red + blue, 0) << "squares of the picture are left";
        EXPECT_GT(purple, 1000);
    }
}
INSTANTIATE_TEST_SUITE_P(Kinds, PictureSheetMosaicTest, testing::ValuesIn(kMosaicCases),
                         [](const testing::TestParamInfo<MosaicCase>& info) {
                             return info.param.format == QImage::Format_Indexed8 ? "Palette"
                                                                                 : "Photograph";
                         });

} // namespace
