/*
 * Runs one scan from opening the manager to handing over a picture, on a single state for the
 * process. The stages nest: manager, source, enabled source. A closing call refuses while the
 * stage inside it is still active, so teardown runs from the inside out. Acquire walks the whole
 * path; TransferImage leaves the scanned handle in the shared state, and Acquire passes it on to
 * its caller.
 */
#include "images/Twain.h"

#include "images/ScanDlg.h"
#include "images/ScanSourceDlg.h"
#include "platform/base/CodePage.h"
#include "platform/libs/ScannerAccess.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <memory>

namespace {

struct TwainState {
    TwainIdentity app;
    TwainIdentity source;
    CString sourceLabel;
    CWnd* parent = nullptr;
    bool managerOpen = false;
    bool sourceOpen = false;
    bool enabled = false;
    int pending = 0;
    bool transferred = false;
    HGLOBAL acquired = nullptr;
    std::unique_ptr<ScannerSource> scanner;
};

TwainState& State() {
    static TwainState state;
    return state;
}

void ShowMessage(const char* utf8) {
    AfxMessageBox(SJ(utf8), MB_OK);
}

// Frees a picture that was scanned but not handed over. Acquire nulls the shared handle when it
// passes a picture on, so one already given to a caller is out of reach here.
void DropAcquired() {
    TwainState& s = State();
    if (s.acquired) {
        GlobalFree(s.acquired);
        s.acquired = nullptr;
    }
    s.transferred = false;
}

} // namespace

CTwain::CTwain() = default;

CTwain::~CTwain() {
    // Dropped without freeing, because the handle belongs to whoever called Acquire.
    m_hAcquired = nullptr;
}

BOOL CTwain::IsAvailable() {
    return scanner_manager::IsPresent() ? TRUE : FALSE;
}

void CTwain::SetIdentity(const CString& productName, CWnd* parent) {
    TwainIdentity& id = State().app;
    id.Id = 0;
    id.MajorNum = 1;
    id.MinorNum = 0;
    id.Language = 13; // United States English
    id.Country = 1;
    id.Info = "CVxLibrary Ver 1.00";
    id.ProtocolMajor = 1;
    id.ProtocolMinor = 6;
    id.SupportedGroups = 3; // control and image
    id.Manufacturer = "VESKA SYSTEMS INC.";
    id.ProductFamily = "Vexarin Scanning";
    id.ProductName = productName;
    State().parent = parent;
}

const TwainIdentity& CTwain::AppIdentity() {
    return State().app;
}

const TwainIdentity& CTwain::SourceIdentity() {
    return State().source;
}

// Only the identity records change; a source that is already open stays open.
void CTwain::ForgetSource() {
    TwainState& s = State();
    s.source.Id = 0;
    s.source.ProductName.Empty();
    s.app.Id = 0;
}

BOOL CTwain::OpenManager() {
    TwainState& s = State();
    if (!s.managerOpen) {
        s.managerOpen = scanner_manager::Open();
    }
    return s.managerOpen ? TRUE : FALSE;
}

BOOL CTwain::CloseManager() {
    TwainState& s = State();
    if (!s.managerOpen || s.sourceOpen) {
        return FALSE;
    }
    scanner_manager::Close();
    s.managerOpen = false;
    return TRUE;
}

// A source that is already open counts as success; without an open manager nothing is tried.
BOOL CTwain::OpenSource() {
    TwainState& s = State();
    if (s.managerOpen && !s.sourceOpen) {
        // Without a chosen source the default one opens: the user's last choice, else the
        // first scanner found.
        const std::vector<ScannerDevice> devices = scanner_manager::ListDevices();
        CString name = s.source.ProductName;
        if (name.IsEmpty()) {
            name = scanner_manager::DefaultSource();
        }
        // Points into devices, so it is valid only while that list lives.
        const ScannerDevice* device = nullptr;
        for (const ScannerDevice& d : devices) {
            if (d.name == name) {
                device = &d;
            }
        }
        // The first scanner stands in only when no source was chosen. A chosen one missing from
        // the list makes the open fail, rather than scanning from another device.
        if (!device && s.source.ProductName.IsEmpty() && !devices.empty()) {
            device = &devices.front();
        }
        // Moved into the state only once Open has succeeded, so a failed attempt leaves the state
        // unchanged.
        auto scanner = std::make_unique<ScannerSource>();
        if (device && scanner->Open(device->name)) {
            s.source.ProductName = device->name;
            s.sourceLabel = device->label;
            s.scanner = std::move(scanner);
            s.sourceOpen = true;
        }
    }
    return s.sourceOpen ? TRUE : FALSE;
}

