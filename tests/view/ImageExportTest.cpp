// "他形式で保存" of both editing views: the save dialog's resolution and the profile, the
// file's kind by its name, the picture's size at the chosen resolution, and what it shows.
#include "view/ImageExport.h"

#include "SheetViewFixture.h"
#include "dataparts/DataPartFrames.h"
#include "dataparts/VxNumberingParts.h"
#include "document/PackedDibRender.h"
#include "platform/base/Profile.h"
#include "platform/libs/ImageCodecs.h"
#include "platform/ui/CommonDialogs.h"
#include "print/SaveImageDialog.h"
#include "resources/PrintDialogTemplates.h"
#include "support/GoldenImage.h"
#include "support/ShownFileDialog.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

// Saves the sheet or a block as a picture and checks the file that results. Most tests send the
// export command and let SaveDialogAnswer stand in for the user at the save dialog; others call
// SaveSheetImage or SaveRenderedImage directly with a pixel size, and one works the desktop's own
// dialog from a timer. The files are then read back and compared by size, pixels, leading bytes or
// whole content. Lengths are in 0.1 mm with the origin at the centre of the paper, and the
// resolution is kept in the user's profile between exports.
std::vector<char> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives -1 when the profile has no entry, which cannot be mistaken for a resolution.
int StoredResolution() {
    return GetUserProfile().GetProfileInt("Config", "ImageSaveDPI", -1);
}

// Answers the save dialog with the path and the resolution typed, or cancels it; keeps the
// resolution the dialog showed.
class SaveDialogAnswer {
public:
    // The answerer captures this object, so it must live until the command has returned. A null
    // resolution stands for Cancel.
    SaveDialogAnswer(std::string path, const char* resolution)
        : m_path(std::move(path)), m_resolution(resolution) {
        m_old = CFileDialog::SetAnswerer([this](CFileDialog& dialog) -> CFileDialog::Answer {
            // shown stays empty if the dialog that opens is not the picture save dialog, so a test
            // that compares it also checks the dialog's type.
            if (auto* save = dynamic_cast<CSaveImageDialog*>(&dialog)) {
                shown = save->resolutionText.c_str();
            }
            // Read while the dialog is up, which tells a value stored before the dialog from one
            // stored after it.
            storedWhenShown = StoredResolution();
            title = cp932::ToUtf8(dialog.m_ofn.strTitle.c_str());
            if (m_resolution == nullptr) {
                return {IDCANCEL, CString(), 1};
            }
            dialog.SetDlgItemText(IDC_SAVE_RESOLUTION, m_resolution);
            return {IDOK, m_path.c_str(), 1};
        });
    }
    // Puts back the answerer found at construction. Two of these in one scope undo themselves in
    // the right order, since the later one is destroyed first.
    ~SaveDialogAnswer() { CFileDialog::SetAnswerer(m_old); }
    SaveDialogAnswer(const SaveDialogAnswer&) = delete;
    SaveDialogAnswer& operator=(const SaveDialogAnswer&) = delete;

    std::string shown;
    std::string title;
    int storedWhenShown = 0;

private:
    std::string m_path;
    // Only the pointer is kept, so the text must outlive this object; the tests pass literals.
    const char* m_resolution;
    CFileDialog::Answerer m_old;
};

class SheetExportTest : public SheetViewTest {
protected:
    TempDir out;
};

// A numbering part that keeps the text of every label it draws, in the order drawn.
class KeptNumbers : public CVxNumberingParts {
public:
    explicit KeptNumbers(std::vector<std::string>& drawn) : m_drawn(drawn) {}
    void Draw(CDC* dc, const PartDrawOptions* options) override {
        // The base class draws first, so that displayText is read as this label's drawing leaves
        // it.
        CVxNumberingParts::Draw(dc, options);
        m_drawn.push_back(cp932::ToUtf8(displayText.c_str()));
    }

private:
    // A reference to the test's own list, which must be alive whenever the part is drawn.
    std::vector<std::string>& m_drawn;
};

