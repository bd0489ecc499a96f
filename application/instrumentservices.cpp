/*
 * Default bodies for InstrumentServices: every hook does nothing, the preset list falls back to
 * the lone default, and actions go straight into their owner's list.
 */
#include "application/instrumentservices.h"

#include "instrument/instrument.h"

InstrumentServices::~InstrumentServices() = default;

void InstrumentServices::updateInstruments() {}

void InstrumentServices::updateInstrumentsInThread() {}

void InstrumentServices::updateOutputPeakHolds() {}

void InstrumentServices::pressRemotePin(int) {}

void InstrumentServices::releaseRemotePin(int) {}

void InstrumentServices::loadPreset() {}

void InstrumentServices::initPresetManager() {}

QStringList InstrumentServices::presetNames() const
{
    return {QStringLiteral("DEFAULT")};
}

void InstrumentServices::registerInstrumentAction(Instrument *owner, Action *action)
{
    // A null owner drops the action, which then joins no instrument's list.
    if (owner)
        owner->addAction(action);
}
