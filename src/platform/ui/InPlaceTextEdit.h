// The editor laid over a text part while the user types into it: a window that holds code page
// 932 bytes and a caret, takes keys and the desktop's input method (the text being composed is
// shown at the caret, committed text is inserted, and the caret rectangle is given to the input
// method so that its candidate window opens there). Every change is reported to the sink as a
// byte insertion or deletion, so the owner can keep per-byte data in step.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/Wnd.h"

class InPlaceTextSink {
public:
    virtual ~InPlaceTextSink() = default;
    // False refuses the insertion (the editor then beeps and keeps its text).
    virtual bool OnTextInserted(int at, const CString& bytes) = 0;
    virtual void OnTextDeleted(int at, int count) = 0;
};

class CInPlaceTextEdit : public CWnd {
public:
    CInPlaceTextEdit() = default;

    BOOL Create(const RECT& rect, CWnd* parent, UINT id, InPlaceTextSink* sink);
    void SetText(const CString& bytes);
    // Shows the text with characters of that height in pixels.
    void SetTextHeight(int pixels);
    CString GetText() const { return m_text; }
    // The caret as a byte offset, always on a character boundary.
    int GetCaret() const { return m_caret; }
    void SetCaret(int at);
    // Inserts committed text at the caret: false, with a beep and nothing changed, when a
    // character has no code page 932 form or the sink refuses the bytes.
    bool InsertText(const std::u16string& text);
    // The text being composed, shown at the caret but not yet part of the text.
    void SetComposition(const std::u16string& text) { m_composition = text; }
    const std::u16string& GetComposition() const { return m_composition; }
    // A key the widget did not take as text: arrows, Home, End, Backspace, Delete, Return
    // (virtual key codes). True when it was used; other keys go on to the parent window.
    bool OnEditKey(UINT key);

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    int PreviousCharStart(int at) const;
    int NextCharEnd(int at) const;
    void Delete(int at, int count);

    CString m_text;
    int m_caret = 0;
    std::u16string m_composition;
    InPlaceTextSink* m_sink = nullptr;
};
