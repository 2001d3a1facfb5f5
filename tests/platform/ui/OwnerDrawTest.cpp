// Owner drawing: buttons, combo boxes and list boxes drawn by their parent (WM_DRAWITEM) or,
// by the default handling, by their own DrawItem; measured once through WM_MEASUREITEM; told
// of every item they lose. The item's state and data reach the drawing.
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TabCtrl.h"

#include <gtest/gtest.h>
#include <string>

#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

namespace {

// Creates real controls under one parent window and checks both the pixels they show and the
// messages they sent. Grabbing a widget makes it paint; an owner-drawn control then calls the
// parent's OnDrawItem, which logs the call and either fills the item or passes it to the base
// class, from where the control's DrawItem is reached. The fills are flat colours, so a single
// pixel tells who drew an item and in which state. The ids choose the branch in the parent, so a
// control under another id gets the default handling.
enum : UINT {
    kDrawnByParent = 1095,
    kDrawnBySelf = 1106,
    kSwatches = 1103,
    kLines = 2171,
    kSheetTabs = 59648,
};

void Fill(const DRAWITEMSTRUCT* dis, COLORREF colour) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    dc->FillSolidRect(&dis->rcItem, colour);
}

// Renders the widget afresh, so each call also causes a draw that may add to the owner's log. The
// mask drops alpha and leaves 0xRRGGBB, the reverse byte order of a COLORREF: RGB(255, 0, 0) is
// the number 255 but reads here as 0xFF0000. An area left out means the whole widget; a given one
// is in the widget's coordinates.
QRgb Centre(QWidget* w, QRect area = {}) {
    const QImage image = w->grab().toImage();
    const QRect r = area.isNull() ? image.rect() : area;
    return image.pixel(r.center()) & 0xFFFFFF;
}

// A button that draws itself: blue, or green while pressed.
class SwatchButton : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        Fill(dis, (dis->itemState & ODS_SELECTED) ? RGB(0, 255, 0) : RGB(0, 0, 255));
    }
};

// A combo box without strings whose item data is the colour it shows; it records what it is
// told to free.
class ColourCombo : public CComboBox {
public:
    std::string freed;
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        // An item ID of -1 stands for no item, as in a selection field with nothing selected;
        // there is then no item data to take as a colour.
        if (dis->itemID != static_cast<UINT>(-1)) {
            Fill(dis, static_cast<COLORREF>(dis->itemData));
        }
    }
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 16; }
    void DeleteItem(LPDELETEITEMSTRUCT dis) override {
        freed += std::to_string(dis->itemID) + "=" + std::to_string(dis->itemData) + ";";
    }
};

class Owner : public CWnd {
public:
    std::string log;
    // Logs before choosing a branch, so items that the controls draw themselves are recorded too.
    // An entry reads id:type/selected, where the type is 4 for a button, 2 for a list box and 101
    // for a tab, and ODS_SELECTED is bit 1: "1106:4/1;" is a pressed button.
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) {
        log += std::to_string(id) + ":" + std::to_string(dis->CtlType) + "/" +
               std::to_string(dis->itemState & ODS_SELECTED) + ";";
        if (id == kDrawnByParent) {
            Fill(dis, RGB(255, 0, 0));
        } else if (id == kSheetTabs) {
            // The selected tab's inside green; of the others only a mark in the middle.
            log += "data" + std::to_string(dis->itemData) + ";";
            if (dis->itemState & ODS_SELECTED) {
                Fill(dis, RGB(0, 255, 0));
            } else {
                CDC* dc = CDC::FromHandle(dis->hDC);
                const CRect r(dis->rcItem);
                dc->FillSolidRect(r.CenterPoint().x - 1, r.CenterPoint().y - 1, 3, 3, RGB(0, 0, 0));
            }
        } else if (id == kLines) {
            Fill(dis, (dis->itemState & ODS_SELECTED) ? RGB(0, 0, 0) : RGB(255, 255, 0));
        } else {
            CWnd::OnDrawItem(id, dis); // the control draws itself
        }
    }
    // Only the kLines list gets its height here; for other ids the base class lets the control's
    // own MeasureItem answer.
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis) {
        if (id == kLines) {
            mis->itemHeight = 20;
        } else {
            CWnd::OnMeasureItem(id, mis);
        }
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Owner, CWnd)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

class OwnerDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(owner.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 1));
    }
    void TearDown() override { owner.DestroyWindow(); }
    Owner owner;
};

TEST_F(OwnerDrawTest, ButtonsAreDrawnByTheParentOrByThemselves) {
    CButton byParent;
    ASSERT_TRUE(byParent.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 20),
                                &owner, kDrawnByParent));
    SwatchButton bySelf;
    ASSERT_TRUE(bySelf.Create("x", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(50, 0, 90, 20),
                              &owner, kDrawnBySelf));
    EXPECT_EQ(Centre(byParent.GetWidget()), 0xFF0000u);
    EXPECT_NE(Centre(bySelf.GetWidget()), 0x0000FFu) << "a plain push button keeps Qt's look";
    // The whole log is compared: one grab of the first button gave one entry, and the plain push
    // button, though grabbed as well, asked the parent for nothing.
    EXPECT_EQ(owner.log, "1095:4/0;");

    // The style set at run time, as icon buttons do; a pressed button is drawn selected.
    bySelf.SetButtonStyle(BS_OWNERDRAW);
    EXPECT_EQ(Centre(bySelf.GetWidget()), 0x0000FFu);
    qobject_cast<QAbstractButton*>(bySelf.GetWidget())->setDown(true);
    EXPECT_EQ(Centre(bySelf.GetWidget()), 0x00FF00u);
    EXPECT_NE(owner.log.find("1106:4/1;"), std::string::npos);
}

