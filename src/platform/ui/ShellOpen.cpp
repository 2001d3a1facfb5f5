#include "platform/ui/ShellOpen.h"

#include "platform/ui/QtText.h"

#include <cstring>
#include <strings.h>

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace {

ShellOpenAnswerer g_answerer;

HINSTANCE__* Result(int code) {
    return reinterpret_cast<HINSTANCE__*>(static_cast<INT_PTR>(code));
}

} // namespace

ShellOpenAnswerer AfxSetShellOpenAnswerer(ShellOpenAnswerer answerer) {
    return std::exchange(g_answerer, std::move(answerer));
}

HINSTANCE__* ShellExecute(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR,
                          int) {
    if ((lpOperation && *lpOperation && strcasecmp(lpOperation, "open") != 0) ||
        (lpParameters && *lpParameters) || !lpFile || !*lpFile) {
        return Result(SE_ERR_NOASSOC);
    }
    const QString text = ToQString(lpFile);
    QUrl url;
    if (text.startsWith("http://", Qt::CaseInsensitive) ||
        text.startsWith("https://", Qt::CaseInsensitive)) {
        url = QUrl(text, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty()) {
            return Result(SE_ERR_NOASSOC);
        }
    } else {
        const QFileInfo info(text);
        if (!info.isAbsolute() || !info.isFile()) {
            return Result(SE_ERR_FNF);
        }
        url = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    const bool opened = g_answerer ? g_answerer(url.toString(QUrl::FullyEncoded).toStdString())
                                   : QDesktopServices::openUrl(url);
    return Result(opened ? 42 : SE_ERR_NOASSOC);
}
