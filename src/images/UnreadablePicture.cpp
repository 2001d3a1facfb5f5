/*
 * Shows a warning box with an OK button for a failed picture import.
 */
#include "images/UnreadablePicture.h"

#include "platform/ui/MessageBox.h"
#include "resources/ShellIds.h"

void ReportUnreadablePicture() {
    AfxMessageBox(IDS_PICTURE_IMPORT_FAILED, MB_OK | MB_ICONWARNING);
}
