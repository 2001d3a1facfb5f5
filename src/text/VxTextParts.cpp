/*
 * Stores a part's text as one global memory block, saves and loads it through an archive, and
 * reads or changes character attributes in a temporary edit buffer. An operation calls
 * OpenEditBuffer, works on m_buffer, and calls CloseEditBuffer if its own call did the opening, so
 * nested operations share the outermost buffer. While a buffer is open it holds the current text
 * and m_block the text as last stored. Text bytes refer to a shared style table by index, so
 * attribute changes add table entries and redirect indexes. Closed buffers go to a per-thread
 * spare that the next opening takes over.
 */
#include "text/VxTextParts.h"

#include "engine/FontList.h"
#include "engine/GlobalBlockCopy.h"
#include "engine/PartParams.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CStringList.h"
#include "platform/base/CodePage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

// Registers the class so that an archive can create a part by class name while loading; the object
// then starts from the default constructor and Serialize fills it.
IMPLEMENT_SERIAL(CVxTextParts, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

// World units finer than a micrometre are no design's; beyond them sizes overflow the fonts.
constexpr double kMaxUnitsPerInch = 25400.0;

// The buffer of the text closed last, kept for the next one opened: every paint opens each text
// part's 200 KB buffer twice (for its bounds, then to draw it), and one allocated afresh is
// zeroed twice.
struct SpareBuffer {
    std::unique_ptr<TextEditBuffer> buffer;
    // Nothing changed it since it was emptied or read: emptying it clears only its counted
    // entries, not all 200 KB, which drawing a sheet of text parts would otherwise pay per part.
    bool unchanged = false;
};
// One spare per thread needs no locking. Its memory stays allocated until a later opening takes it
// or the thread ends.
thread_local SpareBuffer spare;

// An empty buffer: the spare one, emptied, or a new one; null when memory is out.
std::unique_ptr<TextEditBuffer> TakeEmptyBuffer() {
    if (!spare.buffer) {
        return std::unique_ptr<TextEditBuffer>(new (std::nothrow) TextEditBuffer{});
    }
    // Moving the pointer out leaves the spare empty, so a second part opened meanwhile gets a new
    // buffer instead of sharing this one.
    std::unique_ptr<TextEditBuffer> buffer = std::move(spare.buffer);
    if (spare.unchanged) {
        buffer->EmptyUnchanged();
    } else {
        buffer->Empty();
    }
    return buffer;
}

// Replaces any spare already held, which is deleted, so at most one is kept per thread. Pass
// unchanged as true only if the buffer was not edited, since that flag selects the shorter way of
// emptying it.
void KeepSpareBuffer(std::unique_ptr<TextEditBuffer> buffer, bool unchanged) {
    spare.buffer = std::move(buffer);
    spare.unchanged = unchanged;
}

void ReadRecord(CArchive& ar, void* out, UINT size) {
    // A short read means the archive ended inside a record, so it throws instead of letting the
    // caller go on with a partly filled one.
    if (ar.Read(out, size) < size) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
}

// Reads and drops count bytes, for a block that cannot be kept.
void SkipBytes(CArchive& ar, std::size_t count) {
    BYTE chunk[4096];
    while (count > 0) {
        // Takes at most one chunk per pass: 10000 bytes are dropped as 4096, 4096 and 1808.
        const UINT n = static_cast<UINT>(std::min(count, sizeof chunk));
        ReadRecord(ar, chunk, n);
        count -= n;
    }
}

} // namespace

CVxTextParts::CVxTextParts() = default;

// The copy gets its own duplicate of the stored block, since each part frees its block in the
// destructor. An open buffer, the editor and the drag state are not copied, so edits not yet
// written back are missing from the copy. If the block cannot be duplicated the copy has no text.
CVxTextParts::CVxTextParts(const CVxTextParts& other)
    : CVxRectParts(other), m_unitsPerInch(other.m_unitsPerInch), m_reserved(other.m_reserved),
      m_settings(other.m_settings), m_gradient(other.m_gradient), m_block(other.DuplicateBlock()),
      m_currentStyle(other.m_currentStyle) {}

// The editor's window is destroyed here, before any member goes; the editor object itself is
// deleted with the members afterwards. A buffer still open is dropped without being stored.
CVxTextParts::~CVxTextParts() {
    if (m_editor != nullptr) {
        m_editor->DestroyWindow();
    }
    FreeBlock();
}

