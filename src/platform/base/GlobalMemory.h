// Movable global memory blocks and committed page blocks, as the system's code uses them for
// large payloads (packed images, text blocks, offscreen buffers). A handle names a block whose
// bytes are reached by locking it; the size reported is exactly the size asked for.
#pragma once

#include "platform/base/WinTypes.h"

#include <cstddef>

struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Returns null when the memory cannot be had. Every block is zero-filled, whatever the flags:
// callers that forget GMEM_ZEROINIT must not see stale bytes in files they write.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// A movable block for a writer that fills every byte of it before anyone reads it: the one
// block left unfilled, as zero-filling it first costs as much again as the copy into it.
// Null when the memory cannot be had.
HGLOBAL GlobalAllocForOverwrite(size_t bytes);
// Keeps the bytes up to the smaller size; new bytes are zero. Returns null and leaves the block
// as it was when the memory cannot be had.
HGLOBAL GlobalReAlloc(HGLOBAL h, size_t bytes, UINT flags);
// Returns null (nothing to free); a null handle is ignored.
HGLOBAL GlobalFree(HGLOBAL h);
// Returns null for a null handle and for a block of no bytes.
void* GlobalLock(HGLOBAL h);
// Returns TRUE while the block stays locked by an earlier lock.
BOOL GlobalUnlock(HGLOBAL h);
size_t GlobalSize(HGLOBAL h);

constexpr DWORD MEM_COMMIT = 0x00001000;
constexpr DWORD MEM_RESERVE = 0x00002000;
constexpr DWORD MEM_RELEASE = 0x00008000;
constexpr DWORD PAGE_READWRITE = 0x04;

// Zero-filled blocks in place of committed virtual memory; address hints are not supported.
void* VirtualAlloc(void* address, size_t bytes, DWORD allocationType, DWORD protect);
BOOL VirtualFree(void* address, size_t bytes, DWORD freeType);
