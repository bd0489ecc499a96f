/*
 * Sets the calling thread's scheduling policy through pthreads, and refuses on the simulated
 * board.
 */
#include "platform/threadpriority.h"

#include "platform/systempath.h"

#include <pthread.h>
#include <sched.h>

namespace {

// Every other scheduling parameter is kept as read; false when reading or setting fails, for
// example without permission for SCHED_FIFO.
bool setPolicy(int policy, int priority)
{
    if (SystemPath::isSimulated())
        return false;
    int oldPolicy = 0;
    sched_param param{};
    if (pthread_getschedparam(pthread_self(), &oldPolicy, &param) != 0)
        return false;
    param.sched_priority = priority;
    return pthread_setschedparam(pthread_self(), policy, &param) == 0;
}

} // namespace

bool ThreadPriority::setRealTime(int priority)
{
    return setPolicy(SCHED_FIFO, priority);
}

bool ThreadPriority::setNormal()
{
    return setPolicy(SCHED_OTHER, 0);
}
