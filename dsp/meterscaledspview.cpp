/*
 * Passes each call through to the registry scale, mirroring only dbToPosition. With a length of
 * 1000, a scale position of 250 becomes 750, while positionToDb is passed through as it is.
 */
#include "dsp/meterscaledspview.h"

#include "config/meterscale.h"

MeterScaleDspView::MeterScaleDspView(const MeterScale *scale) : m_scale(scale)
{
}

const int *MeterScaleDspView::dspTable() const
{
    return m_scale->getDspTable();
}

int MeterScaleDspView::segmentCount() const
{
    return m_scale->getCount();
}

int MeterScaleDspView::dbToPosition(float db, int length) const
{
    return length - m_scale->dbToPosition(db, length);
}

float MeterScaleDspView::positionToDb(int thousandths) const
{
    return m_scale->positionToDb(thousandths);
}

QString MeterScaleDspView::name() const
{
    return m_scale->getName();
}

bool MeterScaleDspView::isTruePeak() const
{
    return m_scale->isTruePeak();
}
