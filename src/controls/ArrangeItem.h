// Keeps child controls anchored to the edges of a window that the user can resize: each control
// is registered with the edges it follows (1 left, 2 right, 4 top, 8 bottom; left and right
// together stretch it across, top and bottom down) and its rectangle at that moment, and the
// owner's size handler has them all moved by the change of its client size since then.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

class CWnd;

struct ArrangeRecord {
    CWnd* control; // not owned
    DWORD flags;
    CRect rect; // in the owner's client coordinates at registration
};

class CArrangeItem {
public:
    enum : DWORD { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

    CArrangeItem() = default;
    virtual ~CArrangeItem() = default;
    CArrangeItem(const CArrangeItem&) = delete;
    CArrangeItem& operator=(const CArrangeItem&) = delete;

    // Flags 0 record nothing. The first registration takes the owner's client size as the
    // size the rectangles belong to.
    void AddItem(CWnd* control, DWORD flags);
    // Nothing before a control is registered or while the owner is minimised.
    void Arrange(CWnd* owner);
    ArrangeRecord* FindItem(CWnd* control);

private:
    std::vector<std::unique_ptr<ArrangeRecord>> m_records;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
