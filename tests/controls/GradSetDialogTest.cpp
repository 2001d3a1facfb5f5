// The gradient settings dialog opened the way the fill pages open it, from a small host: its
// slider rows by kind, sliders storing into the gradient with the value tip beside them, the
// sharp-borders check, reset, cancel, and the colour-stop editor clicked and dragged with the
// pointer. Under a display (VX_SCREENSHOT_DIR set) it is photographed for kinds 0, 8 and 13.
#include "controls/GradSetDialog.h"

#include "controls/GradientSliders.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/GradientDialogTemplates.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

namespace {

void Settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
}

// Windows a window manager frames, places or moves change in its own time.
void WaitForTheWindowManager() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 500) {
        Settle();
    }
}

// The host's run of the dialog: the test's own steps in place of a user's.
class HostedGradSet : public CGradSetDialog {
public:
    using CDialog::IsEnded;
    using CGradSetDialog::CGradSetDialog;
    std::function<void(HostedGradSet&)> script;

    void Click(int id) {
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(id)));
    }
    // Moves the slider of the row as a drag does.
    void Drag(int row, int position, UINT code = SB_THUMBTRACK) {
        CSliderCtrl* slider = Slider(row);
        slider->SetPos(position);
        SendMessage(WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)),
                    reinterpret_cast<LPARAM>(static_cast<CWnd*>(slider)));
    }
    // A press and release of the left button at a point of the stop editor.
    void Press(CPoint at, CPoint release) {
        CGradColorDlg* editor = StopEditor();
        editor->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        editor->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(release.x, release.y));
        editor->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
        Settle();
    }

protected:
    void RunModalLoop() override {
        // Shown as a modal run shows it.
        ShowWindow(SW_SHOW);
        Settle();
        if (script) {
            script(*this);
        }
        if (!IsEnded()) {
            EndDialog(IDCANCEL);
        }
    }
};

GradientAttr Gradient(int kind) {
    GradientAttr g;
    g.kind = kind;
    g.angle = 90;
    g.centre = DPoint{30, 60};
    g.parameterA = 40;
    g.parameterB = 50;
    g.stopCount = 3;
    g.positions[1] = 40;
    g.positions[2] = 100;
    g.colours[0] = RGB(255, 0, 0);
    g.colours[1] = RGB(0, 255, 0);
    g.colours[2] = RGB(0, 0, 255);
    return g;
}