CVxParts* CVxTextParts::Clone() const {
    return new CVxTextParts(*this);
}

void CVxTextParts::FreeBlock() {
    // GlobalFree returns null on success and accepts null, so this also clears m_block and may be
    // called when there is no block.
    m_block = GlobalFree(m_block);
}

HGLOBAL CVxTextParts::DuplicateBlock() const {
    return m_block == nullptr ? nullptr : DuplicateGlobalBlock(m_block);
}

bool CVxTextParts::IsEmpty() {
    // An open buffer decides, because the stored block does not show edits made since the opening.
    if (m_buffer) {
        return m_buffer->byteCount == 0;
    }
    return m_block == nullptr;
}

// The order is the reserved value, the units per inch, the two records as raw memory, then the
// text block led by its three counts. Because the records are written as they lie in memory,
// changing the layout of either struct changes the file format. Storing takes the text from
// m_block, so edits in an open buffer are not included.
void CVxTextParts::Serialize(CArchive& ar) {
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_reserved) << m_unitsPerInch;
        ar.Write(&m_settings, sizeof m_settings);
        ar.Write(&m_gradient, sizeof m_gradient);
        const void* block = GlobalLock(m_block);
        if (block == nullptr) {
            // Three zero counts stand for no text; loading returns on them without allocating a
            // block.
            ar << WORD{0} << WORD{0} << WORD{0};
            return;
        }
        // The block begins with its own three counts, so writing it whole gives the loader the
        // same header as the empty case above.
        ar.Write(block, static_cast<UINT>(GlobalSize(m_block)));
        GlobalUnlock(m_block);
        return;
    }
    // The old text is dropped before anything is read, so an exception further down leaves the
    // part without text rather than with the previous text under new settings.
    m_buffer.reset();
    FreeBlock();
    m_currentStyle = CharStyle{};
    int reserved = 0;
    ar >> reserved >> m_unitsPerInch;
    m_reserved = reserved;
    // Every size in world units is scaled by it.
    if (!(m_unitsPerInch > 0.0 && m_unitsPerInch <= kMaxUnitsPerInch)) {
        // The negated test also catches NaN, which fails both comparisons. The default is put back
        // before throwing so that the object does not keep an unusable scale.
        m_unitsPerInch = 254.0;
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    ReadRecord(ar, &m_settings, sizeof m_settings);
    ReadRecord(ar, &m_gradient, sizeof m_gradient);
    WORD n = 0;
    WORD s = 0;
    WORD l = 0;
    ar >> n >> s >> l;
    // The counts are checked before anything is allocated: a block the edit buffer cannot hold
    // would be overrun by the first operation that opens it.
    if (n > TextEditBuffer::kMaxBytes || s > TextEditBuffer::kMaxStyles ||
        l > TextEditBuffer::kMaxLines) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    if (n == 0 && s == 0 && l == 0) {
        return;
    }
    // The size follows from the counts and includes the 6 header bytes already read from the
    // archive, which is why the reads below ask for size - 6.
    const std::size_t size = TextEditBuffer::BlockSize(n, s, l);
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    if (bytes == nullptr) {
        GlobalFree(block);
        // Without memory the part loads as empty, but its bytes must still be consumed or the next
        // object in the archive would be read from the middle of this text.
        SkipBytes(ar, size - 6);
        return;
    }
    // Rebuilds the header consumed above, low byte first: a count of 300 is stored as 0x2C, 0x01.
    bytes[0] = static_cast<BYTE>(n & 0xFF);
    bytes[1] = static_cast<BYTE>(n >> 8);
    bytes[2] = static_cast<BYTE>(s & 0xFF);
    bytes[3] = static_cast<BYTE>(s >> 8);
    bytes[4] = static_cast<BYTE>(l & 0xFF);
    bytes[5] = static_cast<BYTE>(l >> 8);
    // The block is not yet owned by m_block, so it has to be released here before the exception
    // goes on.
    try {
        ReadRecord(ar, bytes + 6, static_cast<UINT>(size - 6));
    } catch (...) {
        GlobalUnlock(block);
        GlobalFree(block);
        throw;
    }
    // Counts within range do not prove the contents consistent, so the whole block is checked
    // before it becomes the part's text.
    if (!TextEditBuffer::IsValidBlock(bytes, size)) {
        GlobalUnlock(block);
        GlobalFree(block);
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    if (s > 0) {
        // The first style record follows the header and two arrays of n bytes, the text and its
        // style indexes: with n = 4 it starts at offset 6 + 8 = 14. It becomes the current style.
        std::memcpy(&m_currentStyle, bytes + 6 + 2 * std::size_t{n}, sizeof m_currentStyle);
    }
    GlobalUnlock(block);
    m_block = block;
}

// Returns 1 only to the call that opened the buffer. Since 0 covers both an already open buffer
// and a failure, callers keep the result to decide about closing and test m_buffer to see whether
// they can work. A part without a block gets an empty buffer.
int CVxTextParts::OpenEditBuffer() {
    if (m_buffer) {
        return 0;
    }
    std::unique_ptr<TextEditBuffer> buffer = TakeEmptyBuffer();
    if (!buffer) {
        return 0;
    }
    if (m_block != nullptr) {
        const auto* bytes = static_cast<const BYTE*>(GlobalLock(m_block));
        const bool read = bytes != nullptr && buffer->ReadIntoEmpty(bytes, GlobalSize(m_block));
        if (bytes != nullptr) {
            GlobalUnlock(m_block);
        }
        if (!read) {
            // m_buffer stays null and the stored block is untouched; the buffer goes back to the
            // spare.
            KeepSpareBuffer(std::move(buffer), true);
            return 0;
        }
    }
    m_buffer = std::move(buffer);
    return 1;
}

// Saves allocating and writing a new block. Edits made in the buffer would be lost, and marking it
// unchanged would then be untrue for the next user of the spare.
void CVxTextParts::ReleaseUnchangedBuffer() {
    KeepSpareBuffer(std::move(m_buffer), true);
}

int CVxTextParts::CloseEditBuffer() {
    if (!m_buffer) {
        return 1;
    }
    // The buffer leaves the part before storing, so the part is closed even when StoreBlock fails.
    std::unique_ptr<TextEditBuffer> buffer = std::move(m_buffer);
    const int stored = StoreBlock(*buffer);
    KeepSpareBuffer(std::move(buffer), false);
    return stored;
}

int CVxTextParts::StoreBlock(const TextEditBuffer& buffer) {
    // An empty text is kept as no block at all, which is what IsEmpty tests; its style table is
    // not stored.
    if (buffer.byteCount == 0) {
        FreeBlock();
        return 1;
    }
    HGLOBAL block = GlobalAlloc(GHND, buffer.StoredSize());
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    if (bytes == nullptr) {
        GlobalFree(block);
        return 0;
    }
    buffer.WriteBlock(bytes);
    GlobalUnlock(block);
    // The old block is freed only after the new one is filled, so running out of memory leaves the
    // former text in place.
    FreeBlock();
    m_block = block;
    return 1;
}

bool CVxTextParts::ReadStoredStyles(std::vector<CharStyle>& styles) const {
    // GlobalLock gives null for a null handle, so a part without text takes the same exit as a
    // failed lock.
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(m_block));
    if (bytes == nullptr) {
        return false;
    }
    const bool read = TextEditBuffer::ReadStyles(bytes, GlobalSize(m_block), styles);
    GlobalUnlock(m_block);
    return read;
}

