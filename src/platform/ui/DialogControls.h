// The controls of a dialog template, made as children of a window: dialogs and dialog bars
// build their contents this way.
#pragma once

#include "platform/base/CSize.h"

#include <memory>
#include <vector>

class CWnd;
class QFont;
struct DialogTemplate;

// Each item becomes the control class of its template class name, placed in dialog units
// scaled by baseUnits (pixels per 4 horizontal and per 8 vertical units); an auto-buddy
// up-down control takes the control before it as its buddy.
std::vector<std::unique_ptr<CWnd>> AfxCreateTemplateControls(const DialogTemplate& dlg,
                                                             CWnd* pParent, CSize baseUnits);
// The font of a template: the face through the font alias table, the points at 96 dots an
// inch; an empty face is the dialogs' usual one.
QFont AfxTemplateFont(const char* utf8FontName, int pointSize);
