// Answers the modal dialogs of one class that open while it lives with a test's own steps, in
// place of a user; answered counts them.
#pragma once

#include "platform/ui/Dialog.h"

#include <functional>
#include <utility>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

template <typename Dialog>
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(Dialog&)> answer) : m_answer(std::move(answer)) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            if (auto* dialog =
                    dynamic_cast<Dialog*>(CWnd::FromWidget(QApplication::activeModalWidget()))) {
                ++answered;
                m_answer(*dialog);
            }
        });
        m_timer.start();
    }

    int answered = 0;

private:
    std::function<void(Dialog&)> m_answer;
    QTimer m_timer;
};
