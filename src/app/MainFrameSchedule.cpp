// The schedule command: the schedule editor opens on the current schedule, and after OK the
// frame takes up the schedule chosen there, as stored in its file, and the calendars show it.
#include "app/MainFrame.h"
#include "app/TabCtrlView.h"
#include "calendar/ScheduleDataArray.h"
#include "calendar/ScheduleDlg.h"
#include "engine/ProgramFolders.h"
#include "platform/base/CException.h"
#include "platform/base/Profile.h"
#include "platform/ui/View.h"
#include "view/VexaroView.h"

void CMainFrame::OnSchedule() {
    CProfile& profile = GetUserProfile();
    CScheduleDlg dialog(this);
    dialog.scheduleName =
        profile.GetProfileString(kScheduleSection, kScheduleNameKey, DefaultScheduleName());
    if (dialog.DoModal() != IDOK) {
        return;
    }
    if (!m_schedule) {
        m_schedule = std::make_unique<CScheduleDataArray>(GetSettingsFolder());
    }
    m_schedule->RemoveAll();
    m_schedule->ScanFiles();
    profile.WriteProfileString(kScheduleSection, kScheduleNameKey, dialog.scheduleName);
    try {
        m_schedule->Load(dialog.scheduleName);
    } catch (const CException&) {
        // A damaged schedule file leaves the schedule empty; calendars then mark no days.
        m_schedule->RemoveAll();
    }
    // Whichever view shows the calendars draws them again with the schedule.
    if (m_pLayoutView != nullptr) {
        m_pLayoutView->Invalidate(TRUE);
    }
    if (CView* hosted = m_pTabView ? m_pTabView->GetSheetView() : nullptr) {
        hosted->Invalidate(TRUE);
    }
}
