/*
 * Keeps a list of named text styles in memory and moves it to and from a file. Loading checks the
 * signature and then appends entry after entry; saving writes the whole list to a second file and
 * renames it over the first. The records and their pictures sit on the heap behind the plain
 * pointers of CPtrList, so they are freed here by hand. StoreList and SerializeList must agree on
 * the order and width of the fields, since nothing in the file marks where an entry ends.
 */
#include "text/TextStyleLibrary.h"

#include "engine/ProgramFolders.h"
#include "images/VxImageItem.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "text/TextBlockArchive.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

constexpr int kSignatureBytes = 32;
constexpr std::uint16_t kVersion = 1;
// The least an entry takes in the file: a one-byte name length, the three blocks (the character
// settings in their 20-byte form), the two flags and the tag.
constexpr ULONGLONG kLeastEntryBytes =
    1 + sizeof(TextDecorationBlock) + sizeof(TextDeformationBlock) + 20 + 4 + 4 + 2;

const CString& Signature() {
    static const CString signature = "ゼルナーテキストスタイル"_sj;
    return signature;
}

TextStyleRecord* Entry(void* p) {
    return static_cast<TextStyleRecord*>(p);
}

// A picture that follows in the file when its fill is a picture fill with the field set.
CVxImageItem* ReadPicture(CArchive& ar, TextFillRecord& fill) {
    // In the file imageItem is just a flag that a picture follows. It is cleared before the
    // picture is read and set to 1 after it, so a read that throws leaves no claim to a picture,
    // and the unique_ptr frees the half-read item.
    const bool follows = HasImageFill(fill) && fill.imageItem != 0;
    fill.imageItem = 0;
    if (!follows) {
        return nullptr;
    }
    auto item = std::make_unique<CVxImageItem>();
    item->m_nUseCount = 1;
    item->Serialize(ar);
    fill.imageItem = 1;
    return item.release();
}

} // namespace

TextStyleLibrary::TextStyleLibrary() : CPtrList(10) {}

TextStyleLibrary::~TextStyleLibrary() {
    RemoveAll();
}

void TextStyleLibrary::RemoveAll() {
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the record is deleted; the base call after the loop then
        // frees the list's own nodes.
        TextStyleRecord* entry = Entry(CPtrList::GetNext(pos));
        ReleaseStyleImages(*entry);
        delete entry;
    }
    CPtrList::RemoveAll();
}

void TextStyleLibrary::ReleaseStyleImages(TextStyleRecord& entry) {
    delete entry.letterImage;
    entry.letterImage = nullptr;
    delete entry.shadowImage;
    entry.shadowImage = nullptr;
}

// The pictures start out null whatever the imageItem fields of the copied style hold. StoreList
// goes by the pointers too, so the entry is saved without pictures until a caller sets them.
void TextStyleLibrary::Add(const CString& name, const TextStyle& style) {
    auto* entry = new TextStyleRecord;
    entry->name = name;
    entry->style = style;
    AddTail(entry);
}

TextStyleRecord* TextStyleLibrary::GetEntry(int position) const {
    if (position < 0 || position >= GetCount()) {
        return nullptr;
    }
    return Entry(CPtrList::GetAt(FindIndex(position)));
}

void TextStyleLibrary::Delete(int position) {
    TextStyleRecord* entry = GetEntry(position);
    if (!entry) {
        return;
    }
    RemoveAt(FindIndex(position));
    ReleaseStyleImages(*entry);
    delete entry;
}

CString TextStyleLibrary::GetName(int position) const {
    const TextStyleRecord* entry = GetEntry(position);
    return entry ? entry->name : CString();
}

const TextStyle* TextStyleLibrary::GetStyle(int position) const {
    const TextStyleRecord* entry = GetEntry(position);
    return entry ? &entry->style : nullptr;
}

CString TextStyleLibrary::GetFilePath(int kind) {
    return PathInFolder(kind == kPresets ? GetProgramFolder() : GetSettingsFolder(), kFileName);
}

int TextStyleLibrary::Load(int kind) {
    return LoadFile(GetFilePath(kind));
}

int TextStyleLibrary::Save(int kind) const {
    return SaveFile(GetFilePath(kind));
}

