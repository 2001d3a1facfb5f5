// Owner drawing: a control with an owner-drawn style asks its parent to draw each item
// (WM_DRAWITEM) into a CDC, and to measure items (WM_MEASUREITEM) and free their data
// (WM_DELETEITEM). The parent's default handling hands each request back to the control's own
// DrawItem, MeasureItem or DeleteItem (OnChildNotify), so either side may draw.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/UiDefs.h"

class CWnd;
class QAbstractItemDelegate;
class QObject;
class QPainter;
class QRect;

enum : UINT {
    ODT_MENU = 1,
    ODT_LISTBOX = 2,
    ODT_COMBOBOX = 3,
    ODT_BUTTON = 4,
    ODT_STATIC = 5,
    ODT_TAB = 101,
    ODA_DRAWENTIRE = 0x0001,
    ODA_SELECT = 0x0002,
    ODA_FOCUS = 0x0004,
    ODS_SELECTED = 0x0001,
    ODS_GRAYED = 0x0002,
    ODS_DISABLED = 0x0004,
    ODS_CHECKED = 0x0008,
    ODS_FOCUS = 0x0010,
    ODS_DEFAULT = 0x0020,
    ODS_HOTLIGHT = 0x0040,
    ODS_COMBOBOXEDIT = 0x1000,
};

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID; // -1 (as unsigned) for an empty list or no selection
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem; // in the control's client coordinates, as the context maps them
    DWORD_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    DWORD_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct DELETEITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    HWND hwndItem;
    DWORD_PTR itemData;
};
using LPDELETEITEMSTRUCT = DELETEITEMSTRUCT*;

// Layer use. Has the control's parent draw one item of the control into rect (client
// coordinates of the widget painter paints on) over the background colour, then puts it on
// the painter. With the background CLR_NONE what the painter has there already shows through
// wherever the owner does not draw.
void AfxDrawOwnerItem(CWnd* control, UINT ctlType, QPainter& painter, const QRect& rect,
                      UINT itemID, UINT itemState, DWORD_PTR itemData, COLORREF background);
// The height the parent gives an item. The request starts at defaultHeight (the height of the
// control's text), so an owner may adjust it as well as replace it.
UINT AfxMeasureOwnerItem(CWnd* control, UINT ctlType, UINT itemID, DWORD_PTR itemData,
                         UINT defaultHeight);
void AfxDeleteOwnerItem(CWnd* control, UINT ctlType, UINT itemID, DWORD_PTR itemData);
// A delegate that has the items of a list or a combo box's list drawn by the owner, measured
// once (fixed) or per item (variable). Item data is read from Qt::UserRole.
QAbstractItemDelegate* AfxCreateOwnerDrawDelegate(CWnd* control, UINT ctlType, bool variable,
                                                  QObject* parent);
// The control side: hands a request to the control's DrawItem, MeasureItem or DeleteItem.
template <typename Control>
BOOL AfxOwnerItemToControl(Control& control, UINT message, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_DRAWITEM:
        control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM:
        control.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        return FALSE;
    }
    if (pResult) {
        *pResult = TRUE;
    }
    return TRUE;
}
// The default handling of the three messages in the parent: back to the control.
BOOL AfxReflectOwnerDraw(CWnd* parent, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT* pResult);