TEST_F(SheetExportTest, AnA4SheetAtFiftyDpiIs413By585AndTheResolutionIsKept) {
    MakeView(320, 240);
    const std::string path = out / "sheet.bmp";
    SaveDialogAnswer answer(path, "50");
    view->SendMessage(WM_COMMAND, ID_EXPORT_IMAGE, 0);
    EXPECT_EQ(answer.title, "他形式で保存");
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // 2100 tenths of a millimetre at 50 dpi are 2100 / 254 * 50 = 413.4 pixels, and 2970 give
    // 584.6, so the sizes are rounded to the nearest pixel: 413 by 585.
    EXPECT_EQ(image.width(), 413);
    EXPECT_EQ(image.height(), 585);
    EXPECT_EQ(StoredResolution(), 50);
    // White paper above the labels, as the screen shows the sheet.
    EXPECT_EQ(image.pixel(200, 20), qRgb(255, 255, 255));
    SaveForReview(image, "ExportedSheet50dpi.png");
}

TEST_F(SheetExportTest, AStoredResolutionBelowFiftyIsRaisedBeforeTheDialogAndCancelKeepsIt) {
    MakeView(320, 240);
    GetUserProfile().WriteProfileInt("Config", "ImageSaveDPI", 30);
    const std::string path = out / "never.bmp";
    SaveDialogAnswer answer(path, nullptr);
    view->SendMessage(WM_COMMAND, ID_EXPORT_IMAGE, 0);
    EXPECT_EQ(answer.shown, "50");
    // The 30 in the profile has already become 50 when the dialog opens, so cancelling leaves 50
    // and not 30.
    EXPECT_EQ(answer.storedWhenShown, 50);
    EXPECT_EQ(StoredResolution(), 50);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SheetExportTest, TheNameChoosesTheKindInAnyCaseAndRefusesOthers) {
    MakeView(320, 240);
    CClientDC screen(view);
    // The A4 sheet about its centre: 1050 to each side and 1485 up and down make 2100 by 2970.
    const RECT paper{-1050, -1485, 1050, 1485};
    // The case of the extension does not matter, but "jpeg" is refused although it names the same
    // kind, and "jpg" without a dot is a name with no extension.
    const struct {
        const char* name;
        bool written;
        const char* format;
    } cases[] = {
        {"a.JPG", true, "JPG"}, {"b.jpg", true, "JPG"}, {"c.Bmp", true, "BMP"},
        {"d.jpeg", false, ""},  {"e.png", false, ""},   {"jpg", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = out / c.name;
        AnsweringBoxes boxes({IDOK});
        // The result is 1 for a refused name too, so only the missing file and the message box
        // tell a refusal from a success. 83 by 117 pixels is the A4 sheet at 10 dpi.
        EXPECT_EQ(view->SaveSheetImage(path.c_str(), &screen, 83, 117, 2100, 2970, paper), 1);
        EXPECT_EQ(std::filesystem::exists(path), c.written);
        if (c.written) {
            EXPECT_TRUE(boxes.texts.empty());
            const QImage image(QString::fromStdString(path), c.format);
            EXPECT_EQ(image.size(), QSize(83, 117));
        } else {
            EXPECT_EQ(boxes.texts, std::vector<std::string>{
                                       "ファイルの拡張子は'bmp'か'jpg'で指定してください。"});
        }
    }
}

// Through the desktop's own save dialog: a name typed without an extension and the file type
// chosen give a file of that type, its name ending in the type's extension, also when the
// folder holds a folder of that name.
TEST_F(SheetExportTest, TheChosenFileTypeIsWrittenForANameWithoutExtension) {
    MakeView(320, 240);
    GetUserProfile().WriteProfileInt("Config", "ImageSaveDPI", 50);
    const struct {
        int type;
        const char* typed;
        const char* file;
        std::string signature;
    } cases[] = {
        {1, "card", "card.bmp", "BM"},
        {2, "card", "card.jpg", "\xFF\xD8\xFF"},
        {1, "bg", "bg.bmp", "BM"},
        {2, "bg", "bg.jpg", "\xFF\xD8\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new folder for each case, so that the listing below can hold only what this case
        // wrote.
        TempDir folder;
        std::filesystem::create_directory(folder / "bg");
        // The timer is set before the command because the command does not return while its modal
        // dialog is open; the timer fires inside the dialog's event loop. If the dialog cannot be
        // accepted it is closed, so that the test fails and does not hang.
        QTimer::singleShot(0, [&] {
            if (!AcceptShownFileDialog(QString::fromStdString(folder / c.typed), c.type)) {
                if (QWidget* shown = QApplication::activeModalWidget()) {
                    shown->close();
                }
            }
        });
        view->SendMessage(WM_COMMAND, ID_EXPORT_IMAGE, 0);
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            // The folder "bg" made above is passed over; it must neither be taken for the picture
            // nor stop it from being written.
            if (entry.is_regular_file()) {
                written.push_back(entry.path().filename().string());
            }
        }
        EXPECT_EQ(written, std::vector<std::string>{c.file});
        const std::vector<char> bytes = FileBytes(folder / c.file);
        // The length is held to the bytes there are, so a missing or very short file fails the
        // comparison and is not read past its end.
        EXPECT_EQ(std::string(bytes.begin(),
                              bytes.begin() + std::min<size_t>(bytes.size(), c.signature.size())),
                  c.signature);
    }
}

// Each drawing of the sheet numbers its labels from the part's start, whatever was drawn
// before it: the screen's paint, the picture, a second picture.
TEST_F(SheetExportTest, ThePictureNumbersItsLabelsFromThePartsStartAfterTheScreensPaint) {
    // One group of six labels designed alike, so that one page holds the part for all of them.
    MakeView(320, 240, GridForm({{800.0, 600.0, {100.0, 1100.0}, {200.0, 1000.0, 1800.0}}}), 1);
    // With a second page the numbers would be spread over two parts' drawings, and the list of six
    // below would not hold.
    ASSERT_EQ(Doc().GetPageCount(), 1);
    std::vector<std::string> drawn;
    auto* numbering = new KeptNumbers(drawn);
    // The start of 25 grows by 5 for each label and is filled with zeros to four digits: No.0025,
    // No.0030 and so on to No.0050 on the sixth label.
    numbering->formatText = "No.0####";
    numbering->startText = "25";
    numbering->incrementText = "5";
    std::strcpy(numbering->textStyle.faceName, SJ("ＭＳ ゴシック").c_str());
    numbering->textStyle.size = 200;
    ScreenInfoDC info;
    // Measured after the texts and the type size are set and before the corners are worked out,
    // because the corners use boxWidth and boxHeight.
    numbering->UpdateNaturalSize(&info);
    const DPoint corners[2] = {{-300.0, -100.0},
                               {-300.0 + numbering->boxWidth, -100.0 + numbering->boxHeight}};
    numbering->SetPoints(corners, 2);
    numbering->UpdateDrawPoints();
    Doc().GetPage(0)->AddPart(numbering);
    const std::vector<std::string> sheet = {"No.0025", "No.0030", "No.0035",
                                            "No.0040", "No.0045", "No.0050"};

    Repaint();
    EXPECT_EQ(drawn, sheet) << "the screen";
    CClientDC screen(view);
    const RECT paper{-1050, -1485, 1050, 1485};
    const std::string first = out / "first.bmp";
    const std::string second = out / "second.bmp";
    // Emptied before each drawing, so the list holds the labels of that drawing alone; numbering
    // that ran on from the last one would start at No.0055.
    drawn.clear();
    ASSERT_EQ(view->SaveSheetImage(first.c_str(), &screen, 413, 585, 2100, 2970, paper), 1);
    EXPECT_EQ(drawn, sheet) << "the picture after the screen";
    drawn.clear();
    ASSERT_EQ(view->SaveSheetImage(second.c_str(), &screen, 413, 585, 2100, 2970, paper), 1);
    EXPECT_EQ(drawn, sheet) << "a second picture";
    EXPECT_EQ(QImage(QString::fromStdString(first)), QImage(QString::fromStdString(second)));
    drawn.clear();
    Repaint();
    EXPECT_EQ(drawn, sheet) << "the screen after the pictures";
}

TEST_F(SheetExportTest, APictureTooLargeFailsWithTheResolutionMessage) {
    MakeView(320, 240);
    // An A1 sheet at 600 dpi.
    CSheetForm a1 = PlainPaper(5940.0, 8410.0);
    // The form is replaced after the view was made, and the export works from the document's form.
    // At 600 dpi the sheet is about 14031 by 19866 pixels, some 279 million.
    Doc().form = a1;
    const std::string path = out / "a1.bmp";
    SaveDialogAnswer answer(path, "600");
    AnsweringBoxes boxes({IDOK});
    view->SendMessage(WM_COMMAND, ID_EXPORT_IMAGE, 0);
    // The failure must not leave a partly written file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(boxes.texts, std::vector<std::string>{
                               "他形式ファイルの保存に失敗しました。\n保存の解像度が大きすぎる可能"
                               "性があります。小さくしてお試しください。"});
}

