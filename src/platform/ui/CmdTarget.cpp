/*
 * Finds and runs the handlers that classes list in chained static tables. OnCmdMsg turns a command
 * into a WM_COMMAND lookup; DispatchToMap walks the tables and calls what matches, while
 * HasHandler makes the same walk without calling anything. Both walks end at this class's own
 * table, which names no base.
 */
#include "platform/ui/CmdTarget.h"

#include "platform/ui/WaitCursor.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

bool Matches(const AFX_MSGMAP_ENTRY& e, UINT nMessage, UINT nCode, UINT nID) {
    return e.nMessage == nMessage && e.nCode == nCode && nID >= e.nID && nID <= e.nLastID;
}

} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // A null pfn ends a table; both walks rely on it, as no length is stored.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

BOOL CCmdTarget::DispatchToMap(UINT nMessage, UINT nCode, const AFX_MSGARGS& args,
                               LRESULT* pResult) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (!Matches(*e, nMessage, nCode, args.nID)) {
                continue;
            }
            const LRESULT r = e->pfn(this, args);
            // A command handler that returns 0 passes the command on: later entries and base
            // tables are tried, and with no other taker the result is FALSE although a handler
            // ran.
            if (nMessage == WM_COMMAND && r == 0) {
                continue;
            }
            if (pResult) {
                *pResult = r;
            }
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::HasHandler(UINT nMessage, UINT nCode, UINT nID) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (Matches(*e, nMessage, nCode, nID)) {
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const UINT code = static_cast<UINT>(nCode);
    if (pHandlerInfo) {
        // Asking runs no handler, so it can answer TRUE where a real dispatch, its handlers
        // returning 0, gives FALSE.
        if (!HasHandler(WM_COMMAND, code, nID)) {
            return FALSE;
        }
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    return DispatchToMap(WM_COMMAND, code, AFX_MSGARGS{nID, 0, 0, pExtra}, nullptr);
}

void CCmdTarget::BeginWaitCursor() {
    AfxDoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor() {
    AfxDoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor() {
    AfxDoWaitCursor(0);
}
