#include "hardwarefixture.h"

#include "hardware/boarddisplay.h"
#include "view/screengeometry.h"

void HardwareFixture::SetUp()
{
    BoardDriversFixture::SetUp();
    if (HasFatalFailure())
        return;
    // The screen's side of the board start-up, connected as start-up does,
    // and its grid as before the start-up.
    BoardDisplay::install(&screenGeometry);
    gridColumns = 32;
    gridRows = 18;
}

void HardwareFixture::TearDown()
{
    // The display leaves after the devices, as the touches read it.
    closeDevices();
    BoardDisplay::install(nullptr);
    BoardDriversFixture::TearDown();
}
