// How a file handed to the application is opened, by the last four characters of its path
// upper-cased: designs of the current and the older forms and sheet templates go to the
// document, pictures become the background of a new design, anything else is refused.
#pragma once

#include "platform/base/CString.h"

enum class OpenKind {
    document, // ".ZN5", ".ZN3", ".ZN2", ".MV5", ".MV3", ".MV2", ".MV1", ".MVT"
    picture,  // ".JPG", ".GIF", ".BMP", ".PNG", ".TIF", ".PCD"
    other,
};

// The last four characters of the path, upper-cased (the whole path when shorter).
CString PathExtension(const CString& path);
OpenKind ClassifyOpenPath(const CString& path);
// The current form: opened designs of any other extension become untitled.
BOOL IsCurrentFormPath(const CString& path);
// Sheet template files, which never enter the recent-file list.
BOOL IsTemplatePath(const CString& path);
