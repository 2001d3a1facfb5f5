// What a bar's tool button looks like on the screen: its own paint now, and each of its looks
// painted by a twin button with the same pictures, to hold the first against.
#pragma once

#include "app/ToolButtonBar.h"
#include "platform/base/CRect.h"
#include "platform/ui/WindowStyles.h"
#include "resources/ToolBarTables.h"

#include <span>

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

// The button as its paint draws it now; empty when the bar has no such button.
inline QImage DrawnButton(const CToolButtonBar& bar, UINT id) {
    const CToolButton* button = bar.FindButton(id);
    return button ? button->GetWidget()->grab().toImage() : QImage();
}

// The look (normal, checked, ...) of the button of the record with that id, painted at its size
// by a twin on the bar; empty when no record has the id.
inline QImage ButtonLook(CToolButtonBar& bar, std::span<const ToolButtonImages> records, UINT id,
                         int look) {
    const CToolButton* button = bar.FindButton(id);
    for (const ToolButtonImages& record : records) {
        if (static_cast<UINT>(record.id) != id || !button) {
            continue;
        }
        CRect place;
        button->GetClientRect(&place);
        CToolButton twin;
        twin.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, place, &bar, 0xFFF0);
        twin.SetPictures(record, place.Size());
        twin.m_nState = look;
        QImage image = twin.GetWidget()->grab().toImage();
        twin.DestroyWindow();
        return image;
    }
    return QImage();
}
