// The print loop writes PDF files: the pages asked for, copies repeated by the view when the
// device cannot make them, the range of the run, the view's hooks in their order, print to a
// file from the print command, the preview drawing through the same loop, and the PDF file
// printer's question for the file.
#include "platform/print/PrintLoop.h"

#include "platform/base/CodePage.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RasterBlit.h"
#include "platform/print/AppPrinter.h"
#include "platform/print/PrintInfo.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/FrameworkText.h"
#include "platform/ui/QtText.h"
#include "platform/ui/View.h"
#include "support/MessageRecorder.h"
#include "support/ScopedEnv.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>

namespace {

int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QString pdf = QString::fromLatin1(file.readAll());
    return static_cast<int>(pdf.count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

// Prints `pages` pages a copy. With copies to repeat above 1 it repeats them itself the way the
// block editor view does: the run's maximum page is one past the last, and reaching it sends
// the run back to the first page until the copies are done.
class PagesView : public CView {
public:
    UINT pages = 2;
    int copiesToRepeat = 1;
    bool repeating = false;
    CString outputFile;
    std::string log;
    // Drawn on each page after its rectangle.
    std::function<void(CDC&)> draw;

    void OnDraw(CDC* pDC) override {
        const RECT r{100, 100, 1000, 600};
        CBrush brush(RGB(0, 0, 200));
        pDC->FillRect(&r, &brush);
        if (draw) {
            draw(*pDC);
        }
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        log += "prepare-printing;";
        pInfo->m_strOutputFile = outputFile;
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
        log += pDC->IsPrinting() ? "begin;" : "begin-not-printing;";
        repeating = copiesToRepeat > 1;
        if (pages != 0) {
            pInfo->SetMaxPage(repeating ? pages + 1 : pages);
        }
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
        CView::OnPrepareDC(pDC, pInfo);
        if (!pInfo || !repeating || pInfo->m_nCurPage != pInfo->GetMaxPage()) {
            return;
        }
        if (--copiesToRepeat < 1) {
            pInfo->m_bContinuePrinting = FALSE;
        } else {
            pInfo->m_nCurPage =
                std::min(std::max(pInfo->GetFromPage(), pInfo->GetMinPage()), pInfo->GetMaxPage());
        }
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        log += "page" + std::to_string(pInfo->m_nCurPage) + ";";
        CView::OnPrint(pDC, pInfo);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { log += "end;"; }
};

class PrintLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("out.pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    }
    QTemporaryDir dir;
    QString path;
    QPrinter printer{QPrinter::HighResolution};
    PagesView view;
};

TEST_F(PrintLoopTest, PrintsThePagesThroughTheViewsHooks) {
    CPrintInfo info;
    info.m_bDirect = TRUE;
    ASSERT_EQ(AfxPrintPages(&view, &info, &printer, "test"), PrintJobResult::printed);
    EXPECT_EQ(view.log, "begin;page1;page2;end;");
    EXPECT_EQ(PdfPageCount(path), 2);
    // The drawing area is the printable page in logical units.
    EXPECT_GT(info.m_rectDraw.Width(), 0);
}

TEST_F(PrintLoopTest, ViewRepeatsCopiesTheDeviceCannotMake) {
    ASSERT_FALSE(printer.supportsMultipleCopies()) << "a PDF file holds one copy";
    const struct {
        UINT pages;
        int copies;
        int expected;
        const char* log;
    } cases[] = {
        {1, 3, 3, "begin;page1;page1;page1;end;"},
        {2, 2, 4, "begin;page1;page2;page1;page2;end;"},
        {2, 1, 2, "begin;page1;page2;end;"},
    };
    for (const auto& c : cases) {
        view.pages = c.pages;
        view.copiesToRepeat = c.copies;
        view.log.clear();
        CPrintInfo info;
        info.m_nCopies = c.copies;
        ASSERT_EQ(AfxPrintPages(&view, &info, &printer, "copies"), PrintJobResult::printed);
        EXPECT_EQ(view.log, c.log);
        EXPECT_EQ(PdfPageCount(path), c.expected) << c.pages << " pages, " << c.copies;
        EXPECT_EQ(printer.copyCount(), 1);
    }
}

TEST_F(PrintLoopTest, RangeAndUnknownPageCounts) {
    view.pages = 5;
    CPrintInfo range;
    range.SetFromPage(2);
    range.SetToPage(3);
    ASSERT_EQ(AfxPrintPages(&view, &range, &printer, "range"), PrintJobResult::printed);
    EXPECT_EQ(view.log, "begin;page2;page3;end;");
    EXPECT_EQ(PdfPageCount(path), 2);

    // A view that never says how many pages it has prints one, as the base preparation stops
    // the run after the first page.
    view.pages = 0;
    view.log.clear();
    CPrintInfo unknown;
    ASSERT_EQ(AfxPrintPages(&view, &unknown, &printer, "unknown"), PrintJobResult::printed);
    EXPECT_EQ(view.log, "begin;page1;end;");
}

TEST_F(PrintLoopTest, PrintCommandWritesToTheChosenFile) {
    const QString target = dir.filePath("ファイル.pdf");
    view.outputFile = CString(cp932::FromUtf8(target.toUtf8().toStdString()).c_str());
    view.OnFilePrint();
    EXPECT_EQ(view.log, "prepare-printing;begin;page1;page2;end;");
    EXPECT_EQ(PdfPageCount(target), 2);
    // The application's printer is left as it was for the next run.
    EXPECT_NE(AfxGetAppPrinter().outputFileName(), target);
}

TEST_F(PrintLoopTest, PreviewDrawsThroughTheSameLoop) {
    int previewPages = -1;
    const auto previous = AfxSetPrintPreviewAnswerer([&](QPrintPreviewDialog& dialog) {
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        widget->updatePreview();
        previewPages = widget->pageCount();
    });
    view.pages = 3;
    view.OnFilePrintPreview();
    AfxSetPrintPreviewAnswerer(previous);
    EXPECT_EQ(previewPages, 3);
    EXPECT_EQ(view.log, "prepare-printing;begin;page1;page2;page3;end;");
}

// A page whose drawing cannot have the memory for a picture it needs ends the job with the
// print-failure message before the next page, and the job reports the failure.
TEST_F(PrintLoopTest, PageWithoutMemoryForItsPictureFailsTheJobWithAMessage) {
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CDC picture;
    picture.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 100, 50);
    CBitmap* oldBitmap = picture.SelectObject(&bitmap);
    picture.FillSolidRect(0, 0, 100, 50, RGB(0, 90, 200));
    const struct {
        const char* name;
        std::function<void(CDC&)> draw;
    } cases[] = {
        {"a rectangle exclusive-or'd",
         [](CDC& dc) {
             CBrush brush(RGB(220, 0, 0));
             CBrush* old = dc.SelectObject(&brush);
             dc.SetROP2(R2_XORPEN);
             dc.Rectangle(200, 200, 1100, 700);
             dc.SetROP2(R2_COPYPEN);
             dc.SelectObject(old);
         }},
        {"a picture inverting the page",
         [&](CDC& dc) { dc.StretchBlt(200, 200, 900, 500, &picture, 0, 0, 100, 50, SRCINVERT); }},
        {"a hatch inverting the page",
         [](CDC& dc) {
             CBrush hatch(HS_CROSS, RGB(0, 0, 200));
             CBrush* old = dc.SelectObject(&hatch);
             dc.PatBlt(200, 200, 900, 500, PATINVERT);
             dc.SelectObject(old);
         }},
    };
    const std::vector<std::string> failure{afxtext::kFailedToStartPrint};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.draw = c.draw;
        for (const bool memoryShort : {false, true}) {
            view.log.clear();
            // Less than a row of any of the pictures.
            SetPaperPictureLimit(memoryShort ? 1000 : 0);
            MessageRecorder messages;
            CPrintInfo info;
            info.m_bDirect = TRUE;
            const PrintJobResult result = AfxPrintPages(&view, &info, &printer, "short");
            SetPaperPictureLimit(0);
            if (memoryShort) {
                EXPECT_EQ(result, PrintJobResult::aborted);
                EXPECT_EQ(view.log, "begin;page1;end;");
                EXPECT_EQ(messages.texts, failure);
            } else {
                EXPECT_EQ(result, PrintJobResult::printed);
                EXPECT_EQ(view.log, "begin;page1;page2;end;");
                EXPECT_TRUE(messages.texts.empty());
            }
        }
    }
    picture.SelectObject(oldBitmap);
}

} // namespace

