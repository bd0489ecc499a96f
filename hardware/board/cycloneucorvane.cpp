/*
 * Drives three AK4113 receivers and the routing words of the signal processors. The constructor
 * creates and initialises the receivers; each update() refreshes them, publishes what they report
 * into m_snapshot under m_snapshotMutex and tells the processor controller when the sample rate
 * moves. The status getters and takeStatus() read only that snapshot, never the receivers.
 * selectSyncReference() switches the receivers' inputs to the best reference the measured boards
 * offer.
 */
#include "hardware/board/cycloneucorvane.h"

#include "hardware/ak4113.h"
#include "hardware/board/board.h"
#include "hardware/board/cyclonestatus.h"
#include "hardware/board/domain.h"
#include "hardware/board/dspcontrollerhost.h"
#include "hardware/board/presetgroupdomains.h"
#include "hardware/deadlinetimer.h"
#include "hardware/gpio.h"
#include "hardware/mainboard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int NoSource = 255;
const int UnroutedWord = 16;
const int PrintedRoutes = 8;
const int ProgramMeterRoutingCommand = 13;
const int LoudnessRoutingCommand = 21;
const int ReceiverSettleMs = 200;
const int ReceiverChannels = 6;
// Each receiver owns 64 status indexes, one 32-byte block per subframe, so StatusByteCount (192)
// covers all three receivers.
const int ReceiverStatusBytes = 2 * CycloneStatus::StatusBlockSize;
const int ChannelStatusBufferBytes = 8;
const int StatusByteCount = 192;
const int SamplerateChangeHz = 100;
const int UnlockBit = 0x10;
const int InvalidBit = 0x08;
const int ParityErrorBit = 0x01;
// An unlocked receiver reports the internal reference rate.
const int ReferenceRate = 48000;

// The sync references: the inputs receivers 0, 1 and 2 are switched to
// (-1: left as it is), and the message.
enum SyncReference { ReferenceAes, ReferenceSpdif, ReferenceInternal };

struct ReferenceSetting
{
    int code;        // the board reference code that selects it
    SyncReference reference;
    const char *message;
};

// In order of preference.
const ReferenceSetting referenceSettings[] = {
    {3, ReferenceAes, "Setting sync reference to AES \n"},
    {2, ReferenceSpdif, "Setting sync reference to SPDIF \n"},
};
const ReferenceSetting internalSetting = {0, ReferenceInternal,
                                          "Setting sync reference to INTERNAL \n"};

struct ReceiverInputs
{
    SyncReference reference;
    int inputs[CycloneUCorvane::Receivers];
};

// setReference falls back by indexing this table with ReferenceInternal, so the rows must stay in
// enum order.
const ReceiverInputs receiverInputs[] = {
    {ReferenceAes, {0, 1, 2}},
    {ReferenceSpdif, {3, -1, -1}},
    {ReferenceInternal, {4, -1, -1}},
};

void report(const ak4113_Exception &e)
{
    e.print();
    e.writeToLog(Ak4113Receiver::LogFile);
}

} // namespace

CycloneUCorvane::CycloneUCorvane()
{
    std::fill(m_routing, m_routing + RoutingEntries, NoSource);
    // A receiver that does not answer is reported by create() and left out.
    for (int i = 0; i < Receivers; ++i)
        m_receivers[i] = Ak4113Receiver::create(uint8_t(i));
    DeadlineTimer::wait(ReceiverSettleMs);
    for (Ak4113Receiver *receiver : m_receivers) {
        if (!receiver)
            continue;
        // A receiver whose init() throws is reported but stays in m_receivers, so later refreshes
        // still use it.
        try {
            receiver->init();
        } catch (const ak4113_Exception &e) {
            report(e);
        }
    }
    // Publishing here gives the getters a snapshot before the first update(); absent receivers
    // read as unlocked at 48000.
    publishSnapshot();
}

CycloneUCorvane::~CycloneUCorvane()
{
    for (Ak4113Receiver *receiver : m_receivers)
        delete receiver;
}

void CycloneUCorvane::clearRoutingTable()
{
    std::fill(m_routing, m_routing + RoutingEntries, NoSource);
}

void CycloneUCorvane::routeOutput(unsigned channel, int source)
{
    if (channel < unsigned(RoutingEntries))
        m_routing[channel] = source;
}

int CycloneUCorvane::getRoutedInput(unsigned channel)
{
    return channel < unsigned(RoutingEntries) ? m_routing[channel] : 0;
}

