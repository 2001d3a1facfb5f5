// The align dialog: its preview rectangles for the choices, OK with nothing chosen ending as a
// cancel, the view's two align commands through the modal dialog, and pictures of it under
// both titles for a person to look at.
#include "view/ArrangeDlg.h"

#include "EditCommandsFixture.h"
#include "resources/ArrangeDialogTemplate.h"

#include <filesystem>
#include <functional>

#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// An area of 120 x 90: R1 is (24, 18)-(96, 72), 72 x 54; R2 36 x 39; R3 54 x 27; v 20, r 15.
TEST(ArrangePreview, RectanglesShareTheChosenEdgesOrCentres) {
    const RECT p{0, 0, 120, 90};
    const struct {
        const char* name;
        int h;
        int v;
        RECT r[3];
    } cases[] = {
        {"left top", 0, 0, {{4, 3, 76, 57}, {4, 3, 40, 42}, {4, 3, 58, 30}}},
        {"centre centre", 1, 1, {{24, 18, 96, 72}, {42, 25, 78, 64}, {33, 31, 87, 58}}},
        {"right bottom", 2, 2, {{44, 33, 116, 87}, {80, 48, 116, 87}, {62, 60, 116, 87}}},
        {"leave leave", 3, 3, {{44, 18, 116, 72}, {4, 3, 40, 42}, {24, 60, 78, 87}}},
    };
    for (const auto& c : cases) {
        RECT r[3];
        ArrangePreviewRects(p, c.h, c.v, r);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(r[i] == c.r[i]) << c.name << " R" << i + 1 << ": " << r[i].left << ","
                                        << r[i].top << "," << r[i].right << "," << r[i].bottom;
        }
    }
}

class ArrangeDlgTest : public EditCommandsTest {
protected:
    // Answers the next modal dialog: clicks the radios, then presses OK.
    void AnswerDialog(std::vector<int> radios, std::function<void(CWnd*)> look = nullptr) {
        QTimer::singleShot(0, [radios, look] {
            QWidget* modal = QApplication::activeModalWidget();
            CWnd* dialog = modal != nullptr ? CWnd::FromWidget(modal) : nullptr;
            ASSERT_NE(dialog, nullptr);
            for (const int id : radios) {
                static_cast<QAbstractButton*>(dialog->GetDlgItem(id)->GetWidget())->click();
            }
            if (look) {
                look(dialog);
            }
            dialog->SendMessage(WM_COMMAND, IDOK, 0);
        });
    }
    std::filesystem::path m_dir = std::filesystem::temp_directory_path() / "vexarin-align-shots";
};

TEST_F(ArrangeDlgTest, OkWithNothingChosenIsACancelAndVerticalOnlyArmsTheClick) {
    MakeView(640, 480);
    AddFrame(0, 0, 10, 10);
    AnswerDialog({});
    Command(ID_ALIGN_TO_POINT);
    EXPECT_EQ(view->GetClickMode(), clickNone);
    EXPECT_EQ(view->GetTools().currentId, toolSelect);

    AnswerDialog({IDC_ARRANGE_VCENTRE});
    Command(ID_ALIGN_TO_POINT);
    EXPECT_EQ(view->GetClickMode(), clickAlignToPoint);
    EXPECT_EQ(view->alignModes[0], 3);
    EXPECT_EQ(view->alignModes[1], 1);
    EXPECT_EQ(view->GetTools().currentId, toolPoint);
}

// Centre in both directions draws the three rectangles concentric; the pictures show the
// dialog under each title.
TEST_F(ArrangeDlgTest, BothTitlesShowTheDialogAndTheCentredPreviewIsConcentric) {
    std::filesystem::create_directories(m_dir);
    MakeView(640, 480);
    AddFrame(0, 0, 10, 10);
    AddFrame(50, 0, 60, 10);
    const struct {
        UINT id;
        const char* title;
        const char* file;
        std::vector<int> radios;
    } cases[] = {
        {ID_ALIGN_TO_POINT,
         "位置合わせ",
         "AlignToPoint.png",
         {IDC_ARRANGE_HCENTRE, IDC_ARRANGE_VCENTRE}},
        {ID_ALIGN_TO_PART,
         "ブロック合わせ",
         "AlignToPart.png",
         {IDC_ARRANGE_LEFT, IDC_ARRANGE_BOTTOM}},
    };
    for (const auto& c : cases) {
        std::string title;
        QImage shot;
        QImage preview;
        AnswerDialog(c.radios, [&](CWnd* dialog) {
            CString text;
            dialog->GetWindowText(text);
            title = cp932::ToUtf8(text.c_str());
            CWnd* box = dialog->GetDlgItem(IDC_ARRANGE_PREVIEW);
            box->UpdateWindow();
            shot = dialog->GetWidget()->grab().toImage();
            preview = box->GetWidget()->grab().toImage();
            shot.save(QString::fromStdString((m_dir / c.file).string()));
        });
        Command(c.id);
        EXPECT_EQ(title, c.title);
        ASSERT_FALSE(preview.isNull()) << c.file;
        if (c.id == ID_ALIGN_TO_POINT) {
            // Down the middle column: cyan R1, yellow R2 (the tallest inside it), magenta R3 on
            // top, and back in the same order.
            const int x = preview.width() / 2;
            std::vector<QRgb> seen;
            for (int y = 2; y < preview.height() - 2; ++y) {
                const QRgb pixel = preview.pixel(x, y) & 0xFFFFFF;
                if (seen.empty() || seen.back() != pixel) {
                    seen.push_back(pixel);
                }
            }
            std::vector<QRgb> colours;
            for (QRgb pixel : seen) {
                if (pixel == 0x00FFFF || pixel == 0xFFFF00 || pixel == 0xFF00FF) {
                    colours.push_back(pixel);
                }
            }
            EXPECT_EQ(colours,
                      (std::vector<QRgb>{0x00FFFF, 0xFFFF00, 0xFF00FF, 0xFFFF00, 0x00FFFF}));
        }
    }
}

} // namespace
