/*
 * Puts a buffered C stream on the descriptor that CFile::Open yields, and translates line ends on
 * the way. Text reads go byte by byte through GetChar, while Write cuts its input at line feeds.
 * Once open, the stream owns the descriptor: closing goes through fclose, and m_hFile is then
 * reset so that it is not closed twice. The length calls flush first, because the base class works
 * on the descriptor and does not see buffered bytes.
 */
#include "platform/base/CStdioFile.h"

#include "platform/base/CFileException.h"

#include <cerrno>
#include <cstring>
#include <string>

CStdioFile::CStdioFile(LPCSTR fileName, UINT openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error)) {
        throw error;
    }
}

CStdioFile::~CStdioFile() {
    // Closes without reporting, so a last flush that fails goes unnoticed unless Close was called
    // before.
    Abort();
}

BOOL CStdioFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error) {
    Abort();
    if (!CFile::Open(fileName, openFlags, error)) {
        return FALSE;
    }
    const char* mode = "rb";
    // The low two bits of the flags hold the access mode; neither write mode nor read-write mode
    // being set leaves "rb".
    if ((openFlags & 3) == modeWrite) {
        mode = "wb";
    } else if ((openFlags & 3) == modeReadWrite) {
        mode = "r+b";
    }
    // The descriptor is already truncated or not as the flags say; fdopen does not truncate.
    m_pStream = ::fdopen(m_hFile, mode);
    if (!m_pStream) {
        // Saved before the descriptor is closed, which may change errno.
        const int failure = errno;
        CFile::Abort();
        if (error) {
            *error = CFileException(CFileException::ErrnoToException(failure), failure, fileName);
        }
        return FALSE;
    }
    m_text = !(openFlags & typeBinary);
    return TRUE;
}

int CStdioFile::GetChar() {
    const int c = std::getc(m_pStream);
    if (c != '\r' || !m_text) {
        return c;
    }
    // One byte of look-ahead decides. In CR CR LF the second CR is pushed back and the first
    // returned; the next call then reads CR LF as "\n". A CR at the end of the file is returned as
    // it is.
    const int next = std::getc(m_pStream);
    if (next == '\n') {
        return '\n';
    }
    if (next != EOF) {
        std::ungetc(next, m_pStream);
    }
    return c;
}

void CStdioFile::ThrowIfStreamFailed() {
    // End of file and a read error both arrive as EOF or a short count; only the error flag tells
    // them apart. It is cleared so that a later read does not report the same failure again.
    if (std::ferror(m_pStream)) {
        const int failure = errno;
        std::clearerr(m_pStream);
        throw CFileException(CFileException::genericException, failure, m_strFileName);
    }
}

UINT CStdioFile::Read(void* buffer, UINT count) {
    auto* out = static_cast<unsigned char*>(buffer);
    if (!m_text) {
        const size_t n = std::fread(out, 1, count, m_pStream);
        ThrowIfStreamFailed();
        return static_cast<UINT>(n);
    }
    UINT done = 0;
    // Counts bytes after translation, so the file position can move further than the result says:
    // reading 3 bytes from "a\r\nb" gives "a\nb" and consumes 4.
    while (done < count) {
        const int c = GetChar();
        if (c == EOF) {
            break;
        }
        out[done++] = static_cast<unsigned char>(c);
    }
    ThrowIfStreamFailed();
    return done;
}

void CStdioFile::Write(const void* buffer, UINT count) {
    const auto* in = static_cast<const char*>(buffer);
    size_t start = 0;
    // Runs one step past the last byte so that the final pass writes the remaining tail. "a\nb"
    // goes out as "a", CR LF, "b"; in binary mode the whole buffer goes out in that last pass.
    for (size_t i = 0; i <= count; ++i) {
        const bool lineEnd = i < count && m_text && in[i] == '\n';
        if (!lineEnd && i < count) {
            continue;
        }
        if (i > start && std::fwrite(in + start, 1, i - start, m_pStream) != i - start) {
            ThrowErrno(errno);
        }
        if (lineEnd && std::fwrite("\r\n", 1, 2, m_pStream) != 2) {
            ThrowErrno(errno);
        }
        start = i + 1;
    }
}

LPSTR CStdioFile::ReadString(LPSTR buffer, UINT maxCount) {
    // There is no room even for the terminator, so the buffer is left untouched.
    if (maxCount == 0) {
        return nullptr;
    }
    UINT n = 0;
    while (n + 1 < maxCount) {
        const int c = GetChar();
        if (c == EOF) {
            break;
        }
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    buffer[n] = '\0';
    ThrowIfStreamFailed();
    return n > 0 ? buffer : nullptr;
}

BOOL CStdioFile::ReadString(CString& line) {
    std::string text;
    // Tells an empty line from the end of the file: "a\n\nb" gives "a", "" and "b", each with
    // TRUE, and then FALSE.
    bool any = false;
    for (;;) {
        const int c = GetChar();
        if (c == EOF) {
            break;
        }
        any = true;
        if (c == '\n') {
            break;
        }
        text.push_back(static_cast<char>(c));
    }
    ThrowIfStreamFailed();
    line = CString(std::move(text));
    return any;
}

void CStdioFile::WriteString(LPCSTR text) {
    Write(text, static_cast<UINT>(std::strlen(text)));
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
    // Offsets count the bytes in the file, CRs included, not the translated ones. An origin other
    // than current or end counts from the beginning.
    const int whence = from == current ? SEEK_CUR : (from == end ? SEEK_END : SEEK_SET);
    if (::fseeko(m_pStream, static_cast<off_t>(offset), whence) != 0) {
        if (errno == EINVAL) {
            throw CFileException(CFileException::badSeek, errno, m_strFileName);
        }
        ThrowErrno(errno);
    }
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const {
    const off_t pos = ::ftello(m_pStream);
    if (pos < 0) {
        ThrowErrno(errno);
    }
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CStdioFile::GetLength() const {
    // Bytes still in the stream's buffer are part of the file for the caller.
    std::fflush(m_pStream);
    return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG newLength) {
    // Bytes still buffered would otherwise be written after the cut and could lengthen the file
    // again.
    std::fflush(m_pStream);
    CFile::SetLength(newLength);
}

void CStdioFile::Flush() {
    if (m_pStream && std::fflush(m_pStream) != 0) {
        ThrowErrno(errno);
    }
}

void CStdioFile::Close() {
    if (!m_pStream) {
        return;
    }
    FILE* stream = m_pStream;
    // Cleared before fclose, because the stream is gone even when fclose fails; the exception then
    // leaves a closed object and the destructor has nothing to close again.
    m_pStream = nullptr;
    m_hFile = hFileNull;
    if (std::fclose(stream) != 0) {
        ThrowErrno(errno);
    }
}

void CStdioFile::Abort() {
    if (m_pStream) {
        std::fclose(m_pStream);
        m_pStream = nullptr;
        // fclose has closed the descriptor too, and its number may already belong to another file.
        m_hFile = hFileNull;
    }
    CFile::Abort();
}