void CycloneUCorvane::writeRoutingTable()
{
    for (int i = 0; i < PrintedRoutes; ++i)
        std::printf("Route %i = %d \n ", i, m_routing[i]);
    // Unrouted entries go out as 16 in a copy, leaving m_routing as it is: routes {3, 255, ...}
    // are written as {3, 16, ...}. With no controller installed nothing is sent.
    std::vector<int> words(m_routing, m_routing + RoutingEntries);
    for (int &word : words) {
        if (word == NoSource)
            word = UnroutedWord;
    }
    if (DspControllerHost *host = DspControllerHost::instance()) {
        host->writeProgramMeterDsp(ProgramMeterRoutingCommand, words);
        host->writeLoudnessDsp(LoudnessRoutingCommand, words);
    }
}

int CycloneUCorvane::statusByteOf(const ReceiverSnapshot *snapshot, unsigned index)
{
    if (index >= unsigned(StatusByteCount))
        return 0;
    // Layout: receiver = index / 64, subframe = (index / 32) % 2, byte = index % 32, and only
    // bytes 0 to 7 of each block are buffered. E.g. 100 gives receiver 1, subframe 1, byte 4,
    // while byte 12 of any block reads 0.
    const int receiver = int(index) / ReceiverStatusBytes;
    const int subframe = (int(index) / CycloneStatus::StatusBlockSize) % 2;
    const int byte = int(index) % CycloneStatus::StatusBlockSize;
    if (byte >= ChannelStatusBufferBytes)
        return 0;
    return snapshot[receiver].channelStatus[subframe][byte];
}

int CycloneUCorvane::hwStatusOf(const ReceiverSnapshot *snapshot, unsigned channel)
{
    if (channel >= unsigned(ReceiverChannels))
        return 0;
    // Two channels share one receiver's status register, and bits are inverted where needed: e.g.
    // register 0x18 (unlock and invalid set, parity bit clear) gives AesStatusInvalid |
    // AesStatusParityOk without AesStatusLock.
    const int f = snapshot[channel / 2].status;
    int status = 0;
    if (!(f & UnlockBit))
        status |= AesStatusLock;
    if (f & InvalidBit)
        status |= AesStatusInvalid;
    if (!(f & ParityErrorBit))
        status |= AesStatusParityOk;
    return status;
}

int CycloneUCorvane::getStatusByte(unsigned index)
{
    std::lock_guard<std::mutex> lock(m_snapshotMutex);
    return statusByteOf(m_snapshot, index);
}

int CycloneUCorvane::getAesHwStatusByte(unsigned channel)
{
    std::lock_guard<std::mutex> lock(m_snapshotMutex);
    return hwStatusOf(m_snapshot, channel);
}

void CycloneUCorvane::takeStatus(CycloneStatus *status)
{
    ReceiverSnapshot snapshot[Receivers];
    {
        // Only the copy is made under the lock; the conversion below works on the private copy, so
        // every byte in status comes from the same publication.
        std::lock_guard<std::mutex> lock(m_snapshotMutex);
        std::memcpy(snapshot, m_snapshot, sizeof(snapshot));
    }
    // Only the first 192 status bytes and 6 hardware-status entries can be nonzero; the rest of
    // the 1536 and 48 read 0.
    for (int i = 0; i < CycloneStatus::StatusBytes; ++i)
        status->statusBytes[i] = uint8_t(statusByteOf(snapshot, unsigned(i)));
    for (int i = 0; i < CycloneStatus::ReceiverChannels; ++i)
        status->hwStatus[i] = uint8_t(hwStatusOf(snapshot, unsigned(i)));
    // Every phase and counter entry is -1, the value these receivers give for any pair.
    for (int &phase : status->phase)
        phase = getAesPhaseByte(0);
    for (int &counter : status->freqCounter)
        counter = getAesFreqCounter(0);
    fillWordStatus(status);
}

int CycloneUCorvane::getAesPhaseByte(unsigned)
{
    return -1;
}

int CycloneUCorvane::getAesFreqCounter(unsigned)
{
    return -1;
}

int CycloneUCorvane::getSamplerate()
{
    std::lock_guard<std::mutex> lock(m_snapshotMutex);
    return m_snapshot[0].sampleRate;
}

void CycloneUCorvane::update()
{
    refreshReceivers();
    publishSnapshot();
    const int rate = getSamplerate();
    // Compared with the last notified rate, not the last reading, so drift adds up until it passes
    // 100 Hz. m_lastSamplerate starts at 0, so the first update notifies; 48000 then 44100 (3900
    // apart) notifies again.
    if (std::abs(rate - m_lastSamplerate) > SamplerateChangeHz) {
        m_lastSamplerate = rate;
        if (DspControllerHost *host = DspControllerHost::instance())
            host->onSamplerateChange();
    }
    m_remotePins.exchange();
}

