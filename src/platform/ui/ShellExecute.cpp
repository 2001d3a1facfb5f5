/*
 * Checks a target and hands it to the desktop, or to the installed opener if there is one.
 * ShellExecute sorts the target into web address, absolute path or refused before anything is
 * opened.
 */
#include "platform/ui/ShellExecute.h"

#include "platform/base/FilePath.h"
#include "platform/ui/QtText.h"

#include <cstring>
#include <filesystem>

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace {

// Built on first use, so it can be set even during static initialization.
ShellOpener& Opener() {
    static ShellOpener opener;
    return opener;
}

bool IsWebAddress(const CString& target) {
    const QUrl url(ToQString(target), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

} // namespace

ShellOpener AfxSetShellOpener(ShellOpener opener) {
    ShellOpener old = std::move(Opener());
    Opener() = std::move(opener);
    return old;
}

int ShellExecute(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR, LPCSTR, int) {
    if ((lpOperation && std::strcmp(lpOperation, "open") != 0) || !lpFile || !*lpFile) {
        return SE_ERR_ACCESSDENIED;
    }
    const CString target(lpFile);
    bool isFile = false;
    QUrl url;
    if (IsWebAddress(target)) {
        url = QUrl(ToQString(target), QUrl::StrictMode);
    } else if (target[0] == '/') {
        // With an error code passed in, a failing check gives false instead of throwing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(PathToNative(target), error)) {
            return SE_ERR_FNF;
        }
        isFile = true;
        url = QUrl::fromLocalFile(ToQString(target));
    } else {
        return SE_ERR_ACCESSDENIED;
    }
    const bool opened = Opener() ? Opener()(target, isFile) : QDesktopServices::openUrl(url);
    return opened ? SE_OPENED : SE_ERR_NOASSOC;
}
