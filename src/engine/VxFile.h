// A binary file whose open, read and write report failures as results, keeping the cause, with a
// byte-at-a-time reader and writer over a 128 KiB buffer for decoders that work byte by byte.
//
// Its Open, Read and Write are entry points of their own (they answer instead of throwing); they
// hide the file class's throwing ones when called on a CVxFile. A writer ends the buffer (or
// flushes it) before closing, or the last buffered bytes are lost.
#pragma once

#include "platform/base/CFile.h"
#include "platform/base/GlobalMemory.h"

class CFileException;

#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif

class CVxFile : public CFile {
public:
    static constexpr int kBufferBytes = 0x20000;

    CVxFile() = default;
    ~CVxFile() override;

    // Keeps the exception's cause; TRUE only when the cause is "none".
    virtual BOOL OnFileError(const CFileException& error);
    // The file exception cause of the last failure (0 = none); 1 also when a byte operation was
    // used without a buffer or in the wrong mode.
    virtual int GetError() const { return m_nError; }
    virtual BOOL Open(LPCSTR path, UINT openFlags);
    // The bytes read, 0 on failure.
    virtual UINT Read(void* buffer, LONG count);
    virtual BOOL Write(const void* buffer, LONG count);

    // mode 0 reads, any other writes. FALSE when a buffer is already held or cannot be had.
    virtual BOOL BeginBuffer(int mode);
    // The next byte (0..255), or -1 at the end of the file or on a failure.
    virtual int GetByte();
    virtual BOOL PutByte(BYTE byte);
    // Writes what is buffered, or, when reading, moves the file position back over the bytes
    // read ahead but not handed out, so that it matches the bytes consumed.
    virtual BOOL FlushBuffer();
    // Flushes and gives the buffer back in any case; the file stays open.
    virtual BOOL EndBuffer();

private:
    void FreeBuffer();
    BOOL MisusedBuffer();

    int m_nError = 0;
    int m_nBufferMode = 0;
    HGLOBAL m_hBuffer = nullptr;
    BYTE* m_pBuffer = nullptr;
    int m_nFill = 0;
    int m_nReadPos = 0;
};

#ifdef __clang__
#pragma clang diagnostic pop
#endif
