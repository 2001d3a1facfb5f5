// The CUPS PDF queues that scripts/test.sh sets up for the printing tests, each named by an
// environment variable, and the resolution its printer prints at: the first at its description's
// default, the second as set when it was made.
#pragma once

#include <cstdlib>

struct TestQueue {
    const char* variable;
    int dpi;
};
inline constexpr TestQueue kQueueAt300{"VX_CUPS_QUEUE", 300};
inline constexpr TestQueue kQueueAt600{"VX_CUPS_QUEUE_600", 600};

// The queue's name, or null when the tests run without it.
inline const char* QueueName(const TestQueue& queue) {
    const char* name = std::getenv(queue.variable);
    return name && *name ? name : nullptr;
}