TEST_F(SheetExportTest, ASelectedPartShowsNoHandlesInThePicture) {
    MakeView(320, 240);
    CVxPartsList* page = view->GetCurrentPage();
    CVxParts* part = RectPart(-200.0, -150.0, 200.0, 150.0);
    page->AddPart(part);
    CClientDC screen(view);
    const RECT paper{-1050, -1485, 1050, 1485};
    const std::string plain = out / "plain.bmp";
    const std::string selected = out / "selected.bmp";
    ASSERT_EQ(view->SaveSheetImage(plain.c_str(), &screen, 413, 585, 2100, 2970, paper), 1);
    // Selected only after the first picture is saved, so the selection is the one difference
    // between the two files.
    page->Select(part, 0);
    ASSERT_EQ(view->SaveSheetImage(selected.c_str(), &screen, 413, 585, 2100, 2970, paper), 1);
    const QImage picture(QString::fromStdString(selected));
    EXPECT_EQ(QImage(QString::fromStdString(plain)), picture);
    // Suppression has to end with the export, or the screen would go on showing the selected part
    // without handles.
    EXPECT_EQ(view->GetEvent().handlesSuppressed, 0);
    // The sheet's label outlines and the part, without its handles.
    EXPECT_TRUE(MatchesGolden(picture, "view/exported_sheet_with_part.png"));
}

