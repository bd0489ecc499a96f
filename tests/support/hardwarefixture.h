#ifndef TESTS_SUPPORT_HARDWAREFIXTURE_H
#define TESTS_SUPPORT_HARDWAREFIXTURE_H

#include "boarddriversfixture.h"

// The board drivers' fixture with the screen's side of the board start-up
// connected as start-up does: initHardware fixes the screen geometry and
// the touches turn with the screen's rotation.
class HardwareFixture : public BoardDriversFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
};

#endif