bool CVxTextParts::ApplyChangeList(CDC* dc, const AttributeChange* changes, std::size_t count,
                                   int* status) {
    if (status != nullptr) {
        *status = 1;
    }
    // With a buffer already open the changes stay in it for its opener to store; otherwise they
    // are written back at the end.
    const bool opened = OpenEditBuffer() != 0;
    TextEditBuffer* buffer = m_buffer.get();
    if (buffer == nullptr) {
        return false;
    }
    // Taken before the first edit, so that it holds the state to go back to. Without a dc there is
    // no snapshot and no new layout.
    LayoutSnapshot snapshot;
    const bool saved = dc != nullptr && SaveLayout(snapshot);
    bool changed = false;
    bool measure = false;
    for (std::size_t i = 0; i < buffer->byteCount; ++i) {
        // Works on a copy, because other bytes may share this table entry and have yet to be
        // visited. FindOrAddStyle then gives the index of the changed style.
        CharStyle style = buffer->styles[buffer->styleIndex[i]];
        changed |= ApplyChangesToStyle(style, changes, count, &measure);
        const int index = buffer->FindOrAddStyle(style);
        if (index < 0) {
            if (status != nullptr) {
                *status = 101;
            }
            // Characters before this one keep their new style; the loop does not undo them when
            // the table is full.
            break;
        }
        buffer->styleIndex[i] = static_cast<BYTE>(index);
        // Both bytes of a double-byte character get the same style, and the second is stepped over
        // because it can look like a lead byte itself, as in 0x83 0x81. The bound covers a lead
        // byte at the very end of the text.
        if (cp932::IsLeadByte(buffer->text[i]) && i + 1 < buffer->byteCount) {
            buffer->styleIndex[++i] = static_cast<BYTE>(index);
        }
    }
    buffer->CompactStyles();
    // A change that would need more lines than the table holds is refused rather than cutting
    // the text.
    if (measure && saved && AfterStyleChange(dc) == 0) {
        // A refused layout leaves status at 1, so the caller learns of it from the false return
        // alone.
        RestoreLayout(snapshot);
        changed = false;
    }
    if (opened) {
        CloseEditBuffer();
    }
    return changed;
}

