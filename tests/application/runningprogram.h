#ifndef TESTS_APPLICATION_RUNNINGPROGRAM_H
#define TESTS_APPLICATION_RUNNINGPROGRAM_H

#include "support/childprocess.h"
#include "support/eventually.h"
#include "support/loopbackport.h"

#include <gtest/gtest.h>

// The built program the tests of the running meter start, and how long they
// wait for it to come up and to end. Start-up under the sanitizers renders
// the font caches first, and an end runs their leak check; a busy two-core
// machine makes both take many times as long as on a quiet one.
inline const char *const program = TEST_BINARY_DIR "/instruments";
inline const double startSeconds = 60;
inline const double endSeconds = 60;

// Once the meter has come up and its web server answers on the port.
inline void waitUntilServing(ChildProcess &meter, int port)
{
    ASSERT_TRUE(meter.waitForOutput("Initialization finished.", startSeconds)) << meter.output();
    ASSERT_TRUE(waitFor([port] { return accepts(port); })) << meter.output();
}

// "q" on its standard input ends the meter, with status 0.
inline void quitMeter(ChildProcess &meter)
{
    meter.write("q\n");
    EXPECT_EQ(meter.waitForExit(endSeconds), 0) << meter.output();
}

#endif
