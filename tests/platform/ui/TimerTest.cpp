// Timers by id: each fires WM_TIMER with its id at its interval until killed; setting an id
// again restarts it.
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

namespace {

class TimedWindow : public CWnd {
public:
    std::vector<UINT_PTR> ticks;
    afx_msg void OnTimer(UINT_PTR nIDEvent) {
        ticks.push_back(nIDEvent);
        if (nIDEvent == 7) {
            KillTimer(7); // a one-shot timer stops itself
        }
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TimedWindow, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

void Spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(Timer, FiresByIdUntilKilled) {
    TimedWindow wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, 0, CRect(0, 0, 10, 10), nullptr, 1));
    EXPECT_EQ(wnd.SetTimer(1000, 50), 1000u);
    EXPECT_EQ(wnd.SetTimer(7, 10), 7u);
    const auto count = [&wnd](UINT_PTR id) {
        return std::count(wnd.ticks.begin(), wnd.ticks.end(), id);
    };
    // A busy machine may be slow to deliver the ticks: wait for three, up to a few seconds.
    for (int i = 0; i < 150 && count(1000) < 3; ++i) {
        Spin(20);
    }
    EXPECT_GE(count(1000), 3);
    EXPECT_EQ(count(7), 1);
    EXPECT_TRUE(wnd.KillTimer(1000));
    EXPECT_FALSE(wnd.KillTimer(1000));
    const auto before = wnd.ticks.size();
    Spin(120);
    EXPECT_EQ(wnd.ticks.size(), before);
    wnd.DestroyWindow();
}

} // namespace
