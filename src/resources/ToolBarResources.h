// The main frame's edit bar (a column of drawing tools) and text bar (font, colours, text
// style, alignment and arrangement): their dialog templates, their tables of control places
// and button pictures, the pictures themselves and the controls' tips.
#pragma once

#include "platform/base/WinTypes.h"
#include "resources/ToolBarTables.h"

#include <span>

inline constexpr UINT IDD_EDITBAR = 7806;
inline constexpr UINT IDD_DECOBAR = 7808;

// Text bar controls.
inline constexpr int IDC_FONT_NAME = 1000;
inline constexpr int IDC_FONT_SIZE = 1001;
inline constexpr int IDC_TEXT_COLOR = 1002;
inline constexpr int IDC_FILL_COLOR = 1003;
inline constexpr int IDC_LINE_COLOR = 1007;

// The text bar's command buttons that the frame checks.
inline constexpr UINT ID_TEXT_BOLD = 32828;
inline constexpr UINT ID_TEXT_ITALIC = 32880;
inline constexpr UINT ID_TEXT_UNDERLINE = 32881;
inline constexpr UINT ID_TEXT_SHADOW = 32882;
inline constexpr UINT ID_ALIGN_LEFT = 32867;
inline constexpr UINT ID_ALIGN_CENTER = 32868;
inline constexpr UINT ID_ALIGN_RIGHT = 32869;
inline constexpr UINT ID_ALIGN_JUSTIFY = 32870;

std::span<const ControlPlacement> EditBarPlacements();
std::span<const ToolButtonImages> EditBarButtons();
inline constexpr int kEditBarImageWidth = 77;
inline constexpr int kEditBarImageHeight = 25;

std::span<const ControlPlacement> DecoBarPlacements();
std::span<const ToolButtonImages> DecoBarButtons();
// The pictures of the text, line and fill colour buttons, in that order.
std::span<const ToolButtonImages> DecoBarColorButtons();
inline constexpr int kDecoBarImageWidth = 25;
inline constexpr int kDecoBarImageHeight = 24;

// Registers both templates, the pictures and the tips. The shell's resources call it.
void RegisterToolBarResources();
