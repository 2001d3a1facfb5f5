// The polygon button of the running program asks for the polygon's shape when the profile says
// so and keeps the answer as the design's default for new polygons; the picture replace question
// comes up over the main window. With VX_SCREENSHOT_DIR set (and a display: xvfb-run with
// QT_QPA_PLATFORM=xcb) the screen is saved there while each dialog is up.
#include "AppFixture.h"
#include "app/MainFrame.h"
#include "dialogs/ImageReplaceDialog.h"
#include "dialogs/PolyDlg.h"
#include "document/VexaroDoc.h"
#include "resources/ImageReplaceDialogTemplate.h"
#include "resources/PolyDialogTemplate.h"
#include "view/InsertPartKinds.h"
#include "view/ToolSet.h"
#include "view/VexaroView.h"

#include <cstdlib>
#include <functional>
#include <string>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>

namespace {

// Answers the first modal dialog of the class once it has been up long enough to be painted,
// saving the screen first when screenshots are asked for.
template <typename Dialog>
int AnswerAfterPainting(const char* shot, const std::function<void(Dialog&)>& answer,
                        const std::function<void()>& run) {
    int answered = 0;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        auto* dialog = dynamic_cast<Dialog*>(CWnd::FromWidget(QApplication::activeModalWidget()));
        if (dialog == nullptr || ++ticks < 40) {
            return;
        }
        if (const char* dir = std::getenv("VX_SCREENSHOT_DIR"); dir && *dir) {
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QString::fromStdString(std::string(dir) + "/" + shot));
        }
        ++answered;
        answer(*dialog);
    });
    timer.start();
    run();
    return answered;
}

} // namespace

TEST_F(AppFixture, ThePolygonButtonAsksAndKeepsTheAnswerAsTheDefault) {
    ASSERT_TRUE(Start());
    RunFirstMessage();
    CVexaroView* view = Frame()->GetLayoutView();
    ASSERT_NE(view, nullptr);
    GetUserProfile().WriteProfileInt("Config", "CheckPolyStyle", 1);
    CVexaroDoc* doc = view->GetDocument();
    ASSERT_NE(doc, nullptr);
    doc->figureDefaults.shape.count = 2;
    doc->figureDefaults.shape.ratio = 150.0;
    // The polygon button of the figure bar, clicked as the user does.
    QAbstractButton* polygonButton = nullptr;
    for (QAbstractButton* button : Frame()->GetWidget()->findChildren<QAbstractButton*>()) {
        const CWnd* control = CWnd::FromWidget(button);
        if (control != nullptr && control->GetDlgCtrlID() == 32809 && button->isVisible()) {
            polygonButton = button;
        }
    }
    ASSERT_NE(polygonButton, nullptr);
    int shownCorners = 0;
    int shownRatio = 0;
    const int answered = AnswerAfterPainting<CPolyDlg>(
        "polygon-dialog-in-program.png",
        [&](CPolyDlg& dialog) {
            CString text;
            dialog.GetDlgItemText(IDC_POLY_CORNERS, text);
            shownCorners = std::atoi(text.c_str());
            dialog.GetDlgItemText(IDC_POLY_RATIO, text);
            shownRatio = std::atoi(text.c_str());
            dialog.SetDlgItemText(IDC_POLY_CORNERS, "6");
            dialog.CheckRadioButton(IDC_POLY_POLYGON, IDC_POLY_STAR, IDC_POLY_STAR);
            dialog.SetDlgItemText(IDC_POLY_RATIO, "45");
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        },
        [&]() { polygonButton->click(); });
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(shownCorners, 3);
    EXPECT_EQ(shownRatio, 100);
    EXPECT_EQ(doc->figureDefaults.shape.count, 6);
    EXPECT_EQ(doc->figureDefaults.shape.value, 1);
    EXPECT_DOUBLE_EQ(doc->figureDefaults.shape.ratio, 45.0);
    EXPECT_EQ(view->GetTools().currentId, toolRect) << "the polygon waits to be drawn";
}

TEST_F(AppFixture, TheReplaceQuestionComesUpOverTheMainWindow) {
    ASSERT_TRUE(Start());
    RunFirstMessage();
    InsertPartKinds* insert = GetInsertPartKinds();
    ASSERT_NE(insert, nullptr);
    int fit = 2;
    bool replaces = true;
    const int answered = AnswerAfterPainting<CImageReplaceDialog>(
        "image-replace-in-program.png",
        [](CImageReplaceDialog& dialog) {
            EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_IMAGE_REPLACE_FIT_BOTH), 1u);
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        [&]() { replaces = insert->AskReplaceFit(fit); });
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(replaces);
    EXPECT_EQ(fit, 2);
}
