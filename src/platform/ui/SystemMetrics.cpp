/*
 * Answers Windows queries for screen sizes, control measures, system parameters and colours from
 * Qt's primary screen, application style and palette. Nothing is cached: each call reads Qt's
 * present state, so a changed theme or screen shows in the next answer. Measures with no Qt source
 * here are fixed numbers.
 */
#include "platform/ui/SystemMetrics.h"

#include "platform/base/CRect.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

// With available set, the area leaves out what the desktop reserves, such as a taskbar. Without a
// primary screen a 1024 by 768 area stands in, so that callers don't get an empty size.
QRect ScreenRect(bool available) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return QRect(0, 0, 1024, 768);
    }
    return available ? screen->availableGeometry() : screen->geometry();
}

int StyleMetric(QStyle::PixelMetric metric) {
    return QApplication::style() ? QApplication::style()->pixelMetric(metric) : 0;
}

} // namespace

// Sizes are in pixels. SM_CYFULLSCREEN calls back into this function for the caption: a work area
// 1040 high with a 24 pixel title bar gives 1016.
int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXSCREEN:
        return ScreenRect(false).width();
    case SM_CYSCREEN:
        return ScreenRect(false).height();
    case SM_CXFULLSCREEN:
        return ScreenRect(true).width();
    case SM_CYFULLSCREEN:
        // The work area less a window caption.
        return ScreenRect(true).height() - GetSystemMetrics(SM_CYCAPTION);
    // One style value serves for both the thickness of a scroll bar and the length of its arrows.
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
        return StyleMetric(QStyle::PM_ScrollBarExtent);
    case SM_CYCAPTION:
        return StyleMetric(QStyle::PM_TitleBarHeight);
    // With a font 16 high, a margin of 2 and a panel width of 1 this gives 16 + 4 + 2 + 4 = 26.
    case SM_CYMENU:
        // A line of the menu font with the bar's margins around it.
        return QFontMetrics(QApplication::font()).height() +
               2 * StyleMetric(QStyle::PM_MenuBarVMargin) +
               2 * StyleMetric(QStyle::PM_MenuBarPanelWidth) + 4;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXDRAG:
    case SM_CYDRAG:
        return QApplication::startDragDistance();
    default:
        return 0;
    }
}

BOOL SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT) {
    if (!pvParam) {
        return FALSE;
    }
    switch (uiAction) {
    // The lower bound of 0 matters: -1 cast to UINT would be 0xFFFFFFFF, which is
    // WHEEL_PAGESCROLL.
    case SPI_GETWHEELSCROLLLINES:
        *static_cast<UINT*>(pvParam) =
            static_cast<UINT>(std::max(QApplication::wheelScrollLines(), 0));
        return TRUE;
    // A RECT's right and bottom lie one past the area, while QRect::right() is the last pixel
    // inside. A width of 1920 from 0 must give 1920, not 1919, hence left plus width.
    case SPI_GETWORKAREA: {
        const QRect r = ScreenRect(true);
        *static_cast<RECT*>(pvParam) =
            RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// COLOR_3DFACE, COLOR_3DSHADOW and COLOR_3DHILIGHT equal the COLOR_BTN values and are served by
// those cases; labels of their own would be duplicates and not compile.
DWORD GetSysColor(int nIndex) {
    const QPalette palette = QApplication::palette();
    QColor c;
    switch (nIndex) {
    case COLOR_SCROLLBAR:
    case COLOR_MENU:
    case COLOR_BTNFACE:
        c = palette.color(QPalette::Button);
        break;
    case COLOR_BACKGROUND:
    case COLOR_WINDOW:
        c = palette.color(QPalette::Base);
        break;
    case COLOR_ACTIVECAPTION:
    case COLOR_HIGHLIGHT:
        c = palette.color(QPalette::Highlight);
        break;
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_CAPTIONTEXT:
        c = palette.color(QPalette::HighlightedText);
        break;
    case COLOR_WINDOWFRAME:
    case COLOR_3DDKSHADOW:
        c = palette.color(QPalette::Shadow);
        break;
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT:
        c = palette.color(QPalette::Text);
        break;
    case COLOR_BTNTEXT:
        c = palette.color(QPalette::ButtonText);
        break;
    case COLOR_BTNSHADOW:
        c = palette.color(QPalette::Dark);
        break;
    case COLOR_GRAYTEXT:
        c = palette.color(QPalette::Disabled, QPalette::Text);
        break;
    case COLOR_BTNHIGHLIGHT:
        c = palette.color(QPalette::Light);
        break;
    case COLOR_3DLIGHT:
        c = palette.color(QPalette::Midlight);
        break;
    case COLOR_INFOTEXT:
        c = palette.color(QPalette::ToolTipText);
        break;
    case COLOR_INFOBK:
        c = palette.color(QPalette::ToolTipBase);
        break;
    default:
        return 0;
    }
    // RGB puts red in the lowest byte, so red 255, green 128, blue 0 becomes 0x000080FF.
    return RGB(c.red(), c.green(), c.blue());
}
