// The styles the data part templates give their usual controls.
#pragma once

#include "platform/ui/WindowStyles.h"

namespace dialog_styles {

inline constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;
// It carries neither WS_GROUP nor WS_TABSTOP, so a template adds both to the first radio of a set.
// Without WS_GROUP there, Windows would join neighbouring sets and a choice in one would clear the
// other.
inline constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_VISIBLE;
inline constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
inline constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
inline constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
inline constexpr DWORD kGroup = BS_GROUPBOX | WS_VISIBLE;
inline constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
inline constexpr DWORD kDefPush = BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

} // namespace dialog_styles
