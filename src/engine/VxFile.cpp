/*
 * Turns the file class's exceptions into return values and runs a byte buffer on top of them.
 * BeginBuffer fixes the direction, GetByte or PutByte then works through the buffer, and EndBuffer
 * flushes and frees it. Success does not clear the stored error, so GetError keeps telling of the
 * last failure.
 */
#include "engine/VxFile.h"

#include "platform/base/CFileException.h"

CVxFile::~CVxFile() {
    FreeBuffer();
}

BOOL CVxFile::OnFileError(const CFileException& error) {
    m_nError = error.m_cause;
    return error.m_cause == CFileException::none;
}

BOOL CVxFile::Open(LPCSTR path, UINT openFlags) {
    CFileException error;
    if (CFile::Open(path, openFlags, &error)) {
        return TRUE;
    }
    return OnFileError(error);
}

UINT CVxFile::Read(void* buffer, LONG count) {
    // Keeps a negative count from turning into a huge unsigned one; zero bytes is not recorded as
    // an error.
    if (count <= 0) {
        return 0;
    }
    try {
        return CFile::Read(buffer, static_cast<UINT>(count));
    } catch (const CFileException& error) {
        OnFileError(error);
        return 0;
    }
}

BOOL CVxFile::Write(const void* buffer, LONG count) {
    if (count <= 0) {
        return TRUE;
    }
    try {
        CFile::Write(buffer, static_cast<UINT>(count));
        return TRUE;
    } catch (const CFileException& error) {
        return OnFileError(error);
    }
}

BOOL CVxFile::BeginBuffer(int mode) {
    if (m_hBuffer) {
        return FALSE;
    }
    HGLOBAL block = GlobalAlloc(GHND, kBufferBytes);
    if (!block) {
        return FALSE;
    }
    // The block stays locked until FreeBuffer, which keeps m_pBuffer valid in between.
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return FALSE;
    }
    m_hBuffer = block;
    m_pBuffer = bytes;
    m_nBufferMode = mode;
    m_nFill = 0;
    m_nReadPos = 0;
    return TRUE;
}

BOOL CVxFile::MisusedBuffer() {
    m_nError = CFileException::genericException;
    return FALSE;
}

int CVxFile::GetByte() {
    if (!m_hBuffer || m_nBufferMode != 0) {
        MisusedBuffer();
        return -1;
    }
    // At the end of the file the positions stay as they are, so a later call tries to read again.
    // A byte of 0xFF comes back as 255, distinct from -1.
    if (m_nReadPos >= m_nFill) {
        const UINT got = Read(m_pBuffer, kBufferBytes);
        if (got == 0) {
            return -1;
        }
        m_nFill = static_cast<int>(got);
        m_nReadPos = 0;
    }
    return m_pBuffer[m_nReadPos++];
}

BOOL CVxFile::PutByte(BYTE byte) {
    if (!m_hBuffer || m_nBufferMode == 0) {
        return MisusedBuffer();
    }
    // A full buffer is written only when another byte arrives, so the last block waits for a
    // flush. If the write fails, the new byte is not taken.
    if (m_nFill == kBufferBytes) {
        if (!Write(m_pBuffer, m_nFill)) {
            return FALSE;
        }
        m_nFill = 0;
    }
    m_pBuffer[m_nFill++] = byte;
    return TRUE;
}

BOOL CVxFile::FlushBuffer() {
    if (!m_hBuffer) {
        return MisusedBuffer();
    }
    if (m_nBufferMode != 0) {
        if (m_nFill > 0 && !Write(m_pBuffer, m_nFill)) {
            return FALSE;
        }
    } else if (m_nReadPos < m_nFill) {
        try {
            // With 1000 bytes read and 300 handed out, this moves the file back by 700.
            Seek(m_nReadPos - m_nFill, current);
        } catch (const CFileException& error) {
            return OnFileError(error);
        }
    }
    m_nFill = 0;
    m_nReadPos = 0;
    return TRUE;
}

BOOL CVxFile::EndBuffer() {
    // The result is kept because the buffer is freed even when flushing failed.
    const BOOL flushed = FlushBuffer();
    FreeBuffer();
    return flushed;
}

void CVxFile::FreeBuffer() {
    if (m_hBuffer) {
        GlobalUnlock(m_hBuffer);
        GlobalFree(m_hBuffer);
        m_hBuffer = nullptr;
        m_pBuffer = nullptr;
    }
}
