/*
 * Keeps an owned list of font records together with a hash index from face name to the first entry
 * of that name. Records come from GDI's enumeration callback or from the name table of an archive,
 * and both routes end in Add, which marks the index as stale. Look-ups by name go through Find,
 * which rebuilds a stale index first. Sorting and clearing also invalidate it, so positions hold
 * only until the list next changes, and entry pointers until it is cleared. One shared list of the
 * installed faces is refreshed when the font generation changes.
 */
#include "engine/FontList.h"

#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CString.h"
#include "platform/base/CharacterBoundary.h"
#include "platform/base/CodePage.h"
#include "platform/base/StringCompare.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ComboBox.h"

#include <cstdio>
#include <cstring>

namespace {

ENUMLOGFONTA* Entry(void* p) {
    return static_cast<ENUMLOGFONTA*>(p);
}

const char* FaceName(const ENUMLOGFONTA* e) {
    return e->elfLogFont.lfFaceName;
}

// The face name's length within its field, whatever a damaged record holds.
size_t FaceNameLength(const ENUMLOGFONTA* e) {
    return strnlen(FaceName(e), LF_FACESIZE);
}

// Copies at most LF_FACESIZE - 1 bytes, never leaving half of a double-byte character behind.
void SetFaceName(ENUMLOGFONTA* e, const CString& name) {
    const size_t keep = PrefixAtCharacterBoundary(
        std::string_view(name.c_str(), static_cast<size_t>(name.GetLength())), LF_FACESIZE - 1);
    std::memcpy(e->elfLogFont.lfFaceName, name.c_str(), keep);
    e->elfLogFont.lfFaceName[keep] = '\0';
}

} // namespace

FontList::FontList() : CPtrList(10) {}

FontList::~FontList() {
    // The base list frees its nodes but not the records they point to.
    Clear();
}

void FontList::Clear() {
    POSITION pos = GetHeadPosition();
    while (pos != nullptr) {
        // GetNext moves pos on before the record is deleted; the nodes themselves stay until
        // RemoveAll.
        delete Entry(CPtrList::GetNext(pos));
    }
    RemoveAll();
    m_index.clear();
    m_indexed = false;
}

void FontList::Add(ENUMLOGFONTA* entry) {
    AddTail(entry);
    m_indexed = false;
}

int FontList::Enumerate(CDC& dc) {
    Clear();
    // A null family name makes GDI report one font for each family. The callback runs during this
    // call, so passing this is enough to reach the list.
    EnumFontFamiliesA(dc.GetSafeHdc(), nullptr, &FontList::EnumProc,
                      reinterpret_cast<LPARAM>(this));
    return IsEmpty() ? 0 : 1;
}

int FontList::EnumProc(const LOGFONT* font, const TEXTMETRIC* /*metrics*/, DWORD fontType,
                       LPARAM list) {
    if ((fontType & TRUETYPE_FONTTYPE) == 0 || font->lfFaceName[0] == '@') {
        return 1;
    }
    // The system's record is valid just for the duration of the callback, so it is copied; the
    // list owns the copy.
    auto* entry = new ENUMLOGFONTA(*reinterpret_cast<const ENUMLOGFONTA*>(font));
    reinterpret_cast<FontList*>(list)->Add(entry);
    return 1;
}

// A refresh deletes the old records, so callers should not hold an entry across a later call. The
// dc is used for that refresh alone.
const FontList& FontList::Installed(CDC& dc) {
    static FontList installed;
    static int generation = -1;
    if (InstalledFontsGeneration() != generation) {
        installed.Enumerate(dc);
        generation = InstalledFontsGeneration();
    }
    return installed;
}

const FontList::Slot* FontList::Find(LPCSTR name) const {
    if (!m_indexed) {
        m_index.clear();
        int position = 0;
        for (POSITION pos = GetHeadPosition(); pos != nullptr; ++position) {
            ENUMLOGFONTA* e = Entry(CPtrList::GetNext(pos));
            // try_emplace leaves an existing key alone, so the first of several equal names wins:
            // for A, B, A the slot of A holds position 0. The position still counts every entry.
            m_index.try_emplace(std::string(FaceName(e), FaceNameLength(e)), Slot{position, e});
        }
        m_indexed = true;
    }
    const auto found = m_index.find(std::string_view(name != nullptr ? name : ""));
    return found == m_index.end() ? nullptr : &found->second;
}

