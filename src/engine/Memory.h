// A block of committed, zero-filled, read-write memory with its size: what every offscreen
// bitmap lives in.
#pragma once

class CMemory {
public:
    CMemory() = default;
    explicit CMemory(int size) { Alloc(size); }
    virtual ~CMemory();
    CMemory(const CMemory&) = delete;
    CMemory& operator=(const CMemory&) = delete;

    // The block, or null (and no block) when it cannot be had.
    void* Alloc(int size);
    int Free();
    int GetSize() const { return m_size; }
    void* GetData() const { return m_data; }
    // A copy of other's bytes; null when other is empty or memory fails.
    void* CopyFrom(const CMemory& other);

private:
    int m_size = 0;
    void* m_data = nullptr;
};
