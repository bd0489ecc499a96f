/*
 * Reads console.waits from the simulated board when there is one; no board, or a value outside 0
 * to 100, gives 100.
 */
#include "platform/serialconsolewaitscale.h"

#if INSTRUMENTS_SIMULATED_BOARD
#include "platform/simboard/simboard.h"
#endif

int SerialConsoleWaitScale::percent()
{
#if INSTRUMENTS_SIMULATED_BOARD
    if (SimBoard *board = SimBoard::instance()) {
        const long long percent = board->config().intValue("console.waits", 100);
        return percent >= 0 && percent <= 100 ? int(percent) : 100;
    }
#endif
    return 100;
}
