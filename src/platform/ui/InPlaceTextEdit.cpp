/*
 * Edits code page 932 text through a Qt widget that stores none of it. The widget turns keys and
 * input method events into OnEditKey, InsertText and SetComposition calls, then repaints from the
 * editor's text, caret and composition. InsertText and Delete report to the sink, while SetText
 * replaces the text without telling it. Offsets count bytes, so character boundaries are found by
 * walking from the start of the text with NextCharEnd.
 */
#include "platform/ui/InPlaceTextEdit.h"

#include "platform/base/CodePage.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiDefs.h"

#include <algorithm>

#include <QtGui/QFontMetrics>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

// Paints the text with the composition at the caret and talks to the input method.
class InPlaceTextWidget : public QWidget {
public:
    InPlaceTextWidget(QWidget* parent, CInPlaceTextEdit* edit) : QWidget(parent), m_edit(edit) {
        setAttribute(Qt::WA_InputMethodEnabled);
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(false);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const UINT key = VirtualKeyFromQtKey(e->key());
        // Editing keys come before text because Return and Backspace also carry a control
        // character as text. Letters and digits have virtual key codes too, but OnEditKey declines
        // them and they go on as text.
        if (m_edit->OnEditKey(key)) {
            update();
            return;
        }
        const QString text = e->text();
        // Control characters, such as those of Escape or Ctrl with a letter, are not printable and
        // go on to the base class.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            m_edit->InsertText(text.toStdU16String());
            update();
            return;
        }
        QWidget::keyPressEvent(e);
    }

    void inputMethodEvent(QInputMethodEvent* e) override {
        // One event can carry both strings. The commit goes in first and moves the caret, so the
        // rest of the composition is shown behind it; an empty preedit string clears the
        // composition.
        if (!e->commitString().isEmpty()) {
            m_edit->InsertText(e->commitString().toStdU16String());
        }
        m_edit->SetComposition(e->preeditString().toStdU16String());
        update();
        e->accept();
    }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        switch (query) {
        case Qt::ImEnabled:
            return true;
        case Qt::ImCursorRectangle:
        case Qt::ImAnchorRectangle:
            return CaretRect();
        case Qt::ImFont:
            return font();
        case Qt::ImCursorPosition:
        case Qt::ImAnchorPosition:
            // Counted in UTF-16 units to fit ImSurroundingText, not in bytes: after one ASCII and
            // one double-byte character the caret is 3 but this gives 2. Cursor and anchor are
            // equal as there is no selection.
            return static_cast<int>(BeforeCaret().size());
        case Qt::ImSurroundingText:
            return ToQString(m_edit->GetText());
        case Qt::ImCurrentSelection:
            return QString();
        default:
            return QWidget::inputMethodQuery(query);
        }
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        const QString before = BeforeCaret();
        const QString after = ToQString(m_edit->GetText()).mid(before.size());
        const QString composing = QString::fromStdU16String(m_edit->GetComposition());
        const QFontMetrics fm(font());
        int x = kMargin;
        int y = kMargin + fm.ascent();
        const auto draw = [&](const QString& text, bool underline) {
            for (const QChar ch : text) {
                if (ch == u'\n') {
                    x = kMargin;
                    y += fm.height();
                    continue;
                }
                const int w = fm.horizontalAdvance(ch);
                // The test against the margin keeps a character wider than the window on its line;
                // wrapping it would only leave an empty line.
                if (x + w > width() - kMargin && x > kMargin) {
                    x = kMargin;
                    y += fm.height();
                }
                p.drawText(x, y, QString(ch));
                if (underline) {
                    p.drawLine(x, y + 2, x + w, y + 2);
                }
                x += w;
            }
        };
        // The three runs share x and y, so their order is the layout: the caret rectangle must be
        // taken after the composition and before the rest of the text.
        draw(before, false);
        draw(composing, true);
        m_caret = QRect(x, y - fm.ascent(), 1, fm.height());
        if (hasFocus()) {
            p.fillRect(m_caret, Qt::black);
        }
        draw(after, false);
    }

private:
    static constexpr int kMargin = 3;

    QString BeforeCaret() const {
        // This copy must outlive the view taken from it on the next line.
        const CString text = m_edit->GetText();
        return ToQString(text.view().substr(0, static_cast<std::size_t>(m_edit->GetCaret())));
    }

    QRect CaretRect() const {
        // The rectangle comes from the last paint; before the first one the top left corner stands
        // in.
        if (m_caret.isNull()) {
            const QFontMetrics fm(font());
            return QRect(kMargin, kMargin, 1, fm.height());
        }
        return m_caret;
    }

    CInPlaceTextEdit* m_edit;
    mutable QRect m_caret;
};

} // namespace

