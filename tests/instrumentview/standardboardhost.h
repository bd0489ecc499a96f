#ifndef TESTS_INSTRUMENTVIEW_STANDARDBOARDHOST_H
#define TESTS_INSTRUMENTVIEW_STANDARDBOARDHOST_H

#include "tests/support/anonymousboardhost.h"

// The device settings' host of a standard mainboard (a standard frame rate
// of 57.74 Hz), installed while it lives.
class StandardBoardHost : public AnonymousBoardHost
{
public:
    StandardBoardHost() { install(this); }
    ~StandardBoardHost() override { install(nullptr); }
    bool isStandardMainboard() const override { return true; }
};

#endif
