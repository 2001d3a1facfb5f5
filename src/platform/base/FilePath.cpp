#include "platform/base/FilePath.h"

#include "platform/base/CodePage.h"

std::string PathToNative(const CString& path) {
    return cp932::ToUtf8(path.view());
}

CString PathFromNative(const std::string& native) {
    return CString(cp932::FromUtf8(native));
}
