/*
 * Holds the mount table open and posts the target window a message at each priority event on it.
 * The handler discards the text it reads, so the receiver has to find out for itself what changed.
 */
#include "platform/ui/MountTableWatcher.h"

#include "platform/ui/Wnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <QtCore/QSocketNotifier>

struct MountTableWatcher::Impl {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
};

MountTableWatcher::MountTableWatcher(HWND target, UINT message, WPARAM wParam)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (m_impl->fd < 0) {
        return;
    }
    m_impl->notifier = std::make_unique<QSocketNotifier>(m_impl->fd, QSocketNotifier::Exception);
    QObject::connect(m_impl->notifier.get(), &QSocketNotifier::activated,
                     [fd = m_impl->fd, target, message, wParam]() {
                         // Reading the table to its end re-arms the event.
                         char buffer[4096];
                         ::lseek(fd, 0, SEEK_SET);
                         while (::read(fd, buffer, sizeof buffer) > 0) {
                         }
                         // The handle is resolved anew at each event, and nothing is posted when
                         // it yields no window.
                         if (CWnd* wnd = CWnd::FromHandle(target)) {
                             wnd->PostMessage(message, wParam, 0);
                         }
                     });
}

MountTableWatcher::~MountTableWatcher() {
    // The notifier goes before the descriptor is closed, so that it never watches a closed or
    // reused number.
    m_impl->notifier.reset();
    if (m_impl->fd >= 0) {
        ::close(m_impl->fd);
    }
}

bool MountTableWatcher::IsActive() const {
    return m_impl->notifier != nullptr;
}
