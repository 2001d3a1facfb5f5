/*
 * Takes the arguments one call at a time, so the meaning of each depends on those before it: flags
 * set the command, and the first plain argument names the file.
 */
#include "platform/ui/CommandLineInfo.h"

void CCommandLineInfo::ParseParam(LPCSTR lpszParam, BOOL bFlag, BOOL) {
    if (bFlag) {
        const CString flag(lpszParam);
        if (flag.CompareNoCase("p") == 0) {
            m_nShellCommand = FilePrint;
        } else if (flag.CompareNoCase("pt") == 0) {
            m_nShellCommand = FilePrintTo;
        } else if (flag.CompareNoCase("Embedding") == 0) {
            m_bRunEmbedded = TRUE;
        }
        return;
    }
    // The file first; a print to a printer then names the printer, its driver and its port.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = lpszParam;
        // An earlier print flag is kept: "-p a.txt" stays FilePrint, while "a.txt" alone becomes
        // FileOpen.
        if (m_nShellCommand == FileNew) {
            m_nShellCommand = FileOpen;
        }
    } else if (m_nShellCommand == FilePrintTo) {
        for (CString* field : {&m_strPrinterName, &m_strDriverName, &m_strPortName}) {
            if (field->IsEmpty()) {
                *field = lpszParam;
                // One argument fills one field, the first still empty.
                break;
            }
        }
    }
}
