#include "platform/ui/ShellOpen.h"

#include "platform/ui/QtText.h"

#include <cstring>
#include <strings.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtCore/QUrl>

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

// The desktop's opener returns once a program has the page; one that is still running after
// this long (a browser started in its place) is taken to show it.
constexpr int kOpenerWaitMs = 5000;

// Runs the desktop's opener on the address, given as its one argument (no shell sees it), and
// tells whether it showed the page: it exits non-zero when nothing on the desktop can. The
// window keeps painting while it waits; the user's input waits with it, so no second command
// starts meanwhile.
bool RunDesktopOpener(const QString& address) {
    auto* opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({address});
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(opener, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(opener, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    opener->start();
    bound.start(kOpenerWaitMs);
    if (opener->state() != QProcess::NotRunning) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (opener->state() != QProcess::NotRunning) {
        // Left to finish on its own; the application takes it down at the latest.
        opener->setParent(QCoreApplication::instance());
        QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
        return true;
    }
    const bool shown = opener->error() == QProcess::UnknownError &&
                       opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
    delete opener;
    return shown;
}

bool OpenUrl(const QUrl& url) {
    const QString address = url.toString(QUrl::FullyEncoded);
    return g_answerer ? g_answerer(address.toStdString()) : RunDesktopOpener(address);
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
