/*
 * Loads media records, each a numeric key with a list of integers, from a text source or from the
 * compiled binary file beside it. LoadFromFolder leads to LoadCompiled, which prefers the compiled
 * file and turns to Compile when that file is absent or cannot be read. Compile parses the source
 * into memory and writes a new compiled file, and Find searches the records in memory.
 * WriteCompiled and ReadCompiled must agree field by field, since the file is a plain sequence of
 * archive values.
 */
#include "print/MediaDataList.h"

#include "engine/LineFields.h"
#include "engine/TextBuffFile.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/CFileException.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "print/IdVersion.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr int kSourceBatch = 2000;
constexpr int kArchiveBuffer = 4096;
constexpr WORD kSourceVersion = 256;
// The compiled file counts its records in 16 bits.
constexpr size_t kMaxRecords = 0xFFFF;

const char* const kBanner[] = {
    ";=============================================;",
    ";             Media情報定義ファイル           ;",
    ";              VESKA SYSTEMS Inc.             ;",
    ";=============================================;",
};

// The tail must be three capital letters, because just the last three characters of the text are
// raised and compared.
bool EndsWithNoCase(const CString& text, const char* tail) {
    CString upper = text.Right(3);
    upper.MakeUpper();
    return text.GetLength() >= 3 && upper == tail;
}

} // namespace

BOOL MediaDataList::LoadFromFolder(LPCSTR folder) {
    Clear();
    CString path = folder;
    if (path.IsEmpty() || path.GetAt(path.GetLength() - 1) != '/') {
        path += "/";
    }
    return LoadCompiled(path + "MEDIADATA.DAI");
}

BOOL MediaDataList::LoadCompiled(LPCSTR sourcePath) {
    // The extension is compared without case; the path keeps its case, as file names on this
    // system are case-sensitive.
    const CString source = sourcePath;
    if (!EndsWithNoCase(source, "DAI")) {
        return FALSE;
    }
    const CString compiled = source.Left(source.GetLength() - 3) + "DAT";
    // Emptied at each load, so it names a file only when that load found a compiled file it could
    // not read.
    m_damagedFile.Empty();
    std::error_code ignored;
    if (!std::filesystem::exists(PathToNative(compiled), ignored)) {
        return Compile(source);
    }
    BOOL read = FALSE;
    // A truncated archive reports its end by throwing, so an exception counts as a failed read
    // just like FALSE.
    try {
        read = ReadCompiled(compiled);
    } catch (const CException&) {
        read = FALSE;
    }
    if (read) {
        return TRUE;
    }
    // What was read of a damaged file is dropped; the source gives the records again and a
    // sound compiled file replaces the damaged one.
    Clear();
    m_damagedFile = compiled;
    return Compile(source);
}

BOOL MediaDataList::Compile(LPCSTR sourcePath) {
    CTextBuffFile file(kSourceBatch);
    if (!file.ReadWholeFile(sourcePath)) {
        return FALSE;
    }

    WORD version = 0;
    bool inData = false;
    CStringList fields;
    for (POSITION pos = file.m_lines.GetHeadPosition(); pos;) {
        CString line = file.m_lines.GetNext(pos);
        line.Trim();
        if (line.IsEmpty() || line.GetAt(0) == ';') {
            continue;
        }
        if (!inData) {
            // Everything before the ID line is skipped, so records are taken only once a version
            // has been accepted.
            if (line.Left(2) == "ID" && ParseIdVersion(line, version)) {
                if (version != kSourceVersion) {
                    return FALSE;
                }
                inData = true;
            }
            continue;
        }
        CString head = line.Left(3);
        head.MakeUpper();
        // Any data line starting with these letters, in either case, ends the parse, even if it
        // holds an equals sign.
        if (head == "END") {
            break;
        }
        const int eq = line.Find('=');
        // Without an equals sign the whole line is both key and value: "12" gives key 12 with the
        // single value 12.
        CString key = eq < 0 ? line : line.Left(eq);
        CString value = eq < 0 ? line : line.Mid(eq + 1);
        key.Trim();
        value.Trim();
        // Lines beyond 65535 records are skipped, which keeps the 16-bit count in WriteCompiled
        // exact.
        if (key.IsEmpty() || value.IsEmpty() || m_records.size() >= kMaxRecords) {
            continue;
        }
        auto record = std::make_unique<MediaRecord>();
        // The key is read from at most three characters, so "1234" is stored as 123.
        record->key = static_cast<DWORD>(crt::atoi(key.Left(3)));
        SplitFieldsLine(fields, value, ",");
        for (POSITION f = fields.GetHeadPosition(); f;) {
            record->values.AddTail(crt::atoi(fields.GetNext(f)));
        }
        m_records.push_back(std::move(record));
    }

    const CString target = CString(sourcePath).Left(CString(sourcePath).GetLength() - 3) + "DAT";
    // The data goes to a temporary name and is renamed only after both closes, so a failed write
    // does not leave a half-written file under the target name.
    const CString partial = target + ".new";
    try {
        CFile out;
        if (!out.Open(partial, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive |
                                   CFile::typeBinary)) {
            return FALSE;
        }
        CArchive ar(&out, CArchive::store, kArchiveBuffer);
        // Version 0 is stored for a source without an ID line.
        WriteCompiled(ar, inData ? version : 0);
        ar.Close();
        out.Close();
        CFile::Rename(partial, target);
    } catch (const CFileException&) {
        std::error_code ignored;
        std::filesystem::remove(PathToNative(partial), ignored);
        return FALSE;
    }
    return TRUE;
}

void MediaDataList::WriteCompiled(CArchive& ar, WORD version) const {
    for (const char* line : kBanner) {
        ar << SJ(line);
    }
    ar << version << static_cast<WORD>(m_records.size());
    for (const auto& record : m_records) {
        ar << static_cast<UINT>(record->key);
        ar.WriteCount(static_cast<DWORD_PTR>(record->values.GetCount()));
        for (POSITION pos = record->values.GetHeadPosition(); pos;) {
            ar << record->values.GetNext(pos);
        }
    }
}

BOOL MediaDataList::ReadCompiled(LPCSTR path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        return FALSE;
    }
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    for (const char* line : kBanner) {
        CString stored;
        ar >> stored;
        // The banner serves as the file's signature: a mismatch gives up before the version and
        // count are read.
        if (stored != SJ(line)) {
            ar.Abort();
            file.Close();
            return FALSE;
        }
    }
    WORD version = 0;
    WORD count = 0;
    ar >> version >> count;
    for (WORD i = 0; i < count; ++i) {
        auto record = std::make_unique<MediaRecord>();
        UINT key = 0;
        ar >> key;
        record->key = key;
        // Values are added one by one as they are read: the count alone allocates nothing.
        for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
            int value = 0;
            ar >> value;
            record->values.AddTail(value);
        }
        // A record joins the list only when complete; if reading throws, LoadCompiled clears the
        // earlier ones.
        m_records.push_back(std::move(record));
    }
    return TRUE;
}

// Searches in stored order, so the first of two records with the same key wins. The list still
// belongs to the record, and the pointer is valid only while that record exists.
const CList<int, int>* MediaDataList::Find(DWORD key) const {
    for (const auto& record : m_records) {
        if (record->key == key) {
            return &record->values;
        }
    }
    return nullptr;
}
