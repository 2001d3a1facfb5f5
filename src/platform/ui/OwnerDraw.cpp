/*
 * Turns Qt's painting and measuring of items into owner-draw requests. The delegate calls
 * AfxDrawOwnerItem and AfxMeasureOwnerItem, which fill a request structure and send it to the
 * control's parent, or straight to the control's OnChildNotify when it has no parent.
 * AfxReflectOwnerDraw is the way back from parent to control. The structures live on the sender's
 * stack, so a receiver may use them only until it returns.
 */
#include "platform/ui/OwnerDraw.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Wnd.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QStyledItemDelegate>

namespace {

CWnd* Receiver(CWnd* control) {
    return control ? control->GetParent() : nullptr;
}

DWORD_PTR ItemData(const QModelIndex& index) {
    return static_cast<DWORD_PTR>(index.data(Qt::UserRole).toULongLong());
}

// Paints and sizes a view's items through the owner. The control is held as a plain pointer and
// used at each paint and measure, so it has to live as long as the delegate is in use.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(CWnd* control, UINT ctlType, bool variable, QObject* parent)
        : QStyledItemDelegate(parent), m_control(control), m_type(ctlType), m_variable(variable) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        UINT state = 0;
        // The flags combine: a selected item with the focus in an enabled view gives 0x0001 |
        // 0x0010 = 0x0011. ODS_DISABLED is the reverse of Qt's flag, set when State_Enabled is
        // missing.
        state |= (option.state & QStyle::State_Selected) ? static_cast<UINT>(ODS_SELECTED) : 0u;
        state |= (option.state & QStyle::State_HasFocus) ? static_cast<UINT>(ODS_FOCUS) : 0u;
        state |= (option.state & QStyle::State_Enabled) ? 0u : static_cast<UINT>(ODS_DISABLED);
        AfxDrawOwnerItem(m_control, m_type, *painter, option.rect, static_cast<UINT>(index.row()),
                         state, ItemData(index), GetSysColor(COLOR_WINDOW));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const UINT fallback =
            static_cast<UINT>(QStyledItemDelegate::sizeHint(option, index).height());
        if (m_variable) {
            return QSize(option.rect.width(), static_cast<int>(AfxMeasureOwnerItem(
                                                  m_control, m_type, static_cast<UINT>(index.row()),
                                                  ItemData(index), fallback)));
        }
        // The request names item 0, whichever row is sized first, and a height other than 0 then
        // serves all rows without asking again.
        if (m_height == 0) {
            m_height = AfxMeasureOwnerItem(m_control, m_type, 0, ItemData(index), fallback);
        }
        return QSize(option.rect.width(), static_cast<int>(m_height));
    }

private:
    CWnd* m_control;
    UINT m_type;
    bool m_variable;
    mutable UINT m_height = 0; // a fixed list asks once
};

} // namespace

void AfxDrawOwnerItem(CWnd* control, UINT ctlType, QPainter& painter, const QRect& rect,
                      UINT itemID, UINT itemState, DWORD_PTR itemData, COLORREF background) {
    if (!control || rect.isEmpty()) {
        return;
    }
    const bool seeThrough = background == CLR_NONE;
    // The owner draws into an image of the item's size, so nothing it draws can reach beyond rect
    // on the painter. An opaque background needs no alpha channel; a see-through one starts fully
    // transparent.
    QImage image(rect.size(),
                 seeThrough ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (seeThrough) {
        image.fill(Qt::transparent);
    } else {
        image.fill(qRgb(GetRValue(background), GetGValue(background), GetBValue(background)));
    }
    {
        CDC dc;
        if (!dc.CreateImageDC(&image)) {
            return;
        }
        // The item's rectangle stays in the control's coordinates, as the owner expects.
        dc.SetViewportOrg(-rect.left(), -rect.top());
        // For a rect at (10, 40) and 50 wide, the viewport origin (-10, -40) brings the item's
        // corner to pixel (0, 0) of the image. The right edge is left plus width, 60, because RECT
        // excludes it; QRect::right() would give 59.
        DRAWITEMSTRUCT dis{
            ctlType,
            static_cast<UINT>(control->GetDlgCtrlID()),
            itemID,
            ODA_DRAWENTIRE,
            itemState,
            control->GetSafeHwnd(),
            dc.GetSafeHdc(),
            RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()},
            itemData};
        if (CWnd* parent = Receiver(control)) {
            parent->SendMessage(WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID),
                                reinterpret_cast<LPARAM>(&dis));
        } else {
            LRESULT result = 0;
            control->OnChildNotify(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis), &result);
        }
        // The context is done with the image before the image is drawn below.
        dc.DeleteDC();
    }
    painter.drawImage(rect.topLeft(), image);
}

UINT AfxMeasureOwnerItem(CWnd* control, UINT ctlType, UINT itemID, DWORD_PTR itemData,
                         UINT defaultHeight) {
    if (!control) {
        return defaultHeight;
    }
    MEASUREITEMSTRUCT mis{
        ctlType, static_cast<UINT>(control->GetDlgCtrlID()), itemID, 0, defaultHeight, itemData};
    const auto lParam = reinterpret_cast<LPARAM>(&mis);
    if (CWnd* parent = Receiver(control)) {
        parent->SendMessage(WM_MEASUREITEM, mis.CtlID, lParam);
    } else {
        LRESULT result = 0;
        control->OnChildNotify(WM_MEASUREITEM, mis.CtlID, lParam, &result);
    }
    // A height of 0 counts as no answer and gives the default; an owner that leaves the field
    // alone returns the default as well.
    return mis.itemHeight > 0 ? mis.itemHeight : defaultHeight;
}

// Only announces the deletion: whatever itemData refers to is left for the receiver to free.
void AfxDeleteOwnerItem(CWnd* control, UINT ctlType, UINT itemID, DWORD_PTR itemData) {
    if (!control) {
        return;
    }
    DELETEITEMSTRUCT dis{ctlType, static_cast<UINT>(control->GetDlgCtrlID()), itemID,
                         control->GetSafeHwnd(), itemData};
    const auto lParam = reinterpret_cast<LPARAM>(&dis);
    if (CWnd* parent = Receiver(control)) {
        parent->SendMessage(WM_DELETEITEM, dis.CtlID, lParam);
    } else {
        LRESULT result = 0;
        control->OnChildNotify(WM_DELETEITEM, dis.CtlID, lParam, &result);
    }
}

QAbstractItemDelegate* AfxCreateOwnerDrawDelegate(CWnd* control, UINT ctlType, bool variable,
                                                  QObject* parent) {
    // A non-null parent owns the delegate and deletes it with itself; without one the caller has
    // to.
    return new OwnerDrawDelegate(control, ctlType, variable, parent);
}

// Finds the control a request is about and passes the request to its OnChildNotify, whose result
// says whether it was handled. FALSE also comes back for other messages, a null lParam or a
// control that is not found.
BOOL AfxReflectOwnerDraw(CWnd* parent, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT* pResult) {
    if (!parent || !lParam) {
        return FALSE;
    }
    CWnd* control = nullptr;
    switch (message) {
    case WM_DRAWITEM:
        control = CWnd::FromHandle(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem);
        break;
    case WM_DELETEITEM:
        control = CWnd::FromHandle(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem);
        break;
    // MEASUREITEMSTRUCT has no window handle, so the control is looked up by its id in the parent.
    case WM_MEASUREITEM:
        control = parent->GetDlgItem(
            static_cast<int>(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->CtlID));
        break;
    default:
        return FALSE;
    }
    return control && control->OnChildNotify(message, wParam, lParam, pResult);
}