BOOL CTwain::CloseSource() {
    TwainState& s = State();
    if (!s.sourceOpen || s.enabled) {
        return FALSE;
    }
    s.scanner.reset();
    s.sourceOpen = false;
    // The choice lasts for one opening. The next OpenSource goes by the default, which
    // SelectSource has set to the user's choice.
    s.source.Id = 0;
    s.source.ProductName.Empty();
    return TRUE;
}

// Enabling only sets a flag; the scanner itself is not called until TransferImage.
BOOL CTwain::EnableSource() {
    TwainState& s = State();
    if (!s.sourceOpen || s.enabled) {
        return FALSE;
    }
    s.enabled = true;
    return TRUE;
}

BOOL CTwain::DisableSource() {
    TwainState& s = State();
    if (!s.enabled) {
        return FALSE;
    }
    s.enabled = false;
    return TRUE;
}

BOOL CTwain::IsSourceOpen() const {
    return State().sourceOpen ? TRUE : FALSE;
}

BOOL CTwain::IsSourceEnabled() const {
    return State().enabled ? TRUE : FALSE;
}

int CTwain::SelectSource() {
    TwainState& s = State();
    // With a source open nothing is asked, and the current one stays.
    if (s.sourceOpen) {
        return kSuccess;
    }
    if (!s.managerOpen) {
        ShowMessage("TWAINアクセスエラー");
        return kFailure;
    }
    CScanSourceDlg chooser(scanner_manager::ListDevices(), scanner_manager::DefaultSource(),
                           s.parent);
    // Cancelling leaves both the earlier choice and the default as they were.
    if (chooser.DoModal() != IDOK) {
        return kCancel;
    }
    s.source.Id = 1;
    s.source.ProductName = chooser.chosen;
    scanner_manager::SetDefaultSource(chooser.chosen);
    return kSuccess;
}

BOOL CTwain::Acquire(HGLOBAL* dib) {
    *dib = nullptr;
    TwainState& s = State();
    s.transferred = false;
    s.pending = 0;
    if (!OpenManager()) {
        ShowMessage("TWAINソースマネージャーオープンエラー");
        return FALSE;
    }
    if (!OpenSource()) {
        // The manager is open by now, so it is closed before reporting, and the next scan starts
        // from the beginning.
        CloseManager();
        ShowMessage("TWAINソースオープンエラー");
        return FALSE;
    }
    if (IsSourceEnabled() || !EnableSource()) {
        // Each call returns without effect when its stage was not reached, so the same three serve
        // both an already enabled source and a failed enabling.
        DisableSource();
        CloseSource();
        CloseManager();
        ShowMessage("TWAINソースアクセスエラー");
        return FALSE;
    }
    s.pending = 1;
    // The scan dialog stands in for the source's own window: accepting it is the source's
    // "transfer ready", cancelling it its request to be closed.
    CScanDlg dialog(*s.scanner, s.sourceLabel, s.parent);
    // On Cancel the transfer is skipped, transferred stays false and the call ends in FALSE
    // without a message.
    if (dialog.DoModal() == IDOK) {
        TransferImage();
    }
    s.pending = 0;
    // The order matters: CloseSource refuses an enabled source, and CloseManager refuses while a
    // source is open.
    DisableSource();
    CloseSource();
    CloseManager();
    if (s.transferred) {
        m_hAcquired = s.acquired;
        // Ownership moves to the caller; a handle left here would be freed by the next
        // DropAcquired.
        s.acquired = nullptr;
        s.transferred = false;
        *dib = m_hAcquired;
        return TRUE;
    }
    return FALSE;
}

void CTwain::TransferImage() {
    TwainState& s = State();
    // Clears the transferred flag as well, so an outcome other than done leaves no picture to hand
    // over.
    DropAcquired();
    HGLOBAL picture = nullptr;
    ScanOutcome outcome = ScanOutcome::deviceError;
    {
        // The inner scope ends the wait cursor before a message box can appear.
        const CWaitCursor wait;
        outcome = s.scanner->Scan(&picture);
    }
    switch (outcome) {
    case ScanOutcome::done:
        s.acquired = picture;
        s.transferred = true;
        break;
    case ScanOutcome::cancelled:
        break;
    case ScanOutcome::noMemory:
        ShowMessage("メモリが足りません");
        break;
    case ScanOutcome::deviceError:
        ShowMessage("TWAINソースアクセスエラー");
        break;
    }
}

// Safe to call at whichever stage scanning stands, since each step checks its own flag; a picture
// not yet handed over goes last.
void CTwain::CloseAll() {
    DisableSource();
    CloseSource();
    CloseManager();
    DropAcquired();
}