TEST_F(OwnerDrawTest, ComboWithoutStringsDrawsItsItemDataAndFreesIt) {
    ColourCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                             CRect(0, 0, 120, 200), &owner, kSwatches));
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255)};
    for (COLORREF c : colours) {
        // The combo has no CBS_HASSTRINGS, so the pointer argument is not read as text: its value
        // is the item data, here a colour.
        combo.AddString(reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(c)));
    }
    EXPECT_EQ(combo.GetItemData(1), RGB(0, 128, 0)) << "what AddString is given is the data";
    combo.SetCurSel(2);
    auto* box = qobject_cast<QComboBox*>(combo.GetWidget());
    EXPECT_EQ(Centre(box), 0x0000FFu) << "the selection field shows item 2, blue";

    // The list's rows take the measured height.
    QStyleOptionViewItem option;
    const QModelIndex index = box->model()->index(0, 0);
    EXPECT_EQ(box->itemDelegate()->sizeHint(option, index).height(), 16);

    // Returns the number of items left. The others move up, so green, 0x008000 or 32768, is freed
    // as item 0 by the reset below, and blue, 0xFF0000 or 16711680, as item 1.
    EXPECT_EQ(combo.DeleteString(0), 2);
    EXPECT_EQ(combo.freed, "0=255;");
    combo.ResetContent();
    EXPECT_EQ(combo.freed, "0=255;0=32768;1=16711680;");
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(OwnerDrawTest, ListBoxRowsAreDrawnByTheParentWithTheirSelection) {
    CListBox list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                    CRect(0, 0, 120, 100), &owner, kLines));
    list.AddString("one");
    list.AddString("two");
    list.SetCurSel(1);
    auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
    CString text;
    list.GetText(1, text);
    EXPECT_EQ(text, CString("two")) << "with LBS_HASSTRINGS the texts are kept";
    // Lays the rows out now, since the list has not been painted yet and the rectangles below
    // depend on it.
    widget->doItemsLayout();
    const QRect first = widget->visualItemRect(widget->item(0));
    const QRect second = widget->visualItemRect(widget->item(1));
    EXPECT_EQ(first.height(), 20);
    // Item rectangles are relative to the viewport, while the grabbed picture includes the frame
    // around it; without the offset the sampled points would be shifted.
    const QPoint offset = widget->viewport()->pos();
    EXPECT_EQ(Centre(widget, first.translated(offset)), 0xFFFF00u);
    EXPECT_EQ(Centre(widget, second.translated(offset)), 0x000000u);
    EXPECT_NE(owner.log.find("2171:2/1;"), std::string::npos);
}

// A list whose rows are a little taller than their text.
class RoomyList : public CListBox {
public:
    // Adds to the height already in the structure, so it works only if that was filled in with the
    // text's height before the call.
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight += 6; }
};

TEST_F(OwnerDrawTest, AnItemIsMeasuredFromTheHeightOfItsText) {
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    CListBox plain;
    ASSERT_TRUE(plain.Create(kStyle, CRect(0, 0, 120, 100), &owner, 2301));
    RoomyList roomy;
    ASSERT_TRUE(roomy.Create(kStyle, CRect(130, 0, 250, 100), &owner, 2302));
    const auto rowHeight = [](CListBox& list) {
        list.AddString("1");
        auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
        widget->doItemsLayout();
        return widget->visualItemRect(widget->item(0)).height();
    };
    const int plainHeight = rowHeight(plain);
    // Guards the next check: had both lists started from a height of 0, the difference of 6 would
    // still come out right.
    EXPECT_GT(plainHeight, 6);
    EXPECT_EQ(rowHeight(roomy), plainHeight + 6);
}

TEST_F(OwnerDrawTest, OwnerDrawnTabsKeepTheirShapesAndHaveTheirInsidesDrawn) {
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | TCS_BOTTOM | TCS_OWNERDRAWFIXED,
                            CRect(0, 0, 280, 30), &owner, kSheetTabs));
    // TCIF_PARAM makes lParam count; 11 and 22 come back as the itemData of the two tabs. The
    // structure is reused for the second tab with only text and parameter changed.
    TCITEM item{TCIF_TEXT | TCIF_PARAM, 0, 0, const_cast<LPSTR>("sheet 1    "), 0, 0, 11};
    tabs.InsertItem(0, &item);
    item.pszText = const_cast<LPSTR>("sheet 2    ");
    item.lParam = 22;
    tabs.InsertItem(1, &item);
    tabs.SetCurSel(0);
    const QImage image = tabs.GetWidget()->grab().toImage();
    RECT first;
    RECT second;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    // The right and bottom of a RECT lie just outside it, whereas QRect takes a width and a
    // height, hence the subtractions.
    const QRect a(first.left, first.top, first.right - first.left, first.bottom - first.top);
    const QRect b(second.left, second.top, second.right - second.left, second.bottom - second.top);
    EXPECT_EQ(image.pixel(a.center()) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(image.pixel(b.center()) & 0xFFFFFF, 0x000000u);
    // A quarter of the tab's width from the centre is well clear of the 3 by 3 mark, which reaches
    // one pixel to each side.
    const QRgb beside = image.pixel(b.center() + QPoint(b.width() / 4, 0)) & 0xFFFFFF;
    EXPECT_NE(beside, 0x000000u) << "the tab's own look shows where the owner did not draw";
    EXPECT_NE(beside, 0x00FF00u);
    EXPECT_NE(owner.log.find("59648:101/1;data11;"), std::string::npos) << owner.log;
    EXPECT_NE(owner.log.find("59648:101/0;data22;"), std::string::npos) << owner.log;
}

} // namespace
