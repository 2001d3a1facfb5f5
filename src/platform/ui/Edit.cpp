/*
 * Gives a Qt line edit or plain text edit the interface of the system's edit control. Create picks
 * the widget by ES_MULTILINE, and the other methods find out by a cast which of the two they have.
 * Callers count in code page 932 bytes with two-byte line ends, while Qt counts characters with
 * "\n", so positions pass through ByteOffset and CharIndex and texts through the two control text
 * helpers. Changes are checked against m_lastGood, the last accepted text, which is put back when
 * a change is refused.
 */
#include "platform/ui/Edit.h"

#include "platform/base/CodePage.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/QtText.h"

#include <algorithm>

#include <QtGui/QRegularExpressionValidator>
#include <QtGui/QTextBlock>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// A line end of a multi-line edit counts as the two bytes of "\r\n" in every position, as the
// text handed back holds it.
int CharBytes(QChar c) {
    return c == QLatin1Char('\n') ? 2 : FromQString(QString(c)).GetLength();
}

// Byte offset of a character index in the code page 932 form of the text, and back.
int ByteOffset(const QString& text, int charIndex) {
    // For "a\nb", character 2 is at byte 3: one for "a" and two for the line end. An index past
    // the end gives the length of the whole text.
    int bytes = 0;
    for (int i = 0; i < charIndex && i < text.size(); ++i) {
        bytes += CharBytes(text[i]);
    }
    return bytes;
}

// The reverse walk stops at the first character starting at or after the offset. In "a\nb", offset
// 3 gives character 2 and offset 2, inside the line end, gives 1; an offset past the end gives the
// text's size.
int CharIndex(const QString& text, int byteOffset) {
    int bytes = 0;
    for (int i = 0; i < text.size(); ++i) {
        // An offset between the CR and the LF of a line end still lies on that line.
        if (bytes >= byteOffset || (text[i] == QLatin1Char('\n') && bytes + 1 == byteOffset)) {
            return i;
        }
        bytes += CharBytes(text[i]);
    }
    return static_cast<int>(text.size());
}

// Multi-line texts hold "\r\n" line ends, as the system's code expects.
QString ToControlText(const QString& text) {
    QString t = text;
    t.replace("\r\n", "\n");
    return t;
}

QString FromControlText(const QString& text) {
    QString t = text;
    // Expects bare "\n" line ends, as Qt hands them out; a text already holding "\r\n" would get a
    // second "\r".
    t.replace("\n", "\r\n");
    return t;
}

// Characters of the text that the code page lacks: the text handed back would hold "?" for each.
qsizetype CharsWithoutCodeForm(const QString& text) {
    return std::count_if(text.begin(), text.end(), [](QChar c) {
        // A result of 0 marks a character without a code, so the zero character itself has to be
        // left out of the test.
        return c.unicode() != 0 && cp932::UnicodeToCode(c.unicode()) == 0;
    });
}

} // namespace

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetChildContainer() : nullptr;
    QWidget* widget = nullptr;
    if (dwStyle & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly((dwStyle & ES_READONLY) != 0);
        // A horizontal scroll style means long lines run on; without it they wrap at the widget's
        // width.
        edit->setLineWrapMode((dwStyle & WS_HSCROLL) ? QPlainTextEdit::NoWrap
                                                     : QPlainTextEdit::WidgetWidth);
        widget = edit;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly((dwStyle & ES_READONLY) != 0);
        if (dwStyle & ES_PASSWORD) {
            edit->setEchoMode(QLineEdit::Password);
        }
        if (dwStyle & ES_NUMBER) {
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
        }
        edit->setAlignment((dwStyle & ES_RIGHT)    ? Qt::AlignRight
                           : (dwStyle & ES_CENTER) ? Qt::AlignHCenter
                                                   : Qt::AlignLeft);
        widget = edit;
    }
    widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // Attaching comes before ConnectWidget, which reaches the widget through GetWidget.
    AttachWidget(widget, pParentWnd, nID, dwStyle);
    ConnectWidget();
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

// Also false while there is no widget.
bool CEdit::IsMultiLine() const {
    return qobject_cast<QPlainTextEdit*>(GetWidget()) != nullptr;
}

