/*
 * Runs binary file access over one POSIX descriptor, where hFileNull marks a closed file. Open
 * converts the path and keeps the descriptor only on success; the other calls use it until Close
 * or Abort resets it. Failed system calls carry errno through ThrowErrno into an exception naming
 * the file, while Abort drops failures and Open reports them through its caller's record.
 */
#include "platform/base/CFile.h"

#include "platform/base/CFileException.h"
#include "platform/base/FilePath.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int OpenFlagsToPosix(UINT openFlags) {
    int flags = O_CLOEXEC;
    // The low two bits are one value, not separate flags, since modeRead is 0. For example, 0x1002
    // gives O_RDWR here and O_CREAT with O_TRUNC below.
    switch (openFlags & 3) {
    case CFile::modeWrite:
        flags |= O_WRONLY;
        break;
    case CFile::modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    if (openFlags & CFile::modeCreate) {
        flags |= O_CREAT;
        if (!(openFlags & CFile::modeNoTruncate)) {
            flags |= O_TRUNC;
        }
    }
    return flags;
}

} // namespace

CFile::CFile(LPCSTR fileName, UINT openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error)) {
        throw error;
    }
}

CFile::~CFile() {
    Abort();
}

BOOL CFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error) {
    // A descriptor still held from an earlier Open is closed first, so a failed Open leaves the
    // object closed.
    Abort();
    m_strFileName = fileName;
    const std::string native = PathToNative(m_strFileName);
    int fd = -1;
    do {
        fd = ::open(native.c_str(), OpenFlagsToPosix(openFlags), 0666);
    } while (fd < 0 && errno == EINTR);
    int failure = fd < 0 ? errno : 0;
    if (fd >= 0) {
        // Windows refuses to open a folder as a file; so do we.
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            // Clearing fd sends a folder down the same failure path as a failed open.
            fd = -1;
            failure = EISDIR;
        }
    }
    if (fd < 0) {
        if (error) {
            *error = CFileException(CFileException::ErrnoToException(failure), failure, fileName);
        }
        return FALSE;
    }
    m_hFile = fd;
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
    auto* out = static_cast<unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        // One call may deliver less than asked, so the loop continues from done: with 100 wanted
        // and 60 received, it asks for 40 more.
        const ssize_t n = ::read(m_hFile, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno(errno);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count) {
    const auto* in = static_cast<const unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_hFile, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno(errno);
        }
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    const int whence = from == current ? SEEK_CUR : (from == end ? SEEK_END : SEEK_SET);
    const off_t pos = ::lseek(m_hFile, static_cast<off_t>(offset), whence);
    if (pos < 0) {
        // A position before the start of the file is a bad seek, as on Windows.
        if (errno == EINVAL) {
            // Thrown directly because ErrnoToException would turn EINVAL into badPath.
            throw CFileException(CFileException::badSeek, errno, m_strFileName);
        }
        ThrowErrno(errno);
    }
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const {
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0) {
        ThrowErrno(errno);
    }
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
    struct stat st {};
    if (::fstat(m_hFile, &st) != 0) {
        ThrowErrno(errno);
    }
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG newLength) {
    if (::ftruncate(m_hFile, static_cast<off_t>(newLength)) != 0) {
        ThrowErrno(errno);
    }
}

void CFile::Flush() {
    // EINVAL means the descriptor, such as a pipe, does not support fsync, so it is not treated as
    // a failure.
    if (m_hFile != hFileNull && ::fsync(m_hFile) != 0 && errno != EINVAL) {
        ThrowErrno(errno);
    }
}

void CFile::Close() {
    if (m_hFile == hFileNull) {
        return;
    }
    const int fd = m_hFile;
    // Reset before closing: if close fails and this throws, the destructor's Abort must not close
    // the same number again, as it may by then belong to another file.
    m_hFile = hFileNull;
    if (::close(fd) != 0 && errno != EINTR) {
        ThrowErrno(errno);
    }
}

void CFile::Abort() {
    if (m_hFile != hFileNull) {
        ::close(m_hFile);
        m_hFile = hFileNull;
    }
}

CString CFile::GetFileName() const {
    const int slash = m_strFileName.ReverseFind('/');
    // Without a slash the whole path is the name. In "a/b.txt" the slash is at 1, so Mid(2) gives
    // "b.txt".
    return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

void CFile::Remove(LPCSTR fileName) {
    if (::unlink(PathToNative(CString(fileName)).c_str()) != 0) {
        CFileException::ThrowErrno(errno, fileName);
    }
}

void CFile::Rename(LPCSTR oldName, LPCSTR newName) {
    if (::rename(PathToNative(CString(oldName)).c_str(), PathToNative(CString(newName)).c_str()) !=
        0) {
        CFileException::ThrowErrno(errno, oldName);
    }
}

void CFile::ThrowErrno(int error) const {
    CFileException::ThrowErrno(error, m_strFileName);
}
