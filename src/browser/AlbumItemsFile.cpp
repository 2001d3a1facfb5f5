/*
 * Loads and saves lists of album items through an archive. Reading is all or nothing: a bad count,
 * a repeated object or an archive exception gives an empty list. Writing goes to a neighbouring
 * ".new" file that is renamed over the target once it is closed.
 */
#include "browser/AlbumItemsFile.h"

#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/FilePath.h"
#include "platform/ui/WaitCursor.h"

#include <filesystem>
#include <set>

namespace {

// The fewest bytes an item takes in the file: a class reference, three empty strings and six
// numbers.
constexpr ULONGLONG kMinItemBytes = 2 + 3 + 6 * 4;

} // namespace

AlbumItems ReadAlbumItems(const CString& path, CRuntimeClass* kind, size_t maxKept) {
    AlbumItems items;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        return items;
    }
    const ULONGLONG length = file.GetLength();
    if (length == 0) {
        return items;
    }
    CWaitCursor wait;
    std::set<const CObject*> seen;
    try {
        CArchive ar(&file, CArchive::load);
        const DWORD_PTR count = ar.ReadCount();
        // Stops a damaged count before the loop: a file of 1000 bytes can hold at most 34 items of
        // 29 bytes.
        if (count > length / kMinItemBytes) {
            return {};
        }
        for (DWORD_PTR i = 0; i < count; ++i) {
            CObject* object = ar.ReadObject(kind);
            if (!object) {
                continue;
            }
            // A second reference to an item read before is not a second favourite.
            if (!seen.insert(object).second) {
                return {};
            }
            std::unique_ptr<CAlbumObj> item(static_cast<CAlbumObj*>(object));
            if (items.size() < maxKept) {
                items.push_back(std::move(item));
            } else {
                // The surplus item dies at the end of this pass. Its address may be reused by a
                // later item, which would then look like a repeat, and the archive must not hand
                // out the dead object for a back-reference.
                seen.erase(object);
                ar.ForgetObject(object);
            }
        }
    } catch (const CException&) {
        return {};
    }
    return items;
}

bool WriteAlbumItems(const CString& path, const AlbumItems& items) {
    const CString partial = path + ".new";
    CWaitCursor wait;
    try {
        CFile file;
        if (!file.Open(partial, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive |
                                    CFile::typeBinary)) {
            return false;
        }
        {
            CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
            ar.WriteCount(items.size());
            for (const auto& item : items) {
                ar.WriteObject(item.get());
            }
            // With bNoFlushOnDelete the destructor writes nothing, so this call is what flushes
            // the buffer, and its failure reaches the catch below.
            ar.Close();
        }
        // The file is open for exclusive use and has to be closed before it can be renamed.
        file.Close();
        CFile::Rename(partial, path);
        return true;
    } catch (const CException&) {
        std::error_code ignored;
        std::filesystem::remove(PathToNative(partial), ignored);
        return false;
    }
}
