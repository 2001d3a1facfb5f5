#include "platform/ui/LockKeys.h"

#include <QtGui/QGuiApplication>

// Xlib's names (None, Bool, Status …) are macros: it comes after every Qt header.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

LockKeyReader& Reader() {
    static LockKeyReader reader;
    return reader;
}

// The indicator names of the X keyboard extension.
const char* IndicatorName(UINT nVirtKey) {
    switch (nVirtKey) {
    case VK_CAPITAL:
        return "Caps Lock";
    case VK_NUMLOCK:
        return "Num Lock";
    case VK_SCROLL:
        return "Scroll Lock";
    case VK_KANA:
        return "Kana";
    default:
        return nullptr;
    }
}

Display* XDisplay() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

bool ServerIndicatorOn(const char* name) {
    Display* display = XDisplay();
    if (!display) {
        return false;
    }
    // Only an indicator the keymap already names: asking must not create atoms.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) {
        return false;
    }
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) {
        return false;
    }
    return on != False;
}

} // namespace

bool IsLockKeyOn(UINT nVirtKey) {
    const char* name = IndicatorName(nVirtKey);
    if (!name) {
        return false;
    }
    if (Reader()) {
        return Reader()(nVirtKey);
    }
    return ServerIndicatorOn(name);
}

LockKeyReader AfxSetLockKeyReader(LockKeyReader reader) {
    LockKeyReader old = std::move(Reader());
    Reader() = std::move(reader);
    return old;
}
