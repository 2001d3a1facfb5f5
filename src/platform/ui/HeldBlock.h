// A block freed when its last holder lets it go: the data on the clipboard that holds it, and a
// caller of GetClipboardData until the clipboard is opened again, whatever happens to the
// clipboard in between.
#pragma once

#include "platform/base/GlobalMemory.h"

#include <memory>

class HeldBlock {
public:
    explicit HeldBlock(HGLOBAL handle) : m_handle(handle) {}
    ~HeldBlock() { GlobalFree(m_handle); }
    HeldBlock(const HeldBlock&) = delete;
    HeldBlock& operator=(const HeldBlock&) = delete;

    HGLOBAL Handle() const { return m_handle; }

private:
    HGLOBAL m_handle;
};

using HeldBlockRef = std::shared_ptr<const HeldBlock>;
