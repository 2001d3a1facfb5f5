// The position page (dialog 426) and the two anchor pickers (dialogs 7792 and 7802), with the
// ids of their controls.
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_POSITION_PAGE = 426,
    IDD_POSITION_ANCHOR = 7792,
    IDD_POSITION_ANCHOR_5WEEK = 7802,

    IDC_POSITION_HEIGHT = 1079,
    IDC_POSITION_HEIGHT_SPIN = 1080,
    IDC_POSITION_ANGLE = 1146,
    IDC_POSITION_ANGLE_SPIN = 1149,
    IDC_POSITION_NO_PRINT = 1275,
    IDC_POSITION_ANGLE_LABEL = 1348,
    IDC_POSITION_LEFT = 1349,
    IDC_POSITION_DEGREES = 1350,
    IDC_POSITION_TOP = 1351,
    IDC_POSITION_WIDTH = 1352,
    IDC_POSITION_WIDTH_TEXT = 1353,
    IDC_POSITION_HEIGHT_TEXT = 1354,
    IDC_POSITION_LEFT_SPIN = 1362,
    IDC_POSITION_TOP_SPIN = 1363,
    IDC_POSITION_WIDTH_SPIN = 1364,
    IDC_POSITION_ANGLE_GROUP = 1376,
    IDC_POSITION_ANGLE_SLIDER = 1527,
    IDC_POSITION_ANGLE_MIN = 1762,
    IDC_POSITION_ANGLE_MAX = 1763,

    // The anchors in reading order: top left .. bottom right, then the diagonal.
    IDC_ANCHOR_FIRST = 1760,
    IDC_ANCHOR_LAST = 1768,
    IDC_ANCHOR_DIAGONAL = 1769,
};

// Registers the three templates; registering them again changes nothing.
void RegisterPositionDialogTemplates();
