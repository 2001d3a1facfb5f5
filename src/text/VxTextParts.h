// The plain text part: a rotatable frame holding Shift-JIS text with per-character styles, laid
// out in lines horizontally or in vertical writing. The text lives in a compact stored block;
// every operation that reads or changes it works in an edit buffer opened around it.
#pragma once

#include "engine/VxRectParts.h"
#include "platform/base/GlobalMemory.h"
#include "text/AttributeChange.h"
#include "text/TextEditBuffer.h"
#include "text/TextRecords.h"

#include <memory>

class CVxTextParts : public CVxRectParts {
    DECLARE_SERIAL(CVxTextParts)

public:
    CVxTextParts();
    CVxTextParts(const CVxTextParts& other);
    ~CVxTextParts() override;
    CVxTextParts& operator=(const CVxTextParts&) = delete;

    void Serialize(CArchive& ar) override;
    bool IsTextPart() override { return true; }
    bool IsEmpty() override;
    CVxParts* Clone() const override;
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;

    // Applies a text-bar change to the whole text: type 1 face (a zero-terminated name), 2 size
    // (int32), 3 style bits (four int32 bold, italic, underline, shadow, with four int32 saying
    // which to change), 4 colour (COLORREF). result, when given, receives 1, or 101 when the style
    // table is full. Non-zero when something changed and the status is 1.
    virtual int ApplyAttribute(CDC* dc, int type, const void* value, const void* mask, int* result);

    // Opens the edit buffer; 0 when one is already open (its opener closes it) or it cannot be
    // had.
    int OpenEditBuffer();
    // Writes the buffer back as the stored block and releases it; 0 when the new block cannot be
    // had, which keeps the old text and loses the buffer's changes.
    int CloseEditBuffer();
    TextEditBuffer* GetEditBuffer() { return m_buffer.get(); }

    // Applies the list to the style of every byte; status becomes 101 when the style table is
    // full, else 1. True when anything changed.
    bool ApplyChangeList(CDC* dc, const AttributeChange* changes, std::size_t count, int* status);

    // A copy of the stored block, or null when there is none or it cannot be copied.
    HGLOBAL DuplicateBlock() const;
    HGLOBAL GetTextBlock() const { return m_block; }

    double GetUnitsPerInch() const { return m_unitsPerInch; }
    const TextLayoutSettings& GetLayoutSettings() const { return m_settings; }
    const TextGradient& GetGradient() const { return m_gradient; }
    const CharStyle& GetCurrentStyle() const { return m_currentStyle; }

private:
    void FreeBlock();
    // Compares the style of every byte with the first byte's: 1 when all agree, with the common
    // values in out (size, or colour, or the four style flags, 1 for a flag that differs).
    int GetCommonAttribute(int id, void* out);

    double m_unitsPerInch = 254.0;
    std::int32_t m_reserved = 0;
    TextLayoutSettings m_settings;
    TextGradient m_gradient;
    HGLOBAL m_block = nullptr;
    std::unique_ptr<TextEditBuffer> m_buffer;
    CharStyle m_currentStyle;
    std::int32_t m_dragFlags = 0;
    std::int32_t m_savedHandle = -1;
};
