// The outline presets of the text settings: the file "Border.dat" in the user's border folder,
// and the one beside the program as the first set while the user has none of their own.
#pragma once

#include "controls/BorderPreset.h"
#include "platform/base/CObject.h"

#include <memory>
#include <vector>

class CBorderDataMng : public CObject {
public:
    static constexpr int kMaxPresets = 100;
    static constexpr const char* kFileName = "Border.dat";

    // Drops what is held, then reads the user's file and, when that gives no preset, the
    // program's. A file damaged partway keeps the presets read before the damage. True when
    // presets were read.
    bool Load();
    // Appends the presets of the file at path; false when it does not open, is not a preset
    // file of version 1, or holds none. A file that ends early or is damaged throws the
    // archive or file exception; the presets read before it stay.
    bool ReadFile(const CString& path);
    // Writes every preset, named by its index, into the user's file: a new file is renamed
    // over the old one when it is complete. False (the old file untouched) when it cannot be
    // written.
    bool Save() const;
    // Puts a copy of preset into the user's file as "newObj", unless the file holds the most
    // presets it may already (then a message and 0). 1 for no preset at all.
    int AddPreset(const BorderPreset* preset);

    int GetCount() const { return static_cast<int>(m_presets.size()); }
    // Null past the end.
    BorderPreset* GetAt(int index) const;
    // 0 past the end.
    int CopyAt(int index, BorderPreset* destination) const;
    int RemoveAt(int index);
    void RemoveAll() { m_presets.clear(); }

    static CString UserFilePath();
    static CString ProgramFilePath();

private:
    std::vector<std::unique_ptr<BorderPreset>> m_presets;
};
