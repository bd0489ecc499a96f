#ifndef TESTS_SUPPORT_FRESHBOOTENVIRONMENT_H
#define TESTS_SUPPORT_FRESHBOOTENVIRONMENT_H

#include "hardware/bootenvironment.h"

#include <new>

// The program's boot environment as before start-up: nothing loaded, so the
// next envInit() reads the flash of the test's own board instead of keeping
// what an earlier test's board held. Only between tests.
inline void freshBootEnvironment()
{
    BootEnvironment &environment = bootEnvironment();
    environment.~BootEnvironment();
    new (&environment) BootEnvironment();
}

#endif
