// The hourglass shown while a long operation runs, nested by a count.
#pragma once

// 1 shows it (one level more), -1 takes a level away, 0 shows it again when levels remain
// (after a dialog changed the cursor).
void AfxDoWaitCursor(int nCode);

class CWaitCursor {
public:
    CWaitCursor() { AfxDoWaitCursor(1); }
    ~CWaitCursor() { AfxDoWaitCursor(-1); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { AfxDoWaitCursor(0); }
};
