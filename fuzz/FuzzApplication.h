// The application object a reader may need, made once: a large design or picture shows the wait
// cursor while it is read, as the program does under its own application object.
#pragma once

#include <QtWidgets/QApplication>

inline void EnsureFuzzApplication() {
    if (QCoreApplication::instance()) {
        return;
    }
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}