TEST(GradSetDialog, EachKindGetsItsSliderRowsLoadedFromTheGradient) {
    struct Case {
        int kind;
        int rows;
        bool sharp;
    };
    for (const Case c : {Case{0, 3, false}, Case{8, 5, true}, Case{13, 5, false}, Case{12, 5, true},
                         Case{4, 2, false}}) {
        HostedGradSet dialog;
        dialog.m_gradient = Gradient(c.kind);
        dialog.m_gradient.waveFlags = 1;
        dialog.script = [&](HostedGradSet& d) {
            int rows = 0;
            for (int row = 0; row < CGradSetDialog::kRows; ++row) {
                if (CSliderCtrl* slider = d.Slider(row)) {
                    ++rows;
                    const int code = d.Codes()[static_cast<size_t>(row)];
                    EXPECT_EQ(slider->GetPos(), LoadGradientSlider(d.m_gradient, code));
                    EXPECT_EQ(slider->GetRangeMax(), FindGradientSliderRow(code, c.kind)->maximum);
                    EXPECT_NE(d.GetDlgItem(IDC_GRADSET_LABEL_FIRST + row), nullptr);
                }
            }
            EXPECT_EQ(rows, c.rows) << c.kind;
            EXPECT_EQ(d.SharpBorders() != nullptr, c.sharp) << c.kind;
            if (c.sharp) {
                EXPECT_EQ(d.SharpBorders()->GetCheck(), BST_CHECKED);
            }
            ASSERT_NE(d.StopEditor(), nullptr);
            EXPECT_TRUE(d.StopEditor()->IsWindowVisible()) << c.kind;
            // The editor is part of the dialog, inside its frame, not a window beside it.
            EXPECT_EQ(d.StopEditor()->GetWidget()->window(), d.GetWidget()) << c.kind;
            CRect client;
            d.GetClientRect(&client);
            d.ClientToScreen(&client);
            CRect editor;
            d.StopEditor()->GetWindowRect(&editor);
            EXPECT_TRUE(client.PtInRect(editor.TopLeft())) << c.kind;
            EXPECT_TRUE(client.PtInRect(editor.BottomRight() - CSize(1, 1))) << c.kind;
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST(GradSetDialog, SlidersStoreWhileATipShowsTheValueAndResetRestoresAll) {
    const GradientAttr original = Gradient(12);
    GradientAttr caller = original;
    HostedGradSet dialog;
    dialog.m_gradient = caller;
    dialog.script = [&](HostedGradSet& d) {
        // Kind 12: 横移動, 縦移動, 回転, 拡大, 縦横比 (0..10, stored ten times).
        d.Drag(3, 30);
        EXPECT_EQ(d.m_gradient.parameterA, 70) << "拡大 stores 100 minus the position";
        ASSERT_NE(d.Tip(), nullptr);
        EXPECT_EQ(d.Tip()->m_strText, CString("  30 "));
        d.Drag(4, 8, SB_LINEDOWN);
        EXPECT_EQ(d.m_gradient.parameterB, 80);
        d.Drag(4, 8, SB_ENDSCROLL);
        EXPECT_EQ(d.Tip(), nullptr) << "the tip goes when the drag ends";
        d.Drag(2, 270);
        EXPECT_EQ(d.m_gradient.angle, 270.0);
        d.SharpBorders()->SetCheck(BST_CHECKED);
        d.Click(IDC_GRADSET_SHARP);
        EXPECT_EQ(d.m_gradient.waveFlags & 1, 1);
        // A new stop in the editor.
        const CRect track = d.StopEditor()->TrackRect();
        d.Press(CPoint(track.left + track.Width() * 3 / 4, track.top + 2),
                CPoint(track.left + track.Width() * 3 / 4, track.top + 2));
        EXPECT_EQ(d.m_gradient.stopCount, 4);

        d.Click(IDC_GRADSET_RESET);
        EXPECT_EQ(d.Slider(3)->GetPos(), 60);
        EXPECT_EQ(d.Slider(4)->GetPos(), 5);
        EXPECT_EQ(d.Slider(2)->GetPos(), 90);
        EXPECT_EQ(d.SharpBorders()->GetCheck(), BST_UNCHECKED);
        EXPECT_EQ(d.m_gradient.stopCount, 3);
        EXPECT_EQ(d.StopEditor()->Stops().InnerCount(), 1);
        EXPECT_EQ(0, std::memcmp(&d.m_gradient, &original, sizeof original));
        d.Drag(3, 10);
        d.EndDialog(IDCANCEL);
    };
    if (dialog.DoModal() == IDOK) {
        caller = dialog.m_gradient;
    }
    EXPECT_EQ(0, std::memcmp(&caller, &original, sizeof original)) << "cancel leaves it";
}

TEST(GradSetDialog, ClicksOnTheTrackMakeAtMostSixStopsAndDragsStopShortOfTheEnds) {
    HostedGradSet dialog;
    GradientAttr plain = Gradient(0);
    plain.stopCount = 2;
    plain.colours[1] = RGB(0, 0, 255);
    dialog.m_gradient = plain;
    dialog.script = [&](HostedGradSet& d) {
        CGradColorDlg* editor = d.StopEditor();
        const CRect track = editor->TrackRect();
        const int y = track.top + 2;
        const auto x = [&](int percent) { return track.left + track.Width() * percent / 100; };
        for (const int percent : {20, 30, 40, 50, 60, 70, 80}) {
            d.Press(CPoint(x(percent) + 1, y), CPoint(x(percent) + 1, y));
        }
        EXPECT_EQ(editor->Stops().InnerCount(), 6) << "the seventh click makes none";
        EXPECT_EQ(d.m_gradient.stopCount, 8);
        EXPECT_TRUE(editor->GetDlgItem(IDC_GRADSTOPS_DELETE)->IsWindowEnabled());

        // The first stop dragged far left and the second far right.
        d.Press(CPoint(x(20) + 1, y), CPoint(track.left - 300, y));
        EXPECT_EQ(editor->Stops().Position(0), 1);
        d.Press(CPoint(x(30) + 1, y), CPoint(track.right + 300, y));
        EXPECT_EQ(editor->Stops().Position(1), 99);
        // Dropped on another stop, a drag is undone.
        d.Press(CPoint(x(50) + 1, y), CPoint(x(40) + 1, y));
        EXPECT_EQ(editor->Stops().Position(3), 50);

        editor->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GRADSTOPS_EVEN, BN_CLICKED),
                            reinterpret_cast<LPARAM>(editor->GetDlgItem(IDC_GRADSTOPS_EVEN)));
        Settle();
        EXPECT_EQ(d.m_gradient.positions[1], 14 * 1) << "ranked: 1 goes first";
        EXPECT_EQ(editor->SelectedEnd(), GradientStops::kStart);

        // A double click deletes the stop under it.
        const int third = editor->Stops().Position(2);
        editor->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x(third) + 1, y));
        Settle();
        EXPECT_EQ(editor->Stops().InnerCount(), 5);
        EXPECT_EQ(d.m_gradient.stopCount, 7);
        d.EndDialog(IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_gradient.stopCount, 7);
    EXPECT_EQ(dialog.m_gradient.positions[6], 100);
}

