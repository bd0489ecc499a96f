/*
 * With a TempBoard in place, checks that ThreadPriority refuses both the real-time and the normal
 * request, and that the calling thread's scheduling policy stays as it was and is not SCHED_FIFO.
 */
#include "platform/threadpriority.h"
#include "support/tempboard.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

TEST(ThreadPriority, TheSimulatedBoardNeverGetsRealTimeScheduling)
{
    TempBoard board;
    int policy = -1;
    sched_param param{};
    ASSERT_EQ(pthread_getschedparam(pthread_self(), &policy, &param), 0);
    const int before = policy;
    EXPECT_FALSE(ThreadPriority::setRealTime(1));
    EXPECT_FALSE(ThreadPriority::setNormal());
    ASSERT_EQ(pthread_getschedparam(pthread_self(), &policy, &param), 0);
    EXPECT_EQ(policy, before);
    EXPECT_NE(policy, SCHED_FIFO);
}
