/*
 * Feeds the short-term source's level word to hold while running.
 */
#include "dsp/smaxoutputdata.h"

SMaxOutputData::SMaxOutputData(OutputData *shortTerm)
    : MaxOutputData(shortTerm)
{
}

void SMaxOutputData::update()
{
    if (isRunning() && source())
        hold(source()->getDataNum());
}