TEST(GradSetDialog, AGradientWithoutEndColoursHidesTheStopEditor) {
    HostedGradSet dialog;
    dialog.m_gradient = Gradient(5);
    dialog.m_gradient.colours[2] = static_cast<COLORREF>(-1);
    dialog.script = [](HostedGradSet& d) {
        ASSERT_NE(d.StopEditor(), nullptr);
        EXPECT_FALSE(d.StopEditor()->IsWindowVisible());
        d.Drag(0, 70);
        EXPECT_EQ(d.m_gradient.centre.x, 70.0) << "the sliders still work";
    };
    dialog.DoModal();
}

// A window that hears where the mouse moves over it.
class MoveWatcher : public CWnd {
public:
    CPoint lastMove{-1, -1};
    afx_msg void OnMouseMove(UINT, CPoint point) { lastMove = point; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MoveWatcher, CWnd)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

// The key as the desktop gives it to the window with the keyboard.
void PressKey(CWnd& dialog, Qt::Key key) {
    QWidget* target =
        QApplication::focusWidget() ? QApplication::focusWidget() : dialog.GetWidget();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    Settle();
}

// The mouse taken from a stop drag with the button still down: the stop goes back where the
// press found it, the gradient is as it was, the pointer is free again (a move over another
// window arrives unclamped) and, where the dialog stays open, the next drag moves a stop.
TEST(GradSetDialog, AStopDragIsGivenUpWhenTheMouseIsTaken) {
    const struct {
        const char* what;
        std::function<void(HostedGradSet&)> take;
        bool closes;
    } cases[] = {
        {"another window takes the mouse",
         [](HostedGradSet& d) {
             d.SetCapture();
             ReleaseCapture();
         },
         false},
        {"a command", [](HostedGradSet& d) { d.SendMessage(WM_COMMAND, 40999, 0); }, false},
        {"リセット, which makes the editor anew",
         [](HostedGradSet& d) { d.Click(IDC_GRADSET_RESET); }, false},
        {"the editor hidden and shown",
         [](HostedGradSet& d) {
             d.StopEditor()->ShowWindow(SW_HIDE);
             d.StopEditor()->ShowWindow(SW_SHOW);
         },
         false},
        {"the dialog disabled and enabled",
         [](HostedGradSet& d) {
             d.EnableWindow(FALSE);
             d.EnableWindow(TRUE);
         },
         false},
        {"a modal window",
         [](HostedGradSet&) {
             QDialog box;
             QTimer::singleShot(0, &box, &QDialog::reject);
             AfxRunModal(box);
         },
         false},
        {"Escape", [](HostedGradSet& d) { PressKey(d, Qt::Key_Escape); }, true},
        {"Return", [](HostedGradSet& d) { PressKey(d, Qt::Key_Return); }, true},
    };
    MoveWatcher elsewhere;
    ASSERT_TRUE(elsewhere.Create(nullptr, nullptr, WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300),
                                 nullptr, 1));
    const auto moveElsewhere = [&]() {
        const QPoint far(390, 290);
        QMouseEvent e(QEvent::MouseMove, far, elsewhere.GetWidget()->mapToGlobal(far), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(elsewhere.GetWidget(), &e);
        return elsewhere.lastMove == CPoint(far.x(), far.y());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostedGradSet dialog;
        dialog.m_gradient = Gradient(0);
        dialog.script = [&](HostedGradSet& d) {
            const auto x = [&](int percent) {
                const CRect track = d.StopEditor()->TrackRect();
                return track.left + track.Width() * percent / 100 + 1;
            };
            const int y = d.StopEditor()->TrackRect().top + 2;
            CGradColorDlg* editor = d.StopEditor();
            editor->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x(40), y));
            editor->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x(70), y));
            ASSERT_EQ(editor->Dragged(), 0);
            ASSERT_EQ(editor->Stops().Position(0), 70);
            ASSERT_FALSE(moveElsewhere()) << "the drag confines the pointer";
            c.take(d);
            Settle();
            if (c.closes) {
                return;
            }
            editor = d.StopEditor();
            EXPECT_EQ(editor->Dragged(), -1);
            EXPECT_EQ(editor->Stops().Position(0), 40);
            EXPECT_NE(GetCapture(), editor);
            EXPECT_TRUE(moveElsewhere());
            // The editor still hears its own release and then drags afresh.
            editor->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x(70), y));
            d.Press(CPoint(x(40), y), CPoint(x(60), y));
            EXPECT_EQ(editor->Stops().Position(0), 60);
            EXPECT_EQ(d.m_gradient.positions[1], 60);
            d.EndDialog(IDOK);
        };
        dialog.DoModal();
        EXPECT_EQ(dialog.m_gradient.positions[1], c.closes ? 40 : 60);
        EXPECT_TRUE(moveElsewhere());
        EXPECT_EQ(GetCapture(), nullptr);
    }
    elsewhere.DestroyWindow();
}

