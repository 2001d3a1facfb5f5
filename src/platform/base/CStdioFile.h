// A file over a C stream. In text mode (the default; typeBinary turns it off) the bytes follow
// the Windows run-time library's text files, so that data files stay interchangeable: "\n" is
// written as CR LF, and CR LF reads back as "\n". A CR not followed by LF is kept.
#pragma once

#include "platform/base/CFile.h"

#include <cstdio>

class CStdioFile : public CFile {
public:
    CStdioFile() = default;
    // Opens the file or throws CFileException.
    CStdioFile(LPCSTR fileName, UINT openFlags);
    ~CStdioFile() override;

    BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG newLength) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // Reads up to maxCount - 1 bytes, stopping after a "\n", which is kept, and terminates them.
    // Returns null at the end of the file when nothing was read.
    LPSTR ReadString(LPSTR buffer, UINT maxCount);
    // Reads one line without its line end; FALSE at the end of the file when nothing was read.
    BOOL ReadString(CString& line);
    void WriteString(LPCSTR text);

    FILE* m_pStream = nullptr;

private:
    // The next byte after the text-mode translation, or EOF.
    int GetChar();
    void ThrowIfStreamFailed();
    bool m_text = true;
};