int CVxTextParts::ApplyAttribute(CDC* dc, int type, const void* value, const void* mask,
                                 int* result) {
    if (value == nullptr) {
        return 0;
    }
    if (type == 5 || type == 6) {
        TextLayoutSettings settings = m_settings;
        const std::int32_t v = *static_cast<const std::int32_t*>(value);
        if (type == 5) {
            settings.alignment = v;
        } else {
            // The incoming value is a vertical flag, opposite to the stored one: 0 becomes
            // direction 1, horizontal, and any other value becomes 0.
            settings.direction = v == 0 ? 1 : 0;
        }
        return SetLayoutSettings(dc, settings);
    }
    std::vector<AttributeChange> changes;
    // Declared outside the switch because the change list keeps its address until ApplyChangeList
    // has run.
    WORD size = 0;
    switch (type) {
    case 1:
        changes.push_back({kChangeFace, value});
        break;
    case 2:
        // Limits the value to what a WORD holds instead of letting it wrap: -5 becomes 0 and 70000
        // becomes 65535.
        size = static_cast<WORD>(std::clamp(*static_cast<const std::int32_t*>(value), 0, 0xFFFF));
        changes.push_back({kChangeSize, &size});
        break;
    case 3: {
        if (mask == nullptr) {
            return 0;
        }
        static constexpr int ids[4] = {kChangeBold, kChangeItalic, kChangeUnderline,
                                       kChangeShadowOn};
        const auto* values = static_cast<const std::int32_t*>(value);
        const auto* masks = static_cast<const std::int32_t*>(mask);
        for (int i = 0; i < 4; ++i) {
            // Only masked flags are queued. With masks 1, 0, 0, 1 the list changes bold and
            // shadow, and italic and underline keep each character's own setting.
            if (masks[i] != 0) {
                changes.push_back({ids[i], &values[i]});
            }
        }
        if (changes.empty()) {
            if (result != nullptr) {
                *result = 1;
            }
            return 0;
        }
        break;
    }
    case 4:
        changes.push_back({kChangeLetterColour, value});
        break;
    default:
        return 0;
    }
    int status = 1;
    const bool changed = ApplyChangeList(dc, changes.data(), changes.size(), &status);
    if (result != nullptr) {
        *result = status;
    }
    // A full style table gives 0 even if some characters were changed before it filled up.
    return changed && status == 1 ? 1 : 0;
}

