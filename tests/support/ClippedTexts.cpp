/*
 * Walks all widgets below a window and compares the room each text needs in the widget's own font
 * with the room its control leaves. The kind of control decides how both are measured, and one
 * shared check then writes the findings. Nothing is changed, so the layout must be finished before
 * the call.
 */
#include "support/ClippedTexts.h"

#include <algorithm>

#include <QtGui/QFontMetrics>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>

namespace {

// A doubled ampersand stands for a real one and is parked as \x01 while the single ones are
// removed: "Cut && &Paste" becomes "Cut & Paste".
QString Plain(QString text) {
    // The mnemonic marker takes no room.
    return text.replace("&&", "\x01").remove('&').replace('\x01', '&');
}

} // namespace

std::vector<std::string> ClippedTexts(QWidget* root) {
    std::vector<std::string> clipped;
    const auto check = [&](const QWidget* w, const QString& text, int needed, int room) {
        if (!text.isEmpty() && needed > room) {
            clipped.push_back(text.toStdString() + " (" + std::to_string(needed) + " > " +
                              std::to_string(room) + ")");
        }
        const int lineHeight = w->fontMetrics().height();
        // A control may be lower than a font line if its own size hint is: with a line of 16 and a
        // hint of 14, a height of 14 passes and 13 is reported. A text can be listed twice, for
        // width and for height.
        if (!text.isEmpty() && w->height() < std::min(lineHeight, w->sizeHint().height())) {
            clipped.push_back(text.toStdString() + " (height " + std::to_string(w->height()) + ")");
        }
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Asks whether the widget would show if root did, so the window itself need not be on
        // screen.
        if (!w->isVisibleTo(root)) {
            continue;
        }
        const QFontMetrics fm = w->fontMetrics();
        QStyle* style = w->style();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = Plain(label->text());
            if (label->wordWrap()) {
                // A wrapped label has a fixed width and grows downward, so the two numbers
                // reported for it are heights.
                const QRect need = fm.boundingRect(label->contentsRect(), Qt::TextWordWrap, text);
                check(w, text, need.height(), label->contentsRect().height());
            } else {
                check(w, text, fm.horizontalAdvance(text), label->contentsRect().width());
            }
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            const auto* button = static_cast<QAbstractButton*>(w);
            const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                                  style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
            const QString text = Plain(button->text());
            check(w, text, fm.horizontalAdvance(text), w->width() - indicator);
        } else if (auto* push = qobject_cast<QPushButton*>(w)) {
            const QString text = Plain(push->text());
            check(w, text, fm.horizontalAdvance(text) + 4, w->width());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            const QString text = Plain(group->title());
            check(w, text, fm.horizontalAdvance(text) + 8, w->width());
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            // Each tab is measured against its own width, but the height check uses the whole bar.
            for (int i = 0; i < tabs->count(); ++i) {
                const QString text = Plain(tabs->tabText(i));
                check(w, text, fm.horizontalAdvance(text), tabs->tabRect(i).width());
            }
        }
    }
    return clipped;
}
