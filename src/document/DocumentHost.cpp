#include "document/DocumentHost.h"

#include "document/ChildDoc.h"
#include "document/ChildView.h"

namespace {
// Only the user-interface thread reaches the document.
IDocumentHost* installedHost = nullptr;
} // namespace

IDocumentHost* GetDocumentHost() {
    return installedHost;
}

void SetDocumentHost(IDocumentHost* host) {
    installedHost = host;
}
