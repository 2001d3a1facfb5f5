// The Shift, Ctrl and Alt keys as the program's input has them: as of the key or mouse event
// being handled, or handled last. GetKeyState answers from here, as the desktop the program was
// made for answers from the messages taken from its queue. Two things set it apart from the
// modifiers the display reports: a modifier key's own press or release counts while its event is
// handled (the display's key event carries the keys held before it), and keys typed faster than
// they are handled (Ctrl+Shift+Tab) still count as held when their turn comes.
//
// Every application object records them from its start: the record installs itself on each
// QCoreApplication made, so the program, the tests and the benchmarks all have it.
#pragma once

#include <QtCore/Qt>

class QEvent;

// The keys held once the event is handled, from the keys held before it. A key event carries the
// keys held apart from a modifier key it presses or releases; a mouse or wheel event from the
// desktop carries them all. When the program becomes active again they are the keys the window
// system holds now. Any other event leaves them as they were.
Qt::KeyboardModifiers HeldModifiersAfter(const QEvent& event, Qt::KeyboardModifiers before);

// The keys held as of the input being handled, or handled last.
Qt::KeyboardModifiers AfxHeldModifiers();