namespace {

// A job on the PDF file printer asks where it goes, writes there, and the next job asks again;
// a job whose file is not given writes nothing and reports the failure.
TEST_F(PrintLoopTest, PdfFilePrinterAsksEachJobForItsFile) {
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::PdfFormat);
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 1));
    int asked = 0;
    CString answer = FromQString(path);
    const auto previous = CFileDialog::SetAnswerer([&](CFileDialog& dialog) {
        ++asked;
        EXPECT_FALSE(dialog.IsOpenDialog());
        return CFileDialog::Answer{answer.IsEmpty() ? IDCANCEL : IDOK, answer, 1};
    });
    CPrintInfo info;
    info.m_bDirect = TRUE;
    EXPECT_EQ(AfxPrintPages(&view, &info, &printer, "file", {&parent}), PrintJobResult::printed);
    EXPECT_EQ(PdfPageCount(path), 2);
    EXPECT_TRUE(printer.outputFileName().isEmpty()) << "the name served that job only";
    answer.Empty();
    CPrintInfo again;
    again.m_bDirect = TRUE;
    EXPECT_EQ(AfxPrintPages(&view, &again, &printer, "cancelled", {&parent}),
              PrintJobResult::notStarted);
    EXPECT_EQ(asked, 2);
    CFileDialog::SetAnswerer(previous);
    parent.DestroyWindow();
}

