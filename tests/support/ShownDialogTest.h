// A fixture holding one modeless dialog of a template, shown and made the active window before
// each test and destroyed after it, for tests that press keys and click in a dialog of their own.
#pragma once

#include "platform/ui/ResourceTables.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QApplication>

template <class Dialog>
class ShownDialogTest : public ::testing::Test {
protected:
    explicit ShownDialogTest(const DialogTemplate& shown) : m_template(shown) {}

    void SetUp() override {
        RegisterDialogTemplate(m_template);
        ASSERT_TRUE(m_dialog.Create(m_template.id));
        m_dialog.ShowWindow(SW_SHOW);
        QApplication::setActiveWindow(m_dialog.GetWidget());
    }
    void TearDown() override {
        m_dialog.DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const DialogTemplate& m_template;
    Dialog m_dialog;
};
