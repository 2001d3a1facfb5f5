/*
 * Keeps a list of outline presets in memory and moves it to and from a small binary archive: a
 * tag, a version, a count, then the presets. Loading tries the user's file first and falls back to
 * the program's; saving goes only to the user's file, through a temporary one. Adding a preset is
 * a complete cycle of load, append, save and clear, whereas removing one changes only the list
 * until Save is called.
 */
#include "dialogs/BorderDataMng.h"

#include "engine/ProgramFolders.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/ui/MessageBox.h"
#include "text/TextBlockArchive.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr const char* kTag = "MVZNBoder";
constexpr std::int32_t kVersion = 1;
constexpr int kArchiveBuffer = 4096;
// The least a preset takes in the file: a one-byte name length, two header values, the ring
// list and the link flag.
constexpr ULONGLONG kLeastPresetBytes = 1 + 4 + 4 + sizeof(TextOutlineList) + 4;
constexpr std::uint16_t kMaxRings = 10;

// One stored integer carries two fields: the low 16 bits are outlineOn and the high 16 bits
// outlineWidthCode. 0x00030001 gives 1 and 3. The order of reads must match WritePreset.
void ReadPreset(CArchive& ar, BorderPreset& preset) {
    std::int32_t head = 0;
    ar >> preset.name >> head >> preset.outlineWidth;
    preset.outlineOn = static_cast<std::int16_t>(head & 0xFFFF);
    preset.outlineWidthCode = static_cast<std::uint16_t>(static_cast<std::uint32_t>(head) >> 16);
    ReadTextBlock(ar, preset.outlines);
    // The ring count indexes the list: a damaged one must not reach past it.
    preset.outlines.layerCount =
        std::clamp<std::uint16_t>(preset.outlines.layerCount, 1, kMaxRings);
    ar >> preset.link;
}

void WritePreset(CArchive& ar, const BorderPreset& preset, int index) {
    // outlineOn is signed, so it is made unsigned before it is widened. A negative value would
    // otherwise fill the upper half with ones and destroy the width code.
    const std::int32_t head =
        static_cast<std::int32_t>(static_cast<std::uint16_t>(preset.outlineOn) |
                                  (static_cast<std::uint32_t>(preset.outlineWidthCode) << 16));
    ar << FormatString("%d", index) << head << preset.outlineWidth;
    WriteTextBlock(ar, preset.outlines);
    ar << preset.link;
}

bool FolderSet(const CString& folder) {
    return !folder.IsEmpty();
}

} // namespace

// An empty path means that the folder is not set; Load skips it and Save gives up.
CString CBorderDataMng::UserFilePath() {
    return FolderSet(GetBorderFolder()) ? PathInFolder(GetBorderFolder(), kFileName) : CString();
}

CString CBorderDataMng::ProgramFilePath() {
    return FolderSet(GetProgramFolder()) ? PathInFolder(GetProgramFolder(), kFileName) : CString();
}

bool CBorderDataMng::Load() {
    RemoveAll();
    for (const CString& path : {UserFilePath(), ProgramFilePath()}) {
        if (path.IsEmpty()) {
            continue;
        }
        try {
            // The return value is not needed, because the number of presets held decides whether
            // the next file is tried.
            ReadFile(path);
        } catch (const CException&) {
            // What was read before the damage is kept.
        }
        if (GetCount() > 0) {
            return true;
        }
    }
    return false;
}

bool CBorderDataMng::ReadFile(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        return false;
    }
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, kArchiveBuffer);
    CString tag;
    std::int32_t version = 0;
    ar >> tag >> version;
    if (tag != kTag || version != kVersion) {
        return false;
    }
    std::int32_t count = 0;
    ar >> count;
    // No more presets than the file has room for are made; a larger count is damage.
    const ULONGLONG room = file.GetLength() / kLeastPresetBytes;
    // If the file has room for 3 presets and claims 500, three are read and then the exception
    // below is thrown. A negative count reads nothing and gives false.
    const bool cut = count > 0 && static_cast<ULONGLONG>(count) > room;
    const std::int32_t readable = cut ? static_cast<std::int32_t>(room) : count;
    int read = 0;
    for (std::int32_t i = 0; i < readable; ++i) {
        auto preset = std::make_unique<BorderPreset>();
        ReadPreset(ar, *preset);
        // A preset joins the list only after it has been read completely, so an exception leaves
        // no half-filled entry behind.
        m_presets.push_back(std::move(preset));
        ++read;
    }
    if (cut) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    return read > 0;
}

bool CBorderDataMng::Save() const {
    const CString path = UserFilePath();
    if (path.IsEmpty()) {
        return false;
    }
    const CString partial = path + ".new";
    try {
        CFile file;
        if (!file.Open(partial, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive |
                                    CFile::typeBinary)) {
            return false;
        }
        {
            CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete, kArchiveBuffer);
            ar << CString(kTag) << kVersion << static_cast<std::int32_t>(GetCount());
            for (int i = 0; i < GetCount(); ++i) {
                WritePreset(ar, *m_presets[static_cast<size_t>(i)], i);
            }
            // bNoFlushOnDelete keeps the destructor from writing out the buffer, so the archive
            // must be closed explicitly. The file is closed next, since it has to be free before
            // it can be renamed.
            ar.Close();
        }
        file.Close();
        CFile::Rename(partial, path);
        return true;
    } catch (const CException&) {
        std::error_code ignored;
        std::filesystem::remove(PathToNative(partial), ignored);
        return false;
    }
}

int CBorderDataMng::AddPreset(const BorderPreset* preset) {
    if (preset == nullptr) {
        return 1;
    }
    // Reloading replaces whatever the list held. For a user without presets this brings in the
    // program's set, which Save then writes to the user's file along with the new one.
    Load();
    if (GetCount() >= kMaxPresets) {
        AfxMessageBox(SJ("登録数が上限を超えました。\r\nグラデーションデータをいくつか削除してから"
                         "登録してください。"),
                      MB_OK);
        RemoveAll();
        return 0;
    }
    auto copy = std::make_unique<BorderPreset>(*preset);
    copy->name = "newObj";
    m_presets.push_back(std::move(copy));
    Save();
    RemoveAll();
    return 1;
}

// The manager keeps ownership; the pointer is valid until the preset is removed or the list is
// cleared, which Load and AddPreset also do.
BorderPreset* CBorderDataMng::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_presets[static_cast<size_t>(index)].get();
}

int CBorderDataMng::CopyAt(int index, BorderPreset* destination) const {
    const BorderPreset* preset = GetAt(index);
    if (preset == nullptr || destination == nullptr) {
        return 0;
    }
    *destination = *preset;
    return 1;
}

int CBorderDataMng::RemoveAt(int index) {
    if (GetAt(index) == nullptr) {
        return 0;
    }
    m_presets.erase(m_presets.begin() + index);
    return 1;
}
