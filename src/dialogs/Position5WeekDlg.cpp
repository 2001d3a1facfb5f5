/*
 * Reuses the anchor picker unchanged, with its own template and a count of ten.
 */
#include "dialogs/Position5WeekDlg.h"

#include "resources/PositionDialogTemplates.h"

IMPLEMENT_DYNAMIC(CPosition5WeekDlg, CPositionDlg)

CPosition5WeekDlg::CPosition5WeekDlg(CWnd* pOpener, CWnd* pParent)
    : CPositionDlg(IDD_POSITION_ANCHOR_5WEEK, 10, pOpener, pParent) {}
