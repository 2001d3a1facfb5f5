// The folder and the file name the save dialog starts with.
#pragma once

#include "platform/base/CString.h"

struct SaveProposal {
    CString folder; // up to and including the last separator; empty when the path has none
    CString name;
};

// From the document's path name; an untitled design being saved under a new name proposes its
// title, cut before the first of " #%;/\", with the template's extension.
SaveProposal ProposeSaveName(const CString& pathName, const CString& title, bool replace,
                             const CString& extension);