// An empty text answers 1 and leaves out untouched, so the caller must set it beforehand. The type
// behind out depends on id: a double for the size, a COLORREF for the colour, otherwise four int32
// flags.
int CVxTextParts::GetCommonAttribute(int id, void* out) {
    const bool opened = OpenEditBuffer() != 0;
    const TextEditBuffer* buffer = m_buffer.get();
    if (buffer == nullptr) {
        return 0;
    }
    int answer = 1;
    if (buffer->byteCount > 0) {
        // The first byte is the reference, and each later byte is compared with it.
        const CharStyle& first = buffer->styles[buffer->styleIndex[0]];
        const auto bits = [](const CharStyle& s) {
            return std::array<std::int32_t, 4>{
                (s.styleBits & kStyleBold) != 0, (s.styleBits & kStyleItalic) != 0,
                (s.styleBits & kStyleUnderline) != 0, s.shadowOn != 0};
        };
        const std::array<std::int32_t, 4> firstBits = bits(first);
        std::array<bool, 4> differ = {};
        bool sizeDiffers = false;
        bool colourDiffers = false;
        for (std::size_t i = 1; i < buffer->byteCount; ++i) {
            const CharStyle& s = buffer->styles[buffer->styleIndex[i]];
            sizeDiffers |= s.size != first.size;
            colourDiffers |= s.letterColour != first.letterColour;
            const std::array<std::int32_t, 4> b = bits(s);
            for (int k = 0; k < 4; ++k) {
                differ[k] = differ[k] || b[k] != firstBits[k];
            }
        }
        if (id == kParamTextSize) {
            answer = sizeDiffers ? 0 : 1;
            if (!sizeDiffers) {
                *static_cast<double*>(out) = first.size;
            }
        } else if (id == kParamTextColour) {
            answer = colourDiffers ? 0 : 1;
            if (!colourDiffers) {
                *static_cast<COLORREF*>(out) = first.letterColour;
            }
        } else {
            auto* flags = static_cast<std::int32_t*>(out);
            for (int k = 0; k < 4; ++k) {
                // A mixed flag is reported as 1, so bold on part of the text reads as bold. This
                // branch leaves the answer at 1, unlike size and colour, which answer 0 and write
                // nothing when mixed.
                flags[k] = differ[k] ? 1 : firstBits[k];
            }
        }
    }
    if (opened) {
        CloseEditBuffer();
    }
    return answer;
}

int CVxTextParts::GetParam(int id, void* value, int /*extra*/) {
    if (value == nullptr) {
        return 0;
    }
    switch (id) {
    case kParamFaceNames: {
        const bool opened = OpenEditBuffer() != 0;
        if (!m_buffer) {
            return 0;
        }
        auto* names = static_cast<CStringList*>(value);
        // Drops a repeated name only next to its twin: table faces A, A, B, A are added as A, B,
        // A. The names are appended to whatever the list already holds.
        const char* previous = nullptr;
        for (std::size_t i = 0; i < m_buffer->styleCount; ++i) {
            const char* face = m_buffer->styles[i].faceName;
            if (previous == nullptr ||
                std::strncmp(previous, face, sizeof(CharStyle::faceName)) != 0) {
                names->AddTail(
                    CString(face, static_cast<int>(strnlen(face, sizeof(CharStyle::faceName)))));
            }
            previous = face;
        }
        if (opened) {
            CloseEditBuffer();
        }
        return 1;
    }
    case kParamTextSize:
    case kParamTextStyle:
    case kParamTextColour:
        return GetCommonAttribute(id, value);
    case kParamAlignment:
        *static_cast<std::int32_t*>(value) = m_settings.alignment;
        return 1;
    case kParamVertical:
        *static_cast<std::int32_t*>(value) = m_settings.direction == 0 ? 1 : 0;
        return 1;
    default:
        return 0;
    }
}

int CVxTextParts::SetParam(int id, const void* value, int /*extra*/) {
    if (id != kParamFaceNames || value == nullptr) {
        return 0;
    }
    const auto& pairs = *static_cast<const FaceSubstitutionList*>(value);
    const bool opened = OpenEditBuffer() != 0;
    if (!m_buffer) {
        return 1;
    }
    // Renaming the table entries changes every character that uses them, without touching the
    // style indexes.
    for (std::size_t i = 0; i < m_buffer->styleCount; ++i) {
        char* face = m_buffer->styles[i].faceName;
        for (const FaceSubstitution& pair : pairs) {
            if (std::strncmp(face, pair.oldName.c_str(), sizeof(CharStyle::faceName)) == 0) {
                // Clearing the whole field and copying at most its size less one keeps the name
                // zero-terminated and leaves no remains of a longer old name.
                std::memset(face, 0, sizeof(CharStyle::faceName));
                std::strncpy(face, pair.newName.c_str(), sizeof(CharStyle::faceName) - 1);
                // The first matching pair wins and the new name is not matched again, so the pairs
                // A to B and B to A swap two faces.
                break;
            }
        }
    }
    if (opened) {
        CloseEditBuffer();
    }
    return 1;
}
