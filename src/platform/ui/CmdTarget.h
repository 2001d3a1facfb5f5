// The root of everything that receives commands and messages: looks handlers up in the
// per-class tables (MessageMap.h) from the most derived class to the base.
#pragma once

#include "platform/base/CObject.h"
#include "platform/ui/MessageMap.h"

// Filled by OnCmdMsg when the caller only asks whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    ~CCmdTarget() override = default;

    // Handles a command (nCode CN_COMMAND), its update request (CN_UPDATE_COMMAND_UI, pExtra is
    // the CCmdUI) or a control notification from this object's table. With pHandlerInfo set it
    // only reports whether a handler exists. Classes that route further override it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Runs the first handler for the message in the tables; FALSE when there is none. For
    // WM_COMMAND entries a handler that returns 0 lets the search go on.
    BOOL DispatchToMap(UINT nMessage, UINT nCode, const AFX_MSGARGS& args, LRESULT* pResult);
    BOOL HasHandler(UINT nMessage, UINT nCode, UINT nID) const;

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
