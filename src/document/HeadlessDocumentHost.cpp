/*
 * Swaps itself in as the global document host and puts the earlier one back at the end, so nested
 * hosts must end in reverse order.
 */
#include "document/HeadlessDocumentHost.h"

#include "document/ChildDoc.h"
#include "document/ChildView.h"
#include "document/SheetInsertion.h"

HeadlessDocumentHost::HeadlessDocumentHost() : m_previous(GetDocumentHost()) {
    SetDocumentHost(this);
}

HeadlessDocumentHost::~HeadlessDocumentHost() {
    // The sheets go while this object is still the installed host; left to the member's own
    // destruction, they would go after the switch.
    data.sheets.clear();
    SetDocumentHost(m_previous);
}

void HeadlessDocumentHost::InsertSheet(int index, const CString& name) {
    if (!data.document) {
        AfxThrowInvalidArgException();
    }
    InsertSheetObject(*data.document, index, name);
}
