// The anchor picker of the five-week calendar: the nine anchors and, below them, "対角" (9),
// which puts the two halves of a shared cell on its diagonal.
#pragma once

#include "dialogs/PositionDlg.h"

class CPosition5WeekDlg : public CPositionDlg {
    DECLARE_DYNAMIC(CPosition5WeekDlg)

public:
    CPosition5WeekDlg(CWnd* pOpener, CWnd* pParent);
};
