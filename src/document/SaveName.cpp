/*
 * Splits a path after its last slash or backslash, or after a colon when it has neither.
 */
#include "document/SaveName.h"

#include <algorithm>

SaveProposal ProposeSaveName(const CString& pathName, const CString& title, bool replace,
                             const CString& extension) {
    SaveProposal proposal;
    int cut = std::max(pathName.ReverseFind('/'), pathName.ReverseFind('\\'));
    if (cut < 0) {
        cut = pathName.ReverseFind(':');
    }
    proposal.folder = pathName.Left(cut + 1);
    CString text = pathName;
    if (replace && pathName.IsEmpty()) {
        const int stop = title.FindOneOf(" #%;/\\");
        text = stop >= 0 ? title.Left(stop) : title;
        text += extension;
    }
    // Without a separator cut is -1, so the folder is empty and Mid(0) keeps the whole text, as
    // for a title.
    proposal.name = text.Mid(cut + 1);
    return proposal;
}