BOOL CInPlaceTextEdit::Create(const RECT& rect, CWnd* parent, UINT id, InPlaceTextSink* sink) {
    // Not owned, and may be null; it must live as long as text can still be edited.
    m_sink = sink;
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

QWidget* CInPlaceTextEdit::CreateWidget(QWidget* parent) {
    return new InPlaceTextWidget(parent, this);
}

void CInPlaceTextEdit::SetText(const CString& bytes) {
    m_text = bytes;
    m_caret = m_text.GetLength();
    m_composition.clear();
}

void CInPlaceTextEdit::SetTextHeight(int pixels) {
    // Without a widget there is no font to change and the height is not remembered. Qt refuses
    // pixel sizes below 1, hence the lower limit.
    if (QWidget* w = GetWidget()) {
        QFont font = w->font();
        font.setPixelSize(std::max(1, pixels));
        w->setFont(font);
    }
}

void CInPlaceTextEdit::SetCaret(int at) {
    at = std::clamp(at, 0, m_text.GetLength());
    // Never inside a double-byte character.
    int boundary = 0;
    // Rounds up to the next boundary: with a single-byte character followed by a double-byte one,
    // offset 2 passes 0 and 1 and ends at 3.
    while (boundary < at) {
        boundary = NextCharEnd(boundary);
    }
    m_caret = boundary;
}

// The offset given must be the start of a character, or a trail byte could be taken for a lead
// byte. The limit to the length covers a lead byte that ends the text.
int CInPlaceTextEdit::NextCharEnd(int at) const {
    if (at >= m_text.GetLength()) {
        return m_text.GetLength();
    }
    const bool lead = cp932::IsLeadByte(static_cast<unsigned char>(m_text[at]));
    return std::min(at + (lead ? 2 : 1), m_text.GetLength());
}

// Walks forward because a trail byte can have the same value as a lead byte or a single-byte
// character, so looking backwards cannot tell them apart. For a double-byte character and then a
// single one, 3 gives 2 and 2 gives 0; 0 stays 0.
int CInPlaceTextEdit::PreviousCharStart(int at) const {
    int start = 0;
    for (int i = 0; i < at;) {
        start = i;
        i = NextCharEnd(i);
    }
    return start;
}

bool CInPlaceTextEdit::InsertText(const std::u16string& text) {
    std::string bytes;
    for (const char16_t ch : text) {
        // Drops carriage returns, so a CR LF pair is stored as one line feed.
        if (ch == u'\r') {
            continue;
        }
        const unsigned code = ch == u'\n' ? 0x0A : cp932::UnicodeToCode(ch);
        // A character the code page lacks is refused, never written as a stand-in.
        if (code == 0) {
            QApplication::beep();
            return false;
        }
        // Double-byte codes are stored high byte first: 0x82A0 becomes 0x82, 0xA0.
        if (code > 0xFF) {
            bytes += static_cast<char>(code >> 8);
        }
        bytes += static_cast<char>(code & 0xFF);
    }
    if (bytes.empty()) {
        return true;
    }
    const CString inserted(bytes.data(), static_cast<int>(bytes.size()));
    // The sink is asked before the text changes, since it can refuse. All characters are converted
    // by then, so an insertion goes in whole or not at all.
    if (m_sink != nullptr && !m_sink->OnTextInserted(m_caret, inserted)) {
        QApplication::beep();
        return false;
    }
    m_text.Insert(m_caret, inserted);
    m_caret += inserted.GetLength();
    return true;
}

void CInPlaceTextEdit::Delete(int at, int count) {
    if (count <= 0) {
        return;
    }
    // Here the text changes first and the sink is told afterwards, as it cannot refuse a deletion.
    m_text.Delete(at, count);
    if (m_sink != nullptr) {
        m_sink->OnTextDeleted(at, count);
    }
}

bool CInPlaceTextEdit::OnEditKey(UINT key) {
    switch (key) {
    case VK_LEFT:
        m_caret = PreviousCharStart(m_caret);
        return true;
    case VK_RIGHT:
        m_caret = NextCharEnd(m_caret);
        return true;
    case VK_HOME:
        m_caret = 0;
        return true;
    case VK_END:
        m_caret = m_text.GetLength();
        return true;
    case VK_BACK: {
        const int start = PreviousCharStart(m_caret);
        // At the start of the text the count is 0 and Delete does nothing, yet the key still
        // counts as used.
        Delete(start, m_caret - start);
        m_caret = start;
        return true;
    }
    case VK_DELETE:
        Delete(m_caret, NextCharEnd(m_caret) - m_caret);
        return true;
    case VK_RETURN:
        // The key is used up even when the sink refuses the line feed.
        InsertText(u"\n");
        return true;
    default:
        return false;
    }
}