int TextStyleLibrary::LoadFile(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        // A file that cannot be opened counts as an empty library, not as damage.
        return 1;
    }
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        // The extra zero byte ends the string for strcmp even when the 32 bytes read hold no zero.
        std::array<char, kSignatureBytes + 1> signature{};
        if (ar.Read(signature.data(), kSignatureBytes) != kSignatureBytes) {
            return 0;
        }
        std::uint16_t version = 0;
        ar >> version;
        if (std::strcmp(signature.data(), Signature().c_str()) != 0) {
            return 0;
        }
        SerializeList(ar);
        ar.Close();
        return 1;
    } catch (const CException&) {
        return 0;
    }
}

int TextStyleLibrary::SaveFile(const CString& path) const {
    // No settings folder: the styles have nowhere to go.
    if (path.IsEmpty()) {
        return 0;
    }
    const CString partial = path + ".new";
    try {
        CFile file;
        if (!file.Open(partial, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive |
                                    CFile::typeBinary)) {
            return 0;
        }
        {
            // With bNoFlushOnDelete the destructor writes nothing while an exception unwinds, so
            // the explicit Close below is what puts the buffered rest into the file.
            CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
            std::array<char, kSignatureBytes> signature{};
            // The signature must fit in kSignatureBytes; what it leaves of the field stays zero.
            std::memcpy(signature.data(), Signature().c_str(),
                        static_cast<size_t>(Signature().GetLength()));
            ar.Write(signature.data(), kSignatureBytes);
            ar << kVersion;
            StoreList(ar);
            ar.Close();
        }
        file.Close();
        CFile::Rename(partial, path);
        return 1;
    } catch (const CException&) {
        // The CFile of the try block is already destroyed here, so the partial file is closed and
        // can be removed.
        std::error_code ignored;
        std::filesystem::remove(PathToNative(partial), ignored);
        return 0;
    }
}

void TextStyleLibrary::StoreList(CArchive& ar) const {
    ar << static_cast<std::int32_t>(GetCount());
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const TextStyleRecord& entry = *Entry(CPtrList::GetNext(pos));
        // Works on a copy, so the flags can be set without touching the entry. A flag is 1 just
        // when the fill takes a picture and the entry has one, which is the condition ReadPicture
        // tests before it reads.
        TextDecorationBlock decoration = entry.style.decoration;
        decoration.letterFill.imageItem =
            HasImageFill(decoration.letterFill) && entry.letterImage ? 1 : 0;
        decoration.shadowFill.imageItem =
            HasImageFill(decoration.shadowFill) && entry.shadowImage ? 1 : 0;
        ar << entry.name;
        WriteTextBlock(ar, decoration);
        WriteTextBlock(ar, entry.style.deformation);
        // The 20-byte form: the alignment across the lines is not kept.
        TextCharacterBlock character = entry.style.character;
        ar << character.direction << character.alignment << character.columnSpacing
           << character.lineSpacing << character.adjust << character.fullWidth
           << character.minusException << character.kanjiNumerals;
        if (decoration.letterFill.imageItem != 0) {
            entry.letterImage->Serialize(ar);
        }
        if (decoration.shadowFill.imageItem != 0) {
            entry.shadowImage->Serialize(ar);
        }
        ar << entry.style.actualSize << entry.style.autoArch << entry.tag;
    }
}

void TextStyleLibrary::SerializeList(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreList(ar);
        return;
    }
    std::int32_t count = 0;
    ar >> count;
    // No more entries than the file could hold: those it can are read, then a larger count is
    // damage.
    const CFile* file = ar.GetFile();
    // With room for 3 entries a count of 1000 is cut to 3; those are read and appended, and the
    // exception comes last. An archive without a file has room for none. A negative count is not
    // cut: the loop does not run and the list stays as it was.
    const ULONGLONG room = file ? file->GetLength() / kLeastEntryBytes : 0;
    const bool cut = count > 0 && static_cast<ULONGLONG>(count) > room;
    if (cut) {
        count = static_cast<std::int32_t>(room);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<TextStyleRecord>();
        ar >> entry->name;
        ReadTextBlock(ar, entry->style.decoration);
        ReadTextBlock(ar, entry->style.deformation);
        ReadCharacterBlock(ar, entry->style.character, false);
        try {
            entry->letterImage = ReadPicture(ar, entry->style.decoration.letterFill);
            entry->shadowImage = ReadPicture(ar, entry->style.decoration.shadowFill);
            ar >> entry->style.actualSize >> entry->style.autoArch >> entry->tag;
        } catch (...) {
            // The record does not free its pictures itself, so a failure after the letter picture
            // was read would leak it without this.
            ReleaseStyleImages(*entry);
            throw;
        }
        AddTail(entry.release());
    }
    if (cut) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
}