// The question for the PDF file starts in the user's documents folder with the document's name
// as the file's; a job printing one sheet of several names the sheet in the title and the name.
TEST_F(PrintLoopTest, PdfFileQuestionStartsInTheDocumentsWithTheDocumentsName) {
    const ScopedEnv home("HOME", dir.path().toUtf8().constData());
    const ScopedEnv userDirs("XDG_CONFIG_HOME", dir.filePath("config").toUtf8().constData());
    ASSERT_TRUE(QDir(dir.path()).mkdir("Documents"));
    const CString documents = FromQString(dir.filePath("Documents"));
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 1));
    const struct {
        CString docName;
        CString part;
        CString title;
        CString file;
    } cases[] = {
        {"labels.zn5", "", "出力ファイル名"_sj, "labels.pdf"},
        {"無題"_sj, "シート2"_sj, "出力ファイル名 - シート2"_sj, "無題-シート2.pdf"_sj},
        {"a.b.zn5", "1/2", "出力ファイル名 - 1/2"_sj, "a.b-1_2.pdf"},
    };
    for (const auto& c : cases) {
        CString title, file, folder;
        const auto previous = CFileDialog::SetAnswerer([&](CFileDialog& dialog) {
            title = dialog.m_ofn.strTitle;
            folder = dialog.m_ofn.strInitialDir;
            file = dialog.GetPathName();
            return CFileDialog::Answer{IDCANCEL, CString(), 1};
        });
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::PdfFormat);
        CPrintInfo info;
        info.m_bDirect = TRUE;
        AfxPrintPages(&view, &info, &printer, c.docName, {&parent, nullptr, c.part});
        CFileDialog::SetAnswerer(previous);
        EXPECT_EQ(title, c.title) << c.file;
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(folder, documents) << c.file;
    }
    parent.DestroyWindow();
}

TEST(PrinterMetrics, TenthsOfAMillimetreFromThePageLayout) {
    QPrinter& printer = AfxGetAppPrinter();
    const QPageLayout saved = printer.pageLayout();
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    const PrinterMetrics m = AfxGetPrinterMetrics();
    printer.setPageLayout(saved);
    EXPECT_EQ(m.paperWidth, 2100);
    EXPECT_EQ(m.paperHeight, 2970);
    EXPECT_EQ(m.printableWidth, 2000);
    EXPECT_EQ(m.printableHeight, 2870);
    EXPECT_EQ(m.offsetX, 50);
    EXPECT_EQ(m.offsetY, 50);
    EXPECT_GT(m.dpiX, 0);
}

} // namespace
