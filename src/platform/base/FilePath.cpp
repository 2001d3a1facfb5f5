/*
 * Converts paths between code page 932 and UTF-8, and does its path arithmetic on the UTF-8 form.
 */
#include "platform/base/FilePath.h"

#include "platform/base/CodePage.h"

#include <filesystem>
#include <system_error>

std::string PathToNative(const CString& path) {
    return cp932::ToUtf8(path.view());
}

CString PathFromNative(const std::string& native) {
    return CString(cp932::FromUtf8(native));
}

CString AbsolutePath(const CString& name, const CString& folder) {
    const std::filesystem::path path(PathToNative(name));
    if (name.IsEmpty() || path.is_absolute() || folder.IsEmpty()) {
        return name;
    }
    // Works on the text alone, without consulting the disk: folder /a/b with name ../c gives /a/c.
    return PathFromNative(
        (std::filesystem::path(PathToNative(folder)) / path).lexically_normal().string());
}

CString CurrentFolder() {
    std::error_code error;
    // The error_code overload reports failure in error instead of throwing.
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? CString() : PathFromNative(current.string());
}
