// A table's cells given a colour through the right-click menu in the running program: the
// table double-clicked into its cells, a cell right-clicked, プロパティ... chosen with the
// pointer, the fill colour picked in 罫線とセルの設定 and OK. The colour goes to the cells the
// right-click pointed at, and the label is shown whole afterwards.
#include "AppFixture.h"
#include "controls/PaletteDialog.h"
#include "dataparts/HyouCellDialog.h"
#include "dataparts/HyouInfoPage.h"
#include "dataparts/VxTableParts.h"
#include "engine/Geometry.h"
#include "engine/VxPartsList.h"
#include "images/DibTestUtil.h"
#include "images/VexaPhotoParts.h"
#include "platform/ui/PropertySheet.h"
#include "resources/TableDialogTemplates.h"
#include "shapes/ShapeTestSupport.h"
#include "shapes/VxBackGround.h"
#include "support/ModalAnswer.h"
#include "support/PointerClick.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QMenu>

namespace {

constexpr COLORREF kPicked = RGB(250, 40, 30);
constexpr COLORREF kPhoto = RGB(40, 110, 220);
constexpr COLORREF kBackground = RGB(255, 240, 200);

class TableCellMenuTest : public AppFixture {
protected:
    // A new program with the table and the photo on its label.
    void StartWithTableAndPhoto() {
        ASSERT_TRUE(Start());
        RunFirstMessage();
        view = View();
        ASSERT_NE(view, nullptr);
        CVxPartsList* block = view->GetCurrentBlock();
        ASSERT_NE(block, nullptr);
        // A 3 x 3 table of 30 mm left of the cell's middle, and a photo right of it.
        const DRect cell = view->GetCellRect();
        centre = {(cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0};
        HyouAttrRecord record = DefaultHyouAttrRecord();
        record.rows = 3;
        record.cols = 3;
        record.cellCount = 9;
        record.defaultFill.type = 0;
        auto* made = new CVxHyouParts;
        const DPoint corners[2] = {{centre.x - 320, centre.y - 150},
                                   {centre.x - 20, centre.y + 150}};
        made->SetPoints(corners, 2);
        // Its ruled lines are laid out from its corner.
        made->Create(record, DPoint{300.0, 300.0});
        block->AddPart(made);
        table = made;
        auto photo = PartWithPoints<CVexaPhotoParts>({centre.x + 20, centre.y - 150},
                                                     {centre.x + 320, centre.y + 150});
        ASSERT_EQ(photo->SetDib(dibtest::Make24(2, 2, dibtest::Flat(4, kPhoto))), 1);
        block->AddPart(photo.release());
        // A month label from 挿入 ▸ 月, its sheet taken as it opens.
        ModalAnswer<CPropertySheet> sheet([](CPropertySheet& s) { ClickControl(s, IDOK); });
        view->SendMessage(WM_COMMAND, ID_INSERT_MONTH, 0);
        ASSERT_EQ(sheet.answered, 1);
        ASSERT_EQ(block->GetParts().GetCount(), 3);
        // Below the table and the photo, clear of the table's editing band.
        block->GetParts().GetHead()->MoveBy(0.0, 400.0);
        block->Deselect(nullptr);
        // The label has a background colour, as the labels of a design mostly do.
        auto* background = new CVxBackGround;
        background->m_fillBlock.kind = 0;
        background->m_fillBlock.colour = kBackground;
        background->SetRect(cell.left, cell.top, cell.right, cell.bottom);
        block->SetBackground(background);
        block->SetBackgroundRect(cell);
        view->Invalidate(TRUE);
        view->UpdateWindow();
    }

    POINT ToDevice(double x, double y) {
        CDC* dc = view->GetViewWindow()->GetClientDC(true);
        POINT p{static_cast<LONG>(x), static_cast<LONG>(y)};
        dc->LPtoDP(&p, 1);
        view->GetViewWindow()->ReleaseClientDC(dc);
        return p;
    }
    // The middle of a cell of the table, in the window.
    POINT CellMiddle(int row, int col) {
        return ToDevice(centre.x - 320 + 100 * col + 50, centre.y - 150 + 100 * row + 50);
    }
    void Mouse(UINT message, POINT at, UINT flags) {
        view->SendMessage(message, flags, MAKELPARAM(at.x, at.y));
    }
    void DoubleClick(POINT at) {
        Mouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, at, 0);
        Mouse(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, at, 0);
    }
    // The program's window active and the view holding the keyboard, as when the user works in
    // it: the view offers its menu only then.
    void FocusTheView() {
        QWidget* window = view->GetWidget()->window();
        window->activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (QApplication::activeWindow() != window && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        view->SetFocus();
        ASSERT_EQ(CWnd::GetFocus(), view) << "the view does not take the keyboard";
    }
    // A right-click at the point, プロパティ... chosen in its menu with the pointer, and the
    // command it posts carried out.
    void ChooseProperties(POINT at) {
        QTimer chooser;
        chooser.setInterval(5);
        QObject::connect(&chooser, &QTimer::timeout, [&chooser]() {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                return;
            }

            chooser.stop();
            for (QAction* action : menu->actions()) {
                if (!action->text().startsWith(QString::fromUtf8("プロパティ"))) {
                    continue;
                }
                const QPointF point = menu->actionGeometry(action).center();
                // A menu takes a click only after the pointer has moved in it.
                for (int i = 0; i < 8; ++i) {
                    QMouseEvent move(QEvent::MouseMove, point, menu->mapToGlobal(point),
                                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(menu, &move);
                }
                ClickWidgetAt(*menu, point);
                return;
            }
            menu->close();
        });
        chooser.start();
        FocusTheView();
        Mouse(WM_RBUTTONDOWN, at, MK_RBUTTON);
        Mouse(WM_RBUTTONUP, at, 0);
        POINT screen = at;
        view->ClientToScreen(&screen);
        view->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view->m_hWnd),
                          MAKELPARAM(screen.x, screen.y));
        QCoreApplication::sendPostedEvents();
    }
    // The view's window as it shows now.
    QImage Shown() {
        view->UpdateWindow();
        return view->GetWidget()->grab().toImage();
    }
    // The month label's box on the screen.
    QRect LabelOnScreen() {
        CVxParts* label = view->GetCurrentBlock()->GetParts().GetHead();
        DRect box;
        GetPointsBoundingBox(&box, label->GetPoints(), label->GetPointCount());
        const POINT a = ToDevice(box.left, box.top);
        const POINT b = ToDevice(box.right, box.bottom);
        return QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized();
    }
    // The pixels of the window shown now that a repaint of the whole window changes.
    int ChangedByARepaint() {
        const QImage shown = view->GetWidget()->grab().toImage();
        view->Invalidate(TRUE);
        view->UpdateWindow();
        const QImage repainted = view->GetWidget()->grab().toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                count += shown.pixel(x, y) != repainted.pixel(x, y);
            }
        }
        return count;
    }

    CVexaroView* view = nullptr;
    CVxHyouParts* table = nullptr;
    DPoint centre;
};