// Photographed under a display: kinds 0, 8 and 13 with the stop editor holding a chosen inner
// stop and the value tip shown beside a slider.
TEST(GradSetDialogScreenshot, KindsZeroEightAndThirteen) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    if (!dir || !*dir) {
        GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
    }
    for (const int kind : {0, 8, 13}) {
        HostedGradSet dialog;
        dialog.m_gradient = Gradient(kind);
        bool saved = false;
        dialog.script = [&](HostedGradSet& d) {
            // Where the tip goes is worked out from where the dialog is: after the window
            // manager has framed and placed it.
            WaitForTheWindowManager();
            const CRect track = d.StopEditor()->TrackRect();
            const CPoint stop(track.left + track.Width() * 40 / 100 + 1, track.top + 2);
            d.StopEditor()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(stop.x, stop.y));
            d.StopEditor()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(stop.x, stop.y));
            d.Drag(1, 45);
            WaitForTheWindowManager();
            // The screen as it shows the dialog, the tip window beside the slider included.
            QWidget* widget = d.GetWidget();
            const QRect frame = widget->frameGeometry();
            const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(
                0, frame.x(), frame.y(), frame.width() + 60, frame.height());
            saved = picture.save(QString::fromStdString(std::string(dir) + "/gradset-kind" +
                                                        std::to_string(kind) + ".png"));
        };
        dialog.DoModal();
        EXPECT_TRUE(saved) << kind;
    }
}

} // namespace