ENUMLOGFONTA* FontList::FindByName(LPCSTR name) const {
    const Slot* slot = Find(name);
    return slot == nullptr ? nullptr : slot->entry;
}

int FontList::FindIndex(LPCSTR name) const {
    const Slot* slot = Find(name);
    return slot == nullptr ? -1 : slot->position;
}

ENUMLOGFONTA* FontList::GetAt(int position) const {
    if (position < 0) {
        return nullptr;
    }
    // The base class is named because this class's own FindIndex, which takes a name, hides it.
    const POSITION pos = CPtrList::FindIndex(position);
    return pos == nullptr ? nullptr : Entry(CPtrList::GetAt(pos));
}

int FontList::IndexOfEntryOf(int position, const FontList& other) const {
    const ENUMLOGFONTA* e = other.GetAt(position);
    if (e == nullptr) {
        return -1;
    }
    // The copy gives the name a terminator, which a damaged record's field may lack, before it is
    // searched for.
    const CString face(FaceName(e), static_cast<int>(FaceNameLength(e)));
    return FindIndex(face.c_str());
}

void FontList::SortByName(BOOL ascending) {
    constexpr DWORD kFlags = NORM_IGNORECASE | NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH;
    const int wanted = ascending ? CSTR_LESS_THAN : CSTR_GREATER_THAN;
    CPtrList sorted(10);
    while (!IsEmpty()) {
        POSITION pos = GetHeadPosition();
        POSITION bestPos = pos;
        ENUMLOGFONTA* best = Entry(CPtrList::GetNext(pos));
        while (pos != nullptr) {
            const POSITION here = pos;
            ENUMLOGFONTA* e = Entry(CPtrList::GetNext(pos));
            // The best entry stays only on a strict win, so an equal name or a failed comparison
            // passes the place to the later entry. Ascending, Courier, Arial, arial comes out as
            // arial, Arial, Courier.
            const bool keep = FaceNameLength(best) != 0 &&
                              CompareStringA(LOCALE_SYSTEM_DEFAULT, kFlags, FaceName(best),
                                             static_cast<int>(FaceNameLength(best)), FaceName(e),
                                             static_cast<int>(FaceNameLength(e))) == wanted;
            if (!keep) {
                best = e;
                bestPos = here;
            }
        }
        RemoveAt(bestPos);
        sorted.AddTail(best);
    }
    // Only pointers are copied back; emptying sorted afterwards drops its nodes and leaves the
    // records alive.
    AddTail(&sorted);
    sorted.RemoveAll();
    m_indexed = false;
}

void FontList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int>(GetCount());
        for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
            const ENUMLOGFONTA* e = Entry(CPtrList::GetNext(pos));
            ar << CString(FaceName(e), static_cast<int>(FaceNameLength(e)));
        }
        return;
    }
    int count = 0;
    ar >> count;
    // Checked before the loop so that a damaged count cannot drive it: 65536 is accepted, 65537
    // raises the exception.
    if (count < 0 || count > kMaxStoredFaces) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    for (int n = 0; n < count; ++n) {
        CString name;
        // The read comes before the allocation, so a read that throws leaves no unowned record
        // behind.
        ar >> name;
        // Zeroed, so every field but the face name is 0 in a loaded entry.
        auto* entry = new ENUMLOGFONTA{};
        SetFaceName(entry, name);
        Add(entry);
    }
}

int FontList::FillSizeCombo(CComboBox& combo) {
    static constexpr unsigned kSizes[] = {8,  9,  10, 11, 12, 14, 16,  18,  20,  22,
                                          24, 26, 28, 36, 48, 72, 144, 288, 432, 576};
    combo.ResetContent();
    for (const unsigned size : kSizes) {
        char text[16];
        std::snprintf(text, sizeof text, "%u", size);
        combo.AddString(text);
    }
    return 1;
}
