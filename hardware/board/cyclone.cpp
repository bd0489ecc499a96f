/*
 * Gives every Cyclone operation a default that touches no hardware: setters and writes do nothing,
 * most getters return 0, and the sync and SDI checks report a locked reference, a present signal,
 * no sync error and no groups. takeStatus builds a whole CycloneStatus from the virtual getters
 * alone, so a variant that overrides only the getters still gets a filled snapshot.
 */
#include "hardware/board/cyclone.h"

#include "hardware/board/cyclonestatus.h"

Cyclone *cycloneInstance = nullptr;

namespace {

// The default internal reference rate in Hz, the same value CycloneHardware starts its own
// reference rate at.
const int DefaultReferenceSamplerate = 48000;

} // namespace

void Cyclone::updateAesStatusBlock() {}

void Cyclone::clearRoutingTable() {}

void Cyclone::routeOutput(unsigned, int) {}

int Cyclone::getRoutedInput(unsigned)
{
    return 0;
}

void Cyclone::writeRoutingTable() {}

void Cyclone::routeBoardInputsToSam(Board *) {}

void Cyclone::writeAdcGains() {}

void Cyclone::setDspOutputSelection(unsigned, int) {}

int Cyclone::getDspOutputSelection(unsigned)
{
    return 0;
}

void Cyclone::writeDspOutputSelection() {}

void Cyclone::setAesStatus(unsigned, int) {}

void Cyclone::writeAesStatus() {}

int Cyclone::getStatusByte(unsigned)
{
    return 0;
}

int Cyclone::getAesHwStatusByte(unsigned)
{
    return 0;
}

int Cyclone::getAesPhaseByte(unsigned)
{
    return 0;
}

int Cyclone::getAesFreqCounter(unsigned)
{
    return 0;
}

void Cyclone::readStatus() {}

int Cyclone::getSamplerate()
{
    return 0;
}

bool Cyclone::isSyncLocked()
{
    return true;
}

bool Cyclone::hasSyncError()
{
    return false;
}

void Cyclone::update() {}

void Cyclone::printRouting() {}

void Cyclone::updateInternalReferenceSamplerate() {}

int Cyclone::getInternalReferenceSamplerate()
{
    return DefaultReferenceSamplerate;
}

void Cyclone::setGpioMode(int, int) {}

int Cyclone::getGpioMode(int)
{
    return 0;
}

void Cyclone::setGpioOutputs(int) {}

int Cyclone::getGpioInputs()
{
    return 0;
}

void Cyclone::applyGpioModes() {}

bool Cyclone::isSdiSignalPresent()
{
    return true;
}

int Cyclone::getSdiStatus()
{
    return 0;
}

bool Cyclone::isSdiGroupPresent(unsigned)
{
    return false;
}

void Cyclone::selectSyncReference() {}

// Each entry costs one virtual call with its index; status and receiver bytes keep only the low
// eight bits of what the getter returns.
void Cyclone::takeStatus(CycloneStatus *status)
{
    for (int i = 0; i < CycloneStatus::StatusBytes; ++i)
        status->statusBytes[i] = uint8_t(getStatusByte(unsigned(i)));
    for (int i = 0; i < CycloneStatus::ReceiverChannels; ++i)
        status->hwStatus[i] = uint8_t(getAesHwStatusByte(unsigned(i)));
    for (int i = 0; i < CycloneStatus::PhasePairs; ++i)
        status->phase[i] = getAesPhaseByte(unsigned(i));
    for (int i = 0; i < CycloneStatus::FrequencyCounters; ++i)
        status->freqCounter[i] = getAesFreqCounter(unsigned(i));
    fillWordStatus(status);
}

// Shared with CycloneHardware::takeStatus, which copies the byte images itself and then calls this
// for the remaining fields.
void Cyclone::fillWordStatus(CycloneStatus *status)
{
    status->sampleRate = getSamplerate();
    status->sdiLocked = isSdiSignalPresent();
    status->sdiStatusWord = getSdiStatus();
    for (int i = 0; i < CycloneStatus::SdiGroups; ++i)
        status->sdiGroupPresent[i] = isSdiGroupPresent(unsigned(i));
}