// A failing receiver ends the refresh for this frame; it is reported and
// the buffers keep what they hold.
void CycloneUCorvane::refreshReceivers()
{
    try {
        for (Ak4113Receiver *receiver : m_receivers) {
            if (receiver)
                receiver->readReceiverStatus();
        }
        for (Ak4113Receiver *receiver : m_receivers) {
            if (receiver)
                receiver->updateChannelStatus();
        }
    } catch (const ak4113_Exception &e) {
        report(e);
    }
}

void CycloneUCorvane::publishSnapshot()
{
    // Built in a local array without the lock, then copied under it in one memcpy, so readers wait
    // only for the copy and never see half a refresh.
    ReceiverSnapshot snapshot[Receivers];
    std::memset(snapshot, 0, sizeof(snapshot));
    for (int i = 0; i < Receivers; ++i) {
        const Ak4113Receiver *receiver = m_receivers[i];
        // A receiver that is not there receives nothing.
        snapshot[i].sampleRate = ReferenceRate;
        snapshot[i].status = UnlockBit;
        if (!receiver)
            continue;
        for (int subframe = 0; subframe < 2; ++subframe) {
            for (int byte = 0; byte < ChannelStatusBufferBytes; ++byte)
                snapshot[i].channelStatus[subframe][byte] =
                    receiver->getChannelStatusByte(subframe == 1, byte);
        }
        snapshot[i].status = receiver->getReceiverStatusByte(0);
        snapshot[i].sampleRate = receiver->getInputSampleRate();
    }
    std::lock_guard<std::mutex> lock(m_snapshotMutex);
    std::memcpy(m_snapshot, snapshot, sizeof(snapshot));
}

void CycloneUCorvane::setGpioMode(int pin, int mode)
{
    m_remotePins.setGpioMode(pin, mode);
}

int CycloneUCorvane::getGpioMode(int pin)
{
    return m_remotePins.getGpioMode(pin);
}

void CycloneUCorvane::setGpioOutputs(int levels)
{
    m_remotePins.setGpioOutputs(levels);
}

int CycloneUCorvane::getGpioInputs()
{
    return m_remotePins.getGpioInputs();
}

void CycloneUCorvane::applyGpioModes()
{
    m_remotePins.applyGpioModes();
}

void CycloneUCorvane::selectSyncReference()
{
    // Off the standard mainboard nothing changes, m_referenceList included.
    if (!isStandardMainboard())
        return;
    m_referenceList.clear();
    if (const PresetGroupDomains *groups = PresetGroupDomains::instance()) {
        // Gathers every reference code of every board in every measured domain; duplicates do no
        // harm to the search below.
        for (const Domain *domain : groups->measuredDomains()) {
            for (const Board *board : domain->boards()) {
                for (int k = 0; k < board->getAesReferenceCount(); ++k)
                    m_referenceList.push_back(board->getAesReferenceIndex(k));
            }
        }
    }
    // The settings are tried in table order, not list order: a list {2, 3} still picks AES (code
    // 3). With no match, or no installed group source, the internal reference is chosen.
    const ReferenceSetting *chosen = &internalSetting;
    for (const ReferenceSetting &setting : referenceSettings) {
        if (std::find(m_referenceList.begin(), m_referenceList.end(), setting.code)
            != m_referenceList.end()) {
            chosen = &setting;
            break;
        }
    }
    setReference(chosen->reference);
    std::printf("%s", chosen->message);
    clearGain();
}

void CycloneUCorvane::setReference(int reference)
{
    const ReceiverInputs *inputs = nullptr;
    for (const ReceiverInputs &candidate : receiverInputs) {
        if (candidate.reference == reference)
            inputs = &candidate;
    }
    if (!inputs) {
        std::printf("wrong RX number, setting to internal \n");
        inputs = &receiverInputs[ReferenceInternal];
    }
    try {
        // A -1 input leaves that receiver on its current input, e.g. SPDIF sets only receiver 0 to
        // input 3; an exception skips the receivers after it.
        for (int i = 0; i < Receivers; ++i) {
            if (inputs->inputs[i] >= 0 && m_receivers[i])
                m_receivers[i]->setRXChannel(inputs->inputs[i]);
        }
    } catch (const ak4113_Exception &e) {
        report(e);
    }
}
