/*
 * Sorts paths by extension for opening: PathExtension cuts out the text to compare, and the other
 * functions match it against fixed lists or a single extension.
 */
#include "app/OpenKinds.h"

#include <algorithm>
#include <array>

namespace {

// Entries need the dot and upper case, because the result of PathExtension is compared whole.
constexpr std::array kDocumentExtensions = {".ZN5", ".ZN3", ".ZN2", ".MV5",
                                            ".MV3", ".MV2", ".MV1", ".MVT"};
constexpr std::array kPictureExtensions = {".JPG", ".GIF", ".BMP", ".PNG", ".TIF", ".PCD"};

template <typename List>
bool Contains(const List& list, const CString& extension) {
    return std::any_of(list.begin(), list.end(),
                       [&](const char* e) { return extension == CString(e); });
}

} // namespace

CString PathExtension(const CString& path) {
    // "a.zn5" gives ".ZN5", but "a.jpeg" gives "JPEG" without a dot and so counts as other.
    CString extension = path.Right(4);
    extension.MakeUpper();
    return extension;
}

OpenKind ClassifyOpenPath(const CString& path) {
    const CString extension = PathExtension(path);
    if (Contains(kDocumentExtensions, extension)) {
        return OpenKind::document;
    }
    if (Contains(kPictureExtensions, extension)) {
        return OpenKind::picture;
    }
    return OpenKind::other;
}

BOOL IsCurrentFormPath(const CString& path) {
    return PathExtension(path) == CString(".ZN5");
}

BOOL IsTemplatePath(const CString& path) {
    return PathExtension(path) == CString(".MVT");
}
