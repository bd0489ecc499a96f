#ifndef TESTS_SUPPORT_TESTAPPLICATION_H
#define TESTS_SUPPORT_TESTAPPLICATION_H

#include "application/frameloop.h"
#include "application/instruments.h"

#include <memory>

// A fresh application object with a fresh frame loop. The tests run without
// the device's scheduling: the test process stays off real-time priority.
inline std::unique_ptr<Instruments> makeTestApplication()
{
    resetFrameLoop();
    frameLoop().setRealTimePriority(false);
    static int argc = 1;
    static char name[] = "test";
    static char *argv[] = {name, nullptr};
    return std::make_unique<Instruments>(argc, argv);
}

#endif