// Returns Qt's form of the text, with "\n" line ends; GetWindowText is what turns them into
// "\r\n".
QString CEdit::Text() const {
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        return line->text();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        return plain->toPlainText();
    }
    return {};
}

void CEdit::ConnectWidget() {
    // Gives the first check a text to compare with and to go back to.
    m_lastGood = Text();
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        // Qt sends textEdited for the user's edits and before textChanged, so OnUserEdit still
        // finds the previous text in m_lastGood. The second handler then reads the widget afresh,
        // which may by then hold the restored text.
        QObject::connect(line, &QLineEdit::textEdited, Bridge(), [this]() { OnUserEdit(); });
        QObject::connect(line, &QLineEdit::textChanged, Bridge(), [this]() {
            m_lastGood = Text();
            NotifyParent(EN_CHANGE);
        });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        QObject::connect(plain, &QPlainTextEdit::textChanged, Bridge(), [this]() {
            // The plain text edit has no separate signal for user edits, so the check is made on
            // each change. A refused text is rolled back without EN_CHANGE.
            if (Refused(Text())) {
                OnUserEdit();
                return;
            }
            m_lastGood = Text();
            m_bModified = TRUE;
            NotifyParent(EN_CHANGE);
        });
    }
}

// Counts are compared rather than tested for zero, so a text that already holds one such character
// can still be edited: one against one passes, two against one is refused.
bool CEdit::Refused(const QString& text) const {
    // A character the code page lacks is refused as typing into a text part refuses it, rather
    // than shown and then handed back as "?". Texts the program set are left as they are.
    return TooLong(text) || CharsWithoutCodeForm(text) > CharsWithoutCodeForm(m_lastGood);
}

bool CEdit::TooLong(const QString& text) const {
    // A limit of 0 means none. Length is taken in bytes with two-byte line ends, so "ab\nc" counts
    // 5 and exceeds a limit of 4.
    return m_nLimit && FromQString(FromControlText(text)).GetLength() > static_cast<int>(m_nLimit);
}

void CEdit::OnUserEdit() {
    const QString text = Text();
    if (!Refused(text)) {
        m_bModified = TRUE;
        return;
    }
    // The edit keeps its previous text, the caret where the refused characters began.
    QWidget* w = GetWidget();
    // Growth over the accepted text, used to step the caret back: "abc" with two characters typed
    // at its end has the caret at 5, and 5 - 2 puts it at 3. It is negative when a longer
    // selection was replaced, hence the limits on the caret below.
    const int inserted = static_cast<int>(text.size() - m_lastGood.size());
    // Putting the old text back would otherwise send textChanged and run the handlers again from
    // inside this one.
    const QSignalBlocker block(w);
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const int cursor = std::max(0, line->cursorPosition() - inserted);
        line->setText(m_lastGood);
        line->setCursorPosition(cursor);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        const int cursor = std::clamp(plain->textCursor().position() - inserted, 0,
                                      static_cast<int>(m_lastGood.size()));
        plain->setPlainText(m_lastGood);
        QTextCursor caret = plain->textCursor();
        caret.setPosition(cursor);
        plain->setTextCursor(caret);
    }
    // Tests the refused text, read before the old one was put back, to tell a full edit from a
    // character without a code.
    if (TooLong(text)) {
        NotifyParent(EN_MAXTEXT);
    } else {
        MessageBeep(MB_OK);
    }
}

void CEdit::SetLimitText(UINT nMax) {
    // Takes effect at the next change; text already in the edit is not cut.
    m_nLimit = nMax;
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
    const QString text = Text();
    // A negative position stands for the end of the text, so SetSel(0, -1) selects everything and
    // SetSel(-1, -1) puts the caret at the end.
    const int start = nStartChar < 0 ? static_cast<int>(text.size()) : CharIndex(text, nStartChar);
    const int end = nEndChar < 0 ? static_cast<int>(text.size()) : CharIndex(text, nEndChar);
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        line->setSelection(start, end - start);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        QTextCursor c = plain->textCursor();
        c.setPosition(start);
        // The anchor stays at start while the caret moves to end, so a start beyond the end
        // selects backwards.
        c.setPosition(end, QTextCursor::KeepAnchor);
        plain->setTextCursor(c);
    }
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    int start = 0;
    int end = 0;
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        if (line->hasSelectedText()) {
            start = line->selectionStart();
            end = line->selectionEnd();
        } else {
            // Without a selection both ends are the caret's position.
            start = end = line->cursorPosition();
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        start = plain->textCursor().selectionStart();
        end = plain->textCursor().selectionEnd();
    }
    const QString text = Text();
    nStartChar = ByteOffset(text, start);
    nEndChar = ByteOffset(text, end);
}

