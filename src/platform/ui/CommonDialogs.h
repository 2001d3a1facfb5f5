// The common dialogs: file open and save with the resource-script filter form
// ("Name|*.ext;*.ex2|…||"), colour choice and folder choice. Tests answer them through an
// answerer instead of the modal Qt dialogs.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiDefs.h"

#include <functional>
#include <vector>

class CWnd;

enum : DWORD {
    OFN_READONLY = 0x00000001,
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_HIDEREADONLY = 0x00000004,
    OFN_NOCHANGEDIR = 0x00000008,
    OFN_ENABLETEMPLATE = 0x00000040,
    OFN_ALLOWMULTISELECT = 0x00000200,
    OFN_PATHMUSTEXIST = 0x00000800,
    OFN_FILEMUSTEXIST = 0x00001000,
    OFN_EXPLORER = 0x00080000,
};

// The parts of the file dialog's record the system sets.
struct OPENFILENAME {
    DWORD Flags = 0;
    DWORD nFilterIndex = 1; // 1-based
    CString strInitialDir;
    CString strTitle;
    // With OFN_ENABLETEMPLATE: MAKEINTRESOURCE(id) of a child template (DS_CONTROL | WS_CHILD)
    // shown as a strip below the file controls.
    LPCSTR lpTemplateName = nullptr;
};

// The file dialog. With a child template its controls belong to the dialog object: a derived
// dialog exchanges data with them (DoDataExchange), handles their messages, and may refuse the
// chosen name in OnFileNameOK (nonzero keeps the dialog open).
class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)

public:
    CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;
    CString GetPathName() const { return m_strPathName; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    OPENFILENAME m_ofn;

    // Filter pairs of the filter string: (description, patterns separated by ';').
    static std::vector<std::pair<CString, CString>> ParseFilter(LPCSTR lpszFilter);

    // What a test answers: the chosen path (code page 932) and filter index, or IDCANCEL. It
    // sees the dialog with its child template's controls made and may fill them; a name the
    // dialog refuses asks it again (a few times at most, then the dialog is cancelled).
    struct Answer {
        int result;
        CString path;
        DWORD filterIndex;
    };
    using Answerer = std::function<Answer(CFileDialog&)>;
    static Answerer SetAnswerer(Answerer answerer);

    BOOL IsOpenDialog() const { return m_bOpenFileDialog; }
    const CString& GetDefExt() const { return m_strDefExt; }

    // Layer use: the path the user accepts; FALSE when the dialog refused it.
    BOOL AcceptPath(const CString& path);

protected:
    // Nonzero refuses the name and keeps the dialog open.
    virtual BOOL OnFileNameOK();

private:
    // The child template's controls, made as this dialog's window; false without a template.
    bool CreateExtraPanel();
    INT_PTR RunQtDialog();

    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strFilter;
    CString m_strPathName;
    CWnd* m_pOwnerWnd;
};

// The folder choice: starts at a folder (a missing one starts at its nearest existing parent),
// shows a title (the caller's prompt) and gives the folder chosen. The desktop's folder chooser
// has no status line, so the path shows only in the chooser itself.
class CFolderPickerDialog {
public:
    explicit CFolderPickerDialog(LPCSTR lpszFolder = nullptr, DWORD dwFlags = 0,
                                 CWnd* pParentWnd = nullptr);
    virtual ~CFolderPickerDialog() = default;

    virtual int DoModal();
    CString GetFolderPath() const { return m_strFolder; }
    CString GetPathName() const { return m_strFolder; }
    // The folder the chooser starts in: the given one or its nearest existing parent.
    CString GetStartFolder() const;

    OPENFILENAME m_ofn; // strTitle is the chooser's title

    // What a test answers: IDOK with the folder chosen (code page 932), or IDCANCEL.
    struct Answer {
        int result;
        CString folder;
    };
    using Answerer = std::function<Answer(const CFolderPickerDialog&)>;
    static Answerer SetAnswerer(Answerer answerer);

private:
    CString m_strFolder;
    CWnd* m_pParentWnd;
};
