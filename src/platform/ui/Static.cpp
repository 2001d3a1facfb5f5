#include "platform/ui/Static.h"

#include "platform/gdi/CBitmap.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ResourceTables.h"

#include <cstdlib>

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace {

// The bitmap a picture control's text names: "#id" or the resource's name.
const BitmapResource* NamedBitmap(const CString& text) {
    const char* name = text.c_str();
    if (name[0] == '#') {
        const long id = std::strtol(name + 1, nullptr, 10);
        return id > 0 && id <= 0xFFFF ? FindBitmapResource(static_cast<UINT>(id)) : nullptr;
    }
    return FindBitmapResource(name);
}

// A label that underlines its mnemonic letter. Qt underlines a label's letter only when the
// label has a buddy, and then acts on the letter itself; here the dialog manager acts, so the
// label keeps the text without markers (its size and clipping follow that) and draws the
// marked text in the same place, which lays out the same but for the underline.
class MnemonicLabel : public QLabel {
public:
    using QLabel::QLabel;
    void SetMarkedText(const QString& marked) {
        m_marked = marked;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (m_marked.isEmpty() || m_marked == text() || !pixmap().isNull() ||
            Qt::mightBeRichText(text())) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        drawFrame(&painter);
        QStyleOption option;
        option.initFrom(this);
        int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) |
                    Qt::TextForceLeftToRight | Qt::TextShowMnemonic;
        if (wordWrap()) {
            flags |= Qt::TextWordWrap;
        }
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) {
            flags |= Qt::TextHideMnemonic;
        }
        style()->drawItemText(&painter, TextRect(), flags, option.palette, isEnabled(), m_marked,
                              foregroundRole());
    }

private:
    // Where QLabel puts plain text: the contents, indented by half an "x" from a frame.
    QRect TextRect() const {
        QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        int indentBy = indent();
        if (indentBy < 0 && frameWidth() > 0) {
            indentBy = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
        }
        if (indentBy > 0) {
            const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
            r.adjust(align & Qt::AlignLeft ? indentBy : 0, align & Qt::AlignTop ? indentBy : 0,
                     align & Qt::AlignRight ? -indentBy : 0,
                     align & Qt::AlignBottom ? -indentBy : 0);
        }
        return r;
    }

    QString m_marked;
};

} // namespace

BEGIN_MESSAGE_MAP(CStatic, CWnd)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

QString AfxLabelText(const CString& text) {
    const QString in = ToQString(text);
    QString out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '&' && i + 1 < in.size()) {
            ++i; // the marker goes; a doubled one leaves one "&"
        }
        out += in[i];
    }
    return out;
}

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    auto* label = new MnemonicLabel(pParentWnd ? pParentWnd->GetChildContainer() : nullptr);
    const DWORD type = dwStyle & SS_TYPEMASK;
    switch (type) {
    case SS_CENTER:
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        break;
    case SS_RIGHT:
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->setWordWrap(true);
        break;
    case SS_LEFT:
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        break;
    case SS_ETCHEDHORZ:
        label->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        break;
    case SS_ETCHEDVERT:
        label->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        break;
    case SS_ETCHEDFRAME:
    case SS_GRAYFRAME:
    case SS_BLACKFRAME:
    case SS_WHITEFRAME:
        label->setFrameStyle(QFrame::Box | QFrame::Sunken);
        break;
    default:
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        break;
    }
    if (dwStyle & SS_CENTERIMAGE) {
        label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    }
    if (dwStyle & SS_SUNKEN) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    label->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    AttachWidget(label, pParentWnd, nID, dwStyle);
    SetWindowText(lpszText);
    label->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CStatic::SetWindowText(LPCSTR lpszString) {
    m_strText = lpszString ? lpszString : "";
    auto* label = qobject_cast<QLabel*>(GetWidget());
    const DWORD type = GetStyle() & SS_TYPEMASK;
    if (label && IsText()) {
        label->setText(AfxLabelText(m_strText));
        if (auto* marked = dynamic_cast<MnemonicLabel*>(label)) {
            marked->SetMarkedText(ToQString(m_strText));
        }
    }
    // A picture control takes the size of its picture, its top left corner staying.
    CBitmap bitmap;
    if (label && type == SS_BITMAP && AfxLoadBitmapResource(bitmap, NamedBitmap(m_strText))) {
        const QPixmap picture = QPixmap::fromImage(*bitmap.Image());
        label->setPixmap(picture);
        label->resize(picture.size());
    }
}

bool CStatic::IsText() const {
    const DWORD type = GetStyle() & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
           type == SS_LEFTNOWORDWRAP;
}

void CStatic::GetWindowText(CString& rString) const {
    rString = m_strText;
}

void CStatic::OnLButtonUp(UINT nFlags, CPoint point) {
    if (GetStyle() & SS_NOTIFY) {
        NotifyParent(STN_CLICKED);
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}