DWORD CEdit::GetSel() const {
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // Start goes in the low word and end in the high word, each cut to 16 bits; longer texts need
    // the form with two references.
    return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
}

void CEdit::ReplaceSel(LPCSTR lpszNewText, BOOL) {
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        line->insert(ToQString(lpszNewText));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        // Line ends are brought to Qt's "\n" first, so that CharBytes counts each as two bytes and
        // no more.
        plain->insertPlainText(ToControlText(ToQString(lpszNewText)));
    }
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        line->setReadOnly(bReadOnly != FALSE);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        plain->setReadOnly(bReadOnly != FALSE);
    }
    // The style bit follows the widget, so code reading m_dwStyle sees the present state.
    m_dwStyle = bReadOnly ? (m_dwStyle | ES_READONLY) : (m_dwStyle & ~ES_READONLY);
    return TRUE;
}

void CEdit::Clear() {
    ReplaceSel("");
}

void CEdit::Copy() {
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        line->copy();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        plain->copy();
    }
}

void CEdit::Cut() {
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        line->cut();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        plain->cut();
    }
}

void CEdit::Paste() {
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        line->paste();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        plain->paste();
    }
}

BOOL CEdit::Undo() {
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        // TRUE says that there was a widget to ask, not that anything was undone.
        line->undo();
        return TRUE;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        plain->undo();
        return TRUE;
    }
    return FALSE;
}

int CEdit::GetLineCount() const {
    auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget());
    // A block runs from one line end to the next, so a line wrapped over several rows counts once.
    return plain ? plain->document()->blockCount() : 1;
}

// The line comes without its line end, and the result is its length in bytes. A line that does not
// exist gives an empty string and 0.
int CEdit::GetLine(int nIndex, CString& rString) const {
    rString.Empty();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        const QTextBlock block = plain->document()->findBlockByNumber(nIndex);
        if (block.isValid()) {
            rString = FromQString(block.text());
        }
    } else if (nIndex == 0) {
        rString = FromQString(Text());
    }
    return rString.GetLength();
}

int CEdit::LineIndex(int nLine) const {
    auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget());
    if (!plain) {
        return nLine <= 0 ? 0 : -1;
    }
    if (nLine < 0) {
        // A negative line means the one holding the caret.
        nLine = plain->textCursor().blockNumber();
    }
    const QTextBlock block = plain->document()->findBlockByNumber(nLine);
    if (!block.isValid()) {
        return -1;
    }
    return ByteOffset(Text(), block.position());
}

int CEdit::LineLength(int nLine) const {
    CString line;
    return GetLine(nLine < 0 ? LineFromChar(-1) : nLine, line);
}

int CEdit::LineFromChar(int nIndex) const {
    auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget());
    if (!plain) {
        return 0;
    }
    if (nIndex < 0) {
        return plain->textCursor().blockNumber();
    }
    const QString text = Text();
    return static_cast<int>(text.left(CharIndex(text, nIndex)).count(QLatin1Char('\n')));
}

void CEdit::SetWindowText(LPCSTR lpszString) {
    const QString text = ToQString(lpszString);
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        plain->setPlainText(ToControlText(text));
    }
    // Cleared last, because setting a plain text edit runs the textChanged handler, which sets the
    // flag.
    m_bModified = FALSE;
}

void CEdit::GetWindowText(CString& rString) const {
    rString = FromQString(IsMultiLine() ? FromControlText(Text()) : Text());
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The parent hears of the focus change before the base class handles the message.
    if (message == WM_SETFOCUS) {
        NotifyParent(EN_SETFOCUS);
    } else if (message == WM_KILLFOCUS) {
        NotifyParent(EN_KILLFOCUS);
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
