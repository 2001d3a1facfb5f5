// The installed TrueType faces, one entry per family, as the application, the font-name combo
// box and the document's open and save paths keep them. Its archive form is the table of face
// names a document file carries.
#pragma once

#include "platform/base/CPtrList.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/FontEnumeration.h"

#include <string>
#include <string_view>
#include <unordered_map>

class CArchive;
class CComboBox;
class CDC;

// Owns its entries: complete ENUMLOGFONTA records from enumeration, or records holding only a
// face name when read from an archive. Entries come and go only through its own members, which
// keep the index of the names in step.
class FontList : public CPtrList {
public:
    // A document names far fewer faces; a count beyond this is damage, not a font table.
    static constexpr int kMaxStoredFaces = 0x10000;

    FontList();
    ~FontList() override;

    // Deletes every entry and empties the list.
    void Clear();
    // Clears the list, then keeps every TrueType family the device offers; 1 when at least one
    // face was kept, else 0.
    int Enumerate(CDC& dc);
    // Keeps a TrueType face unless it is the vertical-writing twin ("@" and the face name).
    // The records behind the pointers are an ENUMLOGFONTA and a NEWTEXTMETRICA; list is the
    // FontList. Always 1, so that the enumeration goes on.
    static int EnumProc(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD fontType,
                        LPARAM list);
    // The installed faces as Enumerate lists them, shared by every caller and enumerated again
    // only when the installed fonts changed: text parts look their faces up on every draw.
    static const FontList& Installed(CDC& dc);

    // The first entry whose face name equals name byte for byte (null counts as ""), or null.
    ENUMLOGFONTA* FindByName(LPCSTR name) const;
    // Its zero-based position, -1 when none.
    int FindIndex(LPCSTR name) const;
    ENUMLOGFONTA* GetAt(int position) const;
    // The position in this list of the face at that position of the other list; -1 when the
    // other list has no such entry or this list lacks the face.
    int IndexOfEntryOf(int position, const FontList& other) const;
    // Orders by face name, ignoring case, kana type and width, by taking out the best entry of
    // a scan from the head again and again; equal names put the one nearer the tail first, and
    // an entry with an empty name never stays the best of a scan.
    void SortByName(BOOL ascending);

    // The face-name table: an int32 count, then each face name as an archive string. Loading
    // appends to the entries already present; a name longer than a face name is cut to 31 bytes
    // at a character boundary. A count below 0 or above kMaxStoredFaces raises
    // CArchiveException; a short archive raises it from the read, keeping the entries read.
    void Serialize(CArchive& ar) override;

    // Empties the combo box and fills it with the offered text sizes 8 .. 576; returns 1.
    static int FillSizeCombo(CComboBox& combo);

private:
    // The changes that bypass the index.
    using CPtrList::AddHead;
    using CPtrList::AddTail;
    using CPtrList::InsertAfter;
    using CPtrList::InsertBefore;
    using CPtrList::RemoveAll;
    using CPtrList::RemoveAt;
    using CPtrList::RemoveHead;
    using CPtrList::RemoveTail;
    using CPtrList::SetAt;

    struct Slot {
        int position;
        ENUMLOGFONTA* entry;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    void Add(ENUMLOGFONTA* entry);
    // The slot of the first entry of that name; the index is made on the first look-up after
    // a change, so that filling the list costs no more than before.
    const Slot* Find(LPCSTR name) const;

    mutable std::unordered_map<std::string, Slot, NameHash, std::equal_to<>> m_index;
    mutable bool m_indexed = false;
};
