// Scanning: one scanner at a time is opened, shows our scan dialog in place of its own window,
// hands over one picture as a packed DIB and is closed again. The state is one set for the
// whole process (the scanner library, the application's identity and the chosen source);
// every CTwain made on the stack works on it. Scanners are reached through SANE; a source is
// a SANE scanner, and the one the user chose last is the default the next scan opens.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/GlobalMemory.h"

class CWnd;

// The identity records of the application and of the chosen source.
struct TwainIdentity {
    DWORD Id = 0;
    WORD MajorNum = 0;
    WORD MinorNum = 0;
    WORD Language = 0;
    WORD Country = 0;
    CString Info;
    WORD ProtocolMajor = 0;
    WORD ProtocolMinor = 0;
    DWORD SupportedGroups = 0;
    CString Manufacturer;
    CString ProductFamily;
    // For a source: the scanner's SANE name.
    CString ProductName;
};

class CTwain {
public:
    // The manager's answers to a source choice.
    enum Result : int { kSuccess = 0, kFailure = 1, kCancel = 3 };

    CTwain();
    ~CTwain();
    CTwain(const CTwain&) = delete;
    CTwain& operator=(const CTwain&) = delete;

    // True when the scanner library answers.
    static BOOL IsAvailable();
    // The application identity with the product name; parent owns the dialogs.
    static void SetIdentity(const CString& productName, CWnd* parent);
    static const TwainIdentity& AppIdentity();
    static const TwainIdentity& SourceIdentity();
    // Clears the source identity's Id and product name and the application identity's Id, so
    // that the next scan opens the default source.
    static void ForgetSource();

    BOOL OpenManager();
    BOOL CloseManager();
    BOOL OpenSource();
    BOOL CloseSource();
    BOOL EnableSource();
    BOOL DisableSource();
    BOOL IsSourceOpen() const;
    BOOL IsSourceEnabled() const;

    // The scanner chooser, with the manager open; the choice becomes the source and the
    // default. Shows "TWAINアクセスエラー" when the choice fails other than by Cancel.
    int SelectSource();
    // Scans one picture: TRUE with the packed DIB in dib (owned by the caller), or FALSE with
    // dib null; shows its own messages, none on Cancel.
    BOOL Acquire(HGLOBAL* dib);
    // Closes whatever stage is reached, at the application's exit.
    void CloseAll();

private:
    // Reads the picture the scan dialog was accepted for.
    void TransferImage();

    HGLOBAL m_hAcquired = nullptr;
};
