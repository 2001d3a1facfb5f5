// Moving the current sheet: its line moves in the list of the sheets; the position is the
// place it will take, from 0 to the last sheet's.
#pragma once

#include "dialogs/SheetPlaceDlg.h"

class CSheetMoveDlg : public CSheetPlaceDlg {
public:
    // current: the index of the current sheet among names.
    CSheetMoveDlg(CWnd* pParent, const std::vector<CString>& names, int current);

protected:
    void OnOK() override;
};
