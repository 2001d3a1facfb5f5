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

namespace {

bool OpenUrl(const QUrl& url) {
    return g_answerer ? g_answerer(url.toString(QUrl::FullyEncoded).toStdString())
                      : QDesktopServices::openUrl(url);
}

bool IsAnchorName(const CString& anchor) {
    for (int i = 0; i < anchor.GetLength(); ++i) {
        const char c = anchor[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) {
            return false;
        }
    }
    return true;
}

} // namespace

BOOL AfxOpenDocumentAt(LPCSTR lpszPath, LPCSTR lpszAnchor) {
    const CString anchor(lpszAnchor ? lpszAnchor : "");
    if (!lpszPath || !*lpszPath || !IsAnchorName(anchor)) {
        return FALSE;
    }
    const QFileInfo info(ToQString(lpszPath));
    if (!info.isAbsolute() || !info.isFile()) {
        return FALSE;
    }
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!anchor.IsEmpty()) {
        url.setFragment(ToQString(anchor));
    }
    return OpenUrl(url);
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
    return Result(OpenUrl(url) ? 42 : SE_ERR_NOASSOC);
}
