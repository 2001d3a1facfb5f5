#include "platform/ui/ShellOpen.h"

#include "platform/ui/QtText.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSocketNotifier>
#include <QtCore/QStandardPaths>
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

// Starts the opener apart from the program, so that it outlives it: a launcher in a session of
// its own runs the opener with the address as its one argument (no shell sees it), waits for it
// and writes its wait status into a pipe. The launcher is a grandchild, so the program has no
// child left to end or collect. Returns the pipe's reading end, or -1 when nothing started.
int StartDetachedOpener(const QByteArray& program, const QByteArray& address) {
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) {
        return -1;
    }
    const int noInput = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    char* const argv[] = {const_cast<char*>(program.constData()),
                          const_cast<char*>(address.constData()), nullptr};
    const pid_t middle = ::fork();
    if (middle == 0) {
        // The program has other threads: only calls safe after fork until the exec.
        ::setsid();
        const pid_t launcher = ::fork();
        if (launcher != 0) {
            ::_exit(launcher > 0 ? 0 : 1);
        }
        const pid_t opener = ::fork();
        if (opener == 0) {
            if (noInput >= 0) {
                ::dup2(noInput, STDIN_FILENO);
            }
            sigset_t none;
            ::sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::execve(argv[0], argv, environ);
            ::_exit(127);
        }
        int waited = -1;
        while (opener > 0 && ::waitpid(opener, &waited, 0) < 0 && errno == EINTR) {
        }
        // The program may have stopped listening.
        ::signal(SIGPIPE, SIG_IGN);
        [[maybe_unused]] const ssize_t written = ::write(status[1], &waited, sizeof waited);
        ::_exit(0);
    }
    ::close(status[1]);
    if (noInput >= 0) {
        ::close(noInput);
    }
    if (middle < 0) {
        ::close(status[0]);
        return -1;
    }
    int ended = 0;
    while (::waitpid(middle, &ended, 0) < 0 && errno == EINTR) {
    }
    return status[0];
}

// Runs the desktop's opener on the address and tells whether it showed the page: it exits
// non-zero when nothing on the desktop can. The window keeps painting while it waits; the
// user's input waits with it, so no second command starts meanwhile.
bool RunDesktopOpener(const QString& address) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        return false;
    }
    const int status = StartDetachedOpener(QFile::encodeName(program), address.toUtf8());
    if (status < 0) {
        return false;
    }
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bool ended = false;
    QSocketNotifier told(status, QSocketNotifier::Read);
    QObject::connect(&told, &QSocketNotifier::activated, &loop, [&loop, &ended] {
        ended = true;
        loop.quit();
    });
    bound.start(kOpenerWaitMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    told.setEnabled(false);
    int waited = -1;
    const bool read = ended && ::read(status, &waited, sizeof waited) == sizeof waited;
    ::close(status);
    if (!ended) {
        return true;
    }
    return read && WIFEXITED(waited) && WEXITSTATUS(waited) == 0;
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
