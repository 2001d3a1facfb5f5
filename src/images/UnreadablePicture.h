// The message a picture file the user chose gives when it cannot be read, so that a dropped or
// chosen file that adds nothing does not pass in silence.
#pragma once

void ReportUnreadablePicture();