// The picture goes to the JPEG encoder row by row from the bitmap it was drawn into: the file is
// the one its packed bitmap gives, byte for byte.
TEST_F(SheetExportTest, AJpegWrittenFromTheBitmapIsTheFileOfItsPackedBitmap) {
    MakeView(320, 240);
    CClientDC screen(view);
    // One drawing serves both ways of saving, so a difference between the files can only come from
    // how the pixels reach the encoder.
    const auto draw = [](CDC& dc) {
        dc.FillSolidRect(-1050, -1485, 2100, 2970, RGB(255, 255, 255));
        dc.FillSolidRect(-900, -1200, 700, 900, RGB(200, 40, 90));
        dc.FillSolidRect(100, 200, 600, 800, RGB(20, 160, 230));
        dc.Ellipse(-500, -300, 500, 700);
    };
    const std::string rows = out / "rows.jpg";
    ASSERT_EQ(SaveRenderedImage(rows.c_str(), &screen, 251, 355, 2100, 2970, draw), 1);
    HGLOBAL packed = RenderPackedDib(&screen, 251, 355, 2100, 2970, draw);
    ASSERT_NE(packed, nullptr);
    const std::string whole = out / "whole.jpg";
    // These settings must give the same encoding as SaveRenderedImage uses, since the files are
    // compared byte for byte.
    ASSERT_EQ(SaveJPEG(whole.c_str(), packed, 75, 0, 0), kCodecOk);
    GlobalFree(packed);
    EXPECT_EQ(FileBytes(rows), FileBytes(whole));
}

class BlockExportTest : public BlockViewTest {
protected:
    TempDir out;
};

TEST_F(BlockExportTest, TheBlockIsItsCellAtTheChosenResolution) {
    MakeView(320, 240, SixLabels());
    view->GetCurrentBlock()->AddPart(RectPart(-300.0, -200.0, 300.0, 200.0));
    const std::string path = out / "block.jpg";
    SaveDialogAnswer answer(path, "100");
    view->SendMessage(WM_COMMAND, ID_EXPORT_IMAGE, 0);
    const QImage image(QString::fromStdString(path), "JPG");
    ASSERT_FALSE(image.isNull());
    // An 80 x 60 mm label at 100 dpi.
    EXPECT_EQ(image.size(), QSize(315, 236));
    EXPECT_EQ(StoredResolution(), 100);
    const std::string bmp = out / "block.bmp";
    // Takes over from the first answer, which is still alive, and hands back to it at the end of
    // the test.
    SaveDialogAnswer again(bmp, "100");
    view->SendMessage(WM_COMMAND, ID_EXPORT_IMAGE, 0);
    const QImage picture(QString::fromStdString(bmp));
    EXPECT_EQ(picture.size(), QSize(315, 236));
    // The stored picture is compared with the BMP, whose pixels no lossy compression has changed.
    EXPECT_TRUE(MatchesGolden(picture, "view/exported_block_100dpi.png"));
}

} // namespace
