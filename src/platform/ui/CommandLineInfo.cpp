#include "platform/ui/CommandLineInfo.h"

void CCommandLineInfo::ParseParam(LPCSTR lpszParam, BOOL bFlag, BOOL) {
    if (bFlag) {
        const CString flag(lpszParam);
        if (flag.CompareNoCase("p") == 0) {
            m_nShellCommand = FilePrint;
        } else if (flag.CompareNoCase("Embedding") == 0) {
            m_bRunEmbedded = TRUE;
        }
        return;
    }
    if (m_strFileName.IsEmpty()) {
        m_strFileName = lpszParam;
        if (m_nShellCommand == FileNew) {
            m_nShellCommand = FileOpen;
        }
    }
}
