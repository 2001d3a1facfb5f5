/*
 * Turns the items of a dialog template into live child windows, and a template's face and point
 * size into a QFont. AfxCreateTemplateControls walks the items in template order, scales each
 * rectangle to pixels, lets MakeControl choose the window class, and ties an up-down control to
 * the item just before it. The order of the items therefore matters, and the returned vector keeps
 * it. The caller owns the controls through that vector.
 */
#include "platform/ui/DialogControls.h"

#include "platform/base/CodePage.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/FontAliases.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/Static.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/TreeCtrl.h"

#include <cstring>
#include <strings.h>

#include <QtGui/QFont>

namespace {

// Class names are compared without regard to case, and a null text or class name counts as empty.
std::unique_ptr<CWnd> MakeControl(const DialogItemTemplate& item, CWnd* dialog, const RECT& rect) {
    const CString text = SJ(item.text ? item.text : "");
    const DWORD style = item.style | WS_CHILD;
    const UINT id = static_cast<UINT>(item.id);
    const char* cls = item.className ? item.className : "";
    auto is = [cls](const char* name) { return strcasecmp(cls, name) == 0; };
    if (is("BUTTON")) {
        auto c = std::make_unique<CButton>();
        c->Create(text, style, rect, dialog, id);
        return c;
    }
    if (is("EDIT")) {
        auto c = std::make_unique<CEdit>();
        c->Create(style, rect, dialog, id);
        // The text goes in after creation, because this Create takes none.
        c->SetWindowText(text);
        return c;
    }
    if (is("STATIC")) {
        auto c = std::make_unique<CStatic>();
        c->Create(text, style, rect, dialog, id);
        return c;
    }
    if (is("COMBOBOX")) {
        auto c = std::make_unique<CComboBox>();
        c->Create(style, rect, dialog, id);
        return c;
    }
    if (is("LISTBOX")) {
        auto c = std::make_unique<CListBox>();
        c->Create(style, rect, dialog, id);
        return c;
    }
    if (is("SCROLLBAR")) {
        auto c = std::make_unique<CScrollBar>();
        c->Create(style, rect, dialog, id);
        return c;
    }
    if (is("msctls_trackbar32")) {
        auto c = std::make_unique<CSliderCtrl>();
        c->Create(style, rect, dialog, id);
        return c;
    }
    if (is("msctls_updown32")) {
        auto c = std::make_unique<CSpinButtonCtrl>();
        c->Create(style, rect, dialog, id);
        return c;
    }
    if (is("SysListView32")) {
        auto c = std::make_unique<CListCtrl>();
        c->Create(style, rect, dialog, id);
        return c;
    }
    if (is("SysTreeView32")) {
        auto c = std::make_unique<CTreeCtrl>();
        c->Create(style, rect, dialog, id);
        return c;
    }
    if (is("SysTabControl32")) {
        auto c = std::make_unique<CTabCtrl>();
        c->Create(style, rect, dialog, id);
        return c;
    }
    // A class name that matches nothing above, an empty one included, gives a plain window that
    // keeps the item's text, style and id.
    auto c = std::make_unique<CWnd>();
    c->Create(nullptr, text, style, rect, dialog, id);
    return c;
}

} // namespace

// A size of zero or less counts as 9 points, which gives 9 * 96 / 72 = 12 pixels. A face without
// an alias is used under its own name.
QFont AfxTemplateFont(const char* utf8FontName, int pointSize) {
    const char* name = utf8FontName && *utf8FontName ? utf8FontName : "ＭＳ Ｐゴシック";
    const FontAlias* alias = FindFontAlias(name);
    QFont font(QString::fromUtf8(alias ? alias->family : name));
    // Points at the 96 dots per inch the dialog units assume.
    font.setPixelSize(MulDiv(pointSize > 0 ? pointSize : 9, 96, 72));
    return font;
}

std::vector<std::unique_ptr<CWnd>> AfxCreateTemplateControls(const DialogTemplate& dlg,
                                                             CWnd* pParent, CSize baseUnits) {
    std::vector<std::unique_ptr<CWnd>> controls;
    CWnd* previous = nullptr;
    for (const DialogItemTemplate& item : dlg.items) {
        // Right and bottom are scaled from the item's far edge, not from its size, so items that
        // touch in the template still touch in pixels. With base units 8 by 16, an item at 7, 10
        // of size 50 by 14 becomes left 14, top 20, right 114, bottom 48.
        RECT r{MulDiv(item.x, baseUnits.cx, 4), MulDiv(item.y, baseUnits.cy, 8),
               MulDiv(item.x + item.cx, baseUnits.cx, 4),
               MulDiv(item.y + item.cy, baseUnits.cy, 8)};
        std::unique_ptr<CWnd> control = MakeControl(item, pParent, r);
        // An up-down control that is the first item has nothing before it and stays unlinked.
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(control.get()); spin && previous) {
            if (item.style & UDS_AUTOBUDDY) {
                spin->SetBuddy(previous);
            } else if (dynamic_cast<CEdit*>(previous)) {
                // Without a buddy the spin's parent writes the edit before it at each step:
                // that edit's Up and Down keys step it as a buddy's do.
                spin->SetKeyField(previous);
            }
        }
        // Taken before the move empties the pointer; the window itself stays where it is while the
        // vector grows.
        previous = control.get();
        controls.push_back(std::move(control));
    }
    return controls;
}
