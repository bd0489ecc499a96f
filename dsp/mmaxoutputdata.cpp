/*
 * Each fetch, while running, offers the source's level word to the held maximum.
 */
#include "dsp/mmaxoutputdata.h"

MMaxOutputData::MMaxOutputData(OutputData *momentary)
    : MaxOutputData(momentary)
{
}

void MMaxOutputData::update()
{
    if (isRunning() && source())
        hold(source()->getDataNum());
}
