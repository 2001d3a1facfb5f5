// Named decorated-text styles: the presets shipped in the program folder and the user's own
// in the settings folder, each a list in memory and a file "ZelnarTextStyle.dat".
#pragma once

#include "engine/TextAttributeBlocks.h"
#include "platform/base/CPtrList.h"
#include "platform/base/CString.h"

#include <cstdint>

class CArchive;
class CVxImageItem;

// What a style sets: the decoration, deformation and character settings of a text, and two
// check boxes of the text settings sheet.
struct TextStyle {
    TextDecorationBlock decoration;
    TextDeformationBlock deformation;
    TextCharacterBlock character;
    std::int32_t actualSize = 0; // preview at actual size
    std::int32_t autoArch = 0;
};
static_assert(sizeof(TextStyle) == 736);

struct TextStyleRecord {
    CString name;
    TextStyle style;
    // The pictures of picture fills, owned by the entry; null for none.
    CVxImageItem* letterImage = nullptr;
    CVxImageItem* shadowImage = nullptr;
    std::uint16_t tag = 0;
};

class TextStyleLibrary : public CPtrList {
public:
    // Where the library's file lives: the shipped presets, or the user's own styles.
    enum Kind : int { kUserStyles = 0, kPresets = 1 };
    static constexpr char kFileName[] = "ZelnarTextStyle.dat";

    TextStyleLibrary();
    ~TextStyleLibrary() override;
    TextStyleLibrary(const TextStyleLibrary&) = delete;
    TextStyleLibrary& operator=(const TextStyleLibrary&) = delete;

    void RemoveAll();
    static void ReleaseStyleImages(TextStyleRecord& entry);
    // Appends a copy with tag 0.
    void Add(const CString& name, const TextStyle& style);
    // Nothing when no entry is there.
    void Delete(int position);
    CString GetName(int position) const;
    // Null when no entry is there.
    const TextStyle* GetStyle(int position) const;
    TextStyleRecord* GetEntry(int position) const;

    static CString GetFilePath(int kind);
    // Appends the file's entries. 1 when the file is missing or read whole; 0 for another
    // signature or damage, the entries read before the damage kept.
    int Load(int kind);
    int LoadFile(const CString& path);
    // Replaces the file with the whole list, through a new file renamed over the old one, so a
    // failed save leaves the old file as it was. 1 on success.
    int Save(int kind) const;
    int SaveFile(const CString& path) const;
    // The entry count and the entries. Loading reads no more entries than the file can hold and
    // raises CArchiveException after them when the count asks for more.
    void SerializeList(CArchive& ar);
    void StoreList(CArchive& ar) const;
};
