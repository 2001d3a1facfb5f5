// Answers the property sheets run while it lives with a test's own steps, in place of a user.
#pragma once

#include "platform/ui/PropertySheet.h"

#include <utility>

#include <QtCore/QCoreApplication>

class SheetAnswer {
public:
    explicit SheetAnswer(CPropertySheet::Answerer answer)
        : m_old(CPropertySheet::SetAnswerer(std::move(answer))) {}
    ~SheetAnswer() {
        CPropertySheet::SetAnswerer(m_old);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SheetAnswer(const SheetAnswer&) = delete;
    SheetAnswer& operator=(const SheetAnswer&) = delete;

private:
    CPropertySheet::Answerer m_old;
};