// The cell dialog: the fill box checked with the pointer, a colour picked, OK.
void FillWithThePickedColour(CHyouCellDialog& dialog) {
    auto* fill = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(IDC_HYOU_FILL)->GetWidget());
    if (dialog.IsDlgButtonChecked(IDC_HYOU_FILL) != BST_CHECKED) {
        ClickWidgetAt(*fill, PointOnButton(*fill, ButtonPart::Box));
    }
    QTimer picker;
    picker.setInterval(5);
    QObject::connect(&picker, &QTimer::timeout, [&picker]() {
        if (auto* palette = dynamic_cast<CPaletteDialog*>(
                CWnd::FromWidget(QApplication::activeModalWidget()))) {
            picker.stop();
            palette->m_color = kPicked;
            palette->EndDialog(IDOK);
        }
    });
    picker.start();
    ClickControl(dialog, IDC_HYOU_FILL_COLOUR);
    ClickControl(dialog, IDOK);
}

} // namespace

// A right-click on a cell outside the selected ones selects it; inside a dragged range it keeps
// the range: the colour goes to those cells only, in one undo step, and the whole label shows.
TEST_F(TableCellMenuTest, TheColourGoesToTheRightClickedCellsAndTheLabelStaysWhole) {
    const struct {
        const char* name;
        // Cells dragged over after the double-click (none: no drag), and the cell right-clicked.
        int fromRow, fromCol, toRow, toCol;
        int clickedRow, clickedCol;
        bool filled[3][3];
    } cases[] = {
        {"a cell right-clicked after the double-click",
         -1,
         -1,
         -1,
         -1,
         1,
         1,
         {{false, false, false}, {false, true, false}, {false, false, false}}},
        {"a cell inside a dragged range",
         0,
         0,
         1,
         1,
         1,
         0,
         {{true, true, false}, {true, true, false}, {false, false, false}}},
        {"a cell outside a dragged range",
         0,
         0,
         0,
         1,
         2,
         2,
         {{false, false, false}, {false, false, false}, {false, false, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithTableAndPhoto();
        const QImage untouched = Shown();
        DoubleClick(CellMiddle(0, 2));
        ASSERT_TRUE(view->GetEvent().IsTableInInnerEdit(table)) << "the cells are not edited";
        if (c.fromRow >= 0) {
            Mouse(WM_LBUTTONDOWN, CellMiddle(c.fromRow, c.fromCol), MK_LBUTTON);
            Mouse(WM_MOUSEMOVE, CellMiddle(c.toRow, c.toCol), MK_LBUTTON);
            Mouse(WM_LBUTTONUP, CellMiddle(c.toRow, c.toCol), 0);
        }
        ModalAnswer<CHyouCellDialog> answer(FillWithThePickedColour);
        ChooseProperties(CellMiddle(c.clickedRow, c.clickedCol));
        ASSERT_EQ(answer.answered, 1) << "the cell dialog did not open";
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 3; ++col) {
                const FillAttr& fill = table->GetCell(r, col).fill;
                EXPECT_EQ(fill.type == 1 && fill.colour1 == kPicked, c.filled[r][col])
                    << "cell " << r << ", " << col;
            }
        }
        EXPECT_TRUE(view->GetEvent().CanUndo());
        // On the screen: the selected cells show the colour inverted, as selected cells show,
        // the others show the background; the photo and the month label show as before the dialog.
        const QImage shown = Shown();
        const QRgb background =
            qRgb(GetRValue(kBackground), GetGValue(kBackground), GetBValue(kBackground));
        const QRgb selectedRed =
            qRgb(255 - GetRValue(kPicked), 255 - GetGValue(kPicked), 255 - GetBValue(kPicked));
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 3; ++col) {
                const POINT at = CellMiddle(r, col);
                EXPECT_EQ(shown.pixel(at.x, at.y), c.filled[r][col] ? selectedRed : background)
                    << "cell " << r << ", " << col << " on the screen";
            }
        }
        const POINT photo = ToDevice(centre.x + 170, centre.y);
        EXPECT_EQ(shown.pixel(photo.x, photo.y),
                  qRgb(GetRValue(kPhoto), GetGValue(kPhoto), GetBValue(kPhoto)))
            << "the photo beside the table is not shown";
        EXPECT_TRUE(shown.copy(LabelOnScreen()) == untouched.copy(LabelOnScreen()))
            << "the month label below the table is not shown as it was";
        EXPECT_EQ(ChangedByARepaint(), 0);
    }
}
