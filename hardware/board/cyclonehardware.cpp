/*
 * Keeps host-side images of the blocks the FPGA is written and read through, and moves them over
 * the control link. Setters such as routeOutput, setAesStatus and setDspOutputSelection only
 * change an image under m_imageMutex; the matching write method copies that image out under the
 * lock and sends the copy without holding it. update(), called once per cycle, refreshes the
 * status words, reads one receiver status area in turn, steps through the 48 channel-status blocks
 * four at a time and notifies the signal-processor host when the rate moves by more than 100 Hz.
 * When the hardware settings flag demo data, several getters and takeStatus return fixed values
 * instead of the images.
 */
#include "hardware/board/cyclonehardware.h"

#include "config/globalconfig.h"
#include "hardware/board/board.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/boardtypes.h"
#include "hardware/board/cyclonestatus.h"
#include "hardware/board/dspcontrollerhost.h"
#include "hardware/fpgalink.h"
#include "hardware/hardwaresettings.h"
#include "hardware/mainboard.h"
#include "utility/functiontrace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Routing value for a destination with no source; the constructor and clearRoutingTable fill every
// byte with it, and printRouting skips it.
const int NoSource = 255;
const int PhaseAddress = 0x600;
const int FrequencyAddress = 0x640;
const int ReceiverStatusAddress = 0x680;
// Bytes read from each 32-byte channel-status block; the last 8 bytes of every block in
// m_statusBytes are never read and stay 0.
const int ChannelStatusLength = 24;
// With 48 receiver channels, a full pass over all channel-status blocks takes 12 updates.
const int BlocksPerUpdate = 4;
// The rate field is the low 18 bits, so it ends just below SyncLockBit at bit 18.
const int SamplerateMask = 0x3FFFF;
const uint32_t SyncLockBit = 1u << 18;
const uint32_t SdiSignalBit = 1u << 15;
// SDI group g is bit g + 6 of the secondary status word, so the eight groups occupy bits 6 to 13.
const int SdiGroupShift = 6;
const int SdiGroups = 8;
// Only SdiSignalBit is set, so demo data reads as an SDI signal with every group bit clear.
const uint32_t DemoSdiStatus = 0x8000;
const int DemoSdiGroups = 4;
// Measured against the last reported rate, not the previous reading.
const int SamplerateChangeHz = 100;
const int SamFirstDestination = 192;
const int BoardChannels = 8;
// Two slots of eight channels fill the 16 gain words of m_adcGains.
const int AdcGainSlots = 2;
const int HighRateOffset = 41;   // hundredths of a dB added above 70 kHz
const int HighRateThreshold = 70000;

// False when no hardware settings object exists.
bool isDemo()
{
    const HardwareSettings *settings = HardwareSettings::instance();
    return settings && settings->demo();
}

// The channel-status bytes that follow from the measured sample rate.
struct RateStatus
{
    int lowest;
    int highest;
    uint8_t byte0;
    uint8_t byte4;
};

// Matched by measured rate in Hz; the ranges do not overlap, so at most one row applies, and any
// rate outside all of them takes otherRateStatus.
const RateStatus rateStatuses[] = {
    {95901, 96099, 0x01, 0x10},
    {47901, 48099, 0x81, 0x00},
    {44001, 44199, 0x41, 0x00},
};
const RateStatus otherRateStatus = {0, 0, 0x01, 0x00};

// The internal reference rates: the setting's item, the rate and the
// selector the control word takes for it.
struct ReferenceRate
{
    int item;
    int rate;
    int selector;
};

// A setting item missing from this table gets defaultReferenceRate, 48000 Hz with selector 3.
const ReferenceRate referenceRates[] = {
    {ReferenceSamplerate96, 96000, 1},
    {ReferenceSamplerate192, 192000, 2},
    {ReferenceSamplerate44_1, 44100, 0},
};
const ReferenceRate defaultReferenceRate = {ReferenceSamplerate48, 48000, 3};

// The AES3 channel-status CRC: generator x^8 + x^4 + x^3 + x^2 + 1, all ones
// at the start, bits taken least significant first.
uint8_t channelStatusCrc(const uint8_t *bytes, int count)
{
    uint8_t crc = 0xFF;
    for (int i = 0; i < count; ++i) {
        crc ^= bytes[i];
        // 0xB8 is the generator's low byte 0x1D bit-reversed, which suits shifting right for
        // least-significant-first input.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? uint8_t((crc >> 1) ^ 0xB8) : uint8_t(crc >> 1);
    }
    return crc;
}

// The Q15 gain word of a correction in hundredths of a dB. The sum is taken
// in single precision and the power in double; a correction far outside any
// converter's range saturates the 16-bit word instead of overflowing.
int adcGainWord(int correction, int offset)
{
    const float sum = float(correction) + float(offset);
    // The word is 32768 times 10^(sum/2000), the sum being in hundredths of a dB: a sum of 0 gives
    // 32768, the high-rate offset 41 alone gives about 34352, and sums of about +603 and more
    // clamp to 65535.
    const double gain = std::pow(10.0, double(sum) / 2000.0);
    const double scaled = double(float(gain)) * 32768.0;
    // int() truncates toward zero after the clamp.
    return int(std::clamp(scaled, 0.0, 65535.0));
}

QString destinationLabel(int d)
{
    struct Area { int last; const char *label; int first; };
    static const Area areas[] = {{15, "AUX", 0}, {31, "AES", 16}, {63, "SDI", 32}};
    for (const Area &area : areas) {
        if (d <= area.last)
            return QString::asprintf("%s 0x%02x", area.label, d - area.first);
    }
    if (d >= SamFirstDestination)
        return QString::asprintf("SAM 0x%02x", d - SamFirstDestination);
    // Destinations 64 to 191 fall through the areas and b is the offset into the signal-processor
    // inputs. For d = 100: b = 36, half = 1, c = 20, number = 1, core = 0, channel = 9, and the
    // image name comes from entry 2.
    const int b = d - 64;
    const int half = b >= 16 ? 1 : 0;
    const int c = b - 16 * half;
    const int number = c / 16;
    const int core = (c % 16) / 8;
    const int channel = (c % 8) * 2 + half;
    QString image;
    // With no signal-processor host, the image name stays empty.
    if (const DspControllerHost *host = DspControllerHost::instance())
        image = host->dspImageName(number * 2 + core);
    return QString::asprintf("DSP 0x%02x (DSP number: %i, DSP core: %i (%s), channel: %i)", b,
                             number, core, image.toLatin1().constData(), channel);
}

QString sourceLabel(int s)
{
    struct Area { int last; const char *label; int first; };
    static const Area areas[] = {{15, "ANALOG", 0}, {31, "AES", 16}, {63, "SDI", 32},
                                 {191, "DSP", 64}};
    for (const Area &area : areas) {
        if (s <= area.last)
            return QString::asprintf("%s 0x%02x", area.label, s - area.first);
    }
    // Every source above 191 is labelled as sample memory, counted from 192.
    return QString::asprintf("SAM 0x%02x", s - SamFirstDestination);
}

// High byte first, the order of the words in the phase and frequency images.
int bigEndian16(const uint8_t *p)
{
    return p[0] << 8 | p[1];
}

} // namespace

CycloneHardware::CycloneHardware()
{
    // Gain words in slots that writeAdcGains skips keep these 0x80 bytes.
    std::memset(m_adcGains, 0x80, sizeof(m_adcGains));
    std::memset(m_routingTable, NoSource, sizeof(m_routingTable));
    std::memset(m_aesStatus, 0, sizeof(m_aesStatus));
    std::fill(m_dspOutputSelection, m_dspOutputSelection + DspOutputSelections, 0);
    std::memset(m_statusBytes, 0, sizeof(m_statusBytes));
    std::memset(m_aesHwStatus, 0, sizeof(m_aesHwStatus));
    std::memset(m_aesFreqRaw, 0, sizeof(m_aesFreqRaw));
    std::memset(m_aesPhase, 0, sizeof(m_aesPhase));
    std::memset(m_aesFreqHistory, 0, sizeof(m_aesFreqHistory));
    std::fill(m_aesFreqCounter, m_aesFreqCounter + FrequencyCounters, 0);
    // A virtual call from a constructor runs this class's version, never a derived override.
    // m_status is still 0 here, so getSamplerate returns 1, the block takes otherRateStatus and is
    // sent at once.
    updateAesStatusBlock();
}

CycloneHardware::~CycloneHardware() = default;

void CycloneHardware::updateAesStatusBlock()
{
    FunctionTrace trace("hardware/board/cyclonehardware.cpp", "updateAesStatusBlock");
    // A measured 48000 Hz falls in 47901 to 48099 and takes that row's bytes 0 and 4.
    const int rate = getSamplerate();
    const RateStatus *status = &otherRateStatus;
    for (const RateStatus &candidate : rateStatuses) {
        if (rate >= candidate.lowest && rate <= candidate.highest)
            status = &candidate;
    }
    {
        std::lock_guard<std::mutex> lock(m_imageMutex);
        // Bytes 0, 2, 4, 6 to 13 and 23 of the first half are rebuilt here; the other bytes keep
        // what setAesStatus stored, and the CRC covers them too.
        std::memset(m_aesStatus + 6, 0x20, 8);
        m_aesStatus[2] = 0x04;
        m_aesStatus[0] = status->byte0;
        m_aesStatus[4] = status->byte4;
        m_aesStatus[23] = channelStatusCrc(m_aesStatus, 23);
        // The second half is always a copy of the first, so anything set in bytes 24 to 47 lasts
        // only until the next rebuild.
        std::memcpy(m_aesStatus + 24, m_aesStatus, 24);
    }
    // Called after the lock is released, since writeAesStatus takes it again for its own copy.
    writeAesStatus();
}

void CycloneHardware::clearRoutingTable()
{
    std::lock_guard<std::mutex> lock(m_imageMutex);
    std::memset(m_routingTable, NoSource, sizeof(m_routingTable));
}

// Only the image changes, and the FPGA sees nothing until writeRoutingTable. Out-of-range
// destinations are reported and ignored, and source keeps only its low byte.
void CycloneHardware::routeOutput(unsigned destination, int source)
{
    if (destination >= unsigned(RoutingEntries)) {
        std::printf("CycloneHardware::routeOutput: invalid output for routing table: %i\n",
                    int(destination));
        return;
    }
    std::lock_guard<std::mutex> lock(m_imageMutex);
    m_routingTable[destination] = uint8_t(source);
}

int CycloneHardware::getRoutedInput(unsigned destination)
{
    if (destination >= unsigned(RoutingEntries)) {
        std::printf("CycloneHardware::routeOutput: invalid output for routing table: %i\n",
                    int(destination));
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_imageMutex);
    return m_routingTable[destination];
}

void CycloneHardware::writeRoutingTable()
{
    // Copied out first so that the lock is not held during the two link transfers.
    uint8_t table[RoutingEntries];
    {
        std::lock_guard<std::mutex> lock(m_imageMutex);
        std::memcpy(table, m_routingTable, sizeof(table));
    }
    // The table goes out twice, with control bit 16 set and then cleared, which leaves the bit at
    // 0.
    setCycloneControlBit16(1);
    writeCycloneRouting(table);
    setCycloneControlBit16(0);
    writeCycloneRouting(table);
}

void CycloneHardware::routeBoardInputsToSam(Board *board)
{
    if (!board)
        return;
    // Example: an analog offset of 8 routes sources 8 to 15 both to the first DigitalInOutBoard's
    // eight digital outputs and to sample-acquisition destinations 192 to 199.
    const int first = board->getAnalogInputOffset();
    // getBoard returns null past the last board, which ends the scan; only the first
    // DigitalInOutBoard found is routed.
    for (int index = 0; Board *other = boardControllerInstance.getBoard(index); ++index) {
        if (dynamic_cast<DigitalInOutBoard *>(other)) {
            for (int j = 0; j < BoardChannels; ++j)
                routeOutput(unsigned(other->getDigitalOutputOffset() + j), first + j);
            break;
        }
    }
    for (int j = 0; j < BoardChannels; ++j)
        routeOutput(unsigned(SamFirstDestination + j), first + j);
    // The sample-memory counts are set before the routing is sent, and control bit 18 is cleared
    // last.
    setCycloneControlSamSendRamCount(4);
    setCycloneControlSamReceiveRamCount(0);
    writeRoutingTable();
    setCycloneControlBit18(0);
}

void CycloneHardware::writeAdcGains()
{
    const int offset = getSamplerate() > HighRateThreshold ? HighRateOffset : 0;
    // Built from a copy of the image, so the gain words of slots that no board fills keep their
    // previous bytes.
    uint8_t block[sizeof(m_adcGains)];
    {
        std::lock_guard<std::mutex> lock(m_imageMutex);
        std::memcpy(block, m_adcGains, sizeof(block));
    }
    for (int index = 0; const Board *board = boardControllerInstance.getBoard(index); ++index) {
        const int slot = board->getSlot();
        // Boards without analog inputs and slots other than 0 and 1 are skipped; if two boards
        // share a slot, the later one wins.
        if (board->getAnalogInputCount() <= 0 || slot < 0 || slot >= AdcGainSlots)
            continue;
        for (int j = 0; j < BoardChannels; ++j) {
            const int word = adcGainWord(board->getAdcCorrectionHundredths(j), offset);
            // Little-endian words at byte 2 * (slot * 8 + j): slot 1, channel 3 lands in bytes 22
            // and 23.
            uint8_t *target = block + 2 * (slot * BoardChannels + j);
            target[0] = uint8_t(word);
            target[1] = uint8_t(word >> 8);
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_imageMutex);
        // The image is updated before the send, so adcGainBlock already returns the new words
        // during the transfer.
        std::memcpy(m_adcGains, block, sizeof(block));
    }
    writeCycloneAdcGains(block);
}

void CycloneHardware::setDspOutputSelection(unsigned index, int value)
{
    if (index >= unsigned(DspOutputSelections)) {
        std::printf("setDspOutputSelection: wrong DSP index: %i\n", int(index));
        return;
    }
    std::lock_guard<std::mutex> lock(m_imageMutex);
    m_dspOutputSelection[index] = value;
}

int CycloneHardware::getDspOutputSelection(unsigned index)
{
    if (index >= unsigned(DspOutputSelections)) {
        std::printf("getDspOutputSelection: wrong DSP index: %i\n", int(index));
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_imageMutex);
    return m_dspOutputSelection[index];
}

void CycloneHardware::writeDspOutputSelection()
{
    int selection[DspOutputSelections];
    {
        std::lock_guard<std::mutex> lock(m_imageMutex);
        std::copy(m_dspOutputSelection, m_dspOutputSelection + DspOutputSelections, selection);
    }
    writeCycloneDspOutputSelection(selection[0], selection[1], selection[2]);
}

// Changes only the image: writeAesStatus sends it, and updateAesStatusBlock overwrites the bytes
// it rebuilds.
void CycloneHardware::setAesStatus(unsigned byteIndex, int value)
{
    if (byteIndex >= unsigned(AesStatusBytes)) {
        std::printf("CycloneHardware::setAesStatus: invalid byteIndex: %i\n", int(byteIndex));
        return;
    }
    std::lock_guard<std::mutex> lock(m_imageMutex);
    m_aesStatus[byteIndex] = uint8_t(value);
}

void CycloneHardware::writeAesStatus()
{
    uint8_t block[AesStatusBytes];
    aesStatusBlock(block);
    // Sent twice, with control bit 19 set and then cleared, which leaves the bit at 0. The CRC in
    // byte 23 is not recomputed here.
    setCycloneControlBit19(1);
    writeCycloneAesStatus(block);
    setCycloneControlBit19(0);
    writeCycloneAesStatus(block);
}

int CycloneHardware::getStatusByte(unsigned index)
{
    // In demo mode every index reads 0, even an out-of-range one.
    if (isDemo())
        return 0;
    if (index >= unsigned(StatusBytes)) {
        std::printf("CycloneHardware::getStatusByte: index out of range: %i\n", int(index));
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_imageMutex);
    return m_statusBytes[index];
}

// takeStatus copies with memcpy using the sizes of the CycloneStatus arrays, so their counts must
// match these image sizes.
static_assert(CycloneStatus::StatusBytes == CycloneHardware::StatusBytes, "status block size");
static_assert(CycloneStatus::ReceiverChannels == CycloneHardware::ReceiverChannels, "receivers");
static_assert(CycloneStatus::PhasePairs == CycloneHardware::InputPairs, "phase pairs");
static_assert(CycloneStatus::FrequencyCounters == CycloneHardware::FrequencyCounters, "counters");

void CycloneHardware::takeStatus(CycloneStatus *status)
{
    {
        // All four images are copied in one lock hold, so the snapshot comes from a single update;
        // the base version would lock once per getter call.
        std::lock_guard<std::mutex> lock(m_imageMutex);
        std::memcpy(status->statusBytes, m_statusBytes, sizeof(status->statusBytes));
        std::memcpy(status->hwStatus, m_aesHwStatus, sizeof(status->hwStatus));
        for (int i = 0; i < CycloneStatus::PhasePairs; ++i)
            status->phase[i] = bigEndian16(m_aesPhase + 2 * i);
        std::memcpy(status->freqCounter, m_aesFreqCounter, sizeof(status->freqCounter));
    }
    // Demo values overwrite the copied bytes after the lock is released.
    if (isDemo()) {
        std::memset(status->statusBytes, 0, sizeof(status->statusBytes));
        std::memset(status->hwStatus, AesStatusLock & 0xFF, sizeof(status->hwStatus));
    }
    // The remaining fields come from atomics and isDemo, so they are read outside the lock.
    fillWordStatus(status);
}

int CycloneHardware::getAesHwStatusByte(unsigned index)
{
    // Demo mode answers before the range check, for any index.
    if (isDemo())
        return AesStatusLock & 0xFF;
    if (index >= unsigned(ReceiverChannels)) {
        std::printf("CycloneHardware::getAesHwStatusByte: index out of range: %i\n", int(index));
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_imageMutex);
    return m_aesHwStatus[index];
}

int CycloneHardware::getAesPhaseByte(unsigned pair)
{
    if (pair >= unsigned(InputPairs)) {
        std::printf("CycloneHardware::getAesPhaseByte: index out of range: %i\n", int(2 * pair));
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_imageMutex);
    // Pair k is bytes 2k and 2k+1 of m_aesPhase.
    return bigEndian16(m_aesPhase + 2 * pair);
}

int CycloneHardware::getAesFreqCounter(unsigned pair)
{
    if (pair >= unsigned(FrequencyCounters)) {
        std::printf("CycloneHardware::m_aesFreqCounter: index out of range: %i\n", int(pair));
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_imageMutex);
    return m_aesFreqCounter[pair];
}

// While demo data runs the secondary status reads as an SDI signal without
// groups; the getters answer that, so the hardware update thread need not
// read the setting.
void CycloneHardware::readStatus()
{
    m_status = readCycloneStatus();
    m_sdiStatus = readSecondCycloneStatus();
}

int CycloneHardware::getSamplerate()
{
    const int rate = int(m_status.load() & SamplerateMask);
    // Never 0: a zero rate field reads as 1 Hz, which also holds before the first readStatus.
    return rate == 0 ? 1 : rate;
}

bool CycloneHardware::isSyncLocked()
{
    // With SDI as sync reference, lock follows the SDI signal bit instead of bit 18 of the main
    // status.
    if (globalConfig.SyncRef.getValue() == SyncRefSDI)
        return isSdiSignalPresent();
    return (m_status.load() & SyncLockBit) != 0;
}

bool CycloneHardware::hasSyncError()
{
    // Settings above SyncRefSDI never report a sync error, whatever the lock state.
    if (globalConfig.SyncRef.getValue() > SyncRefSDI)
        return false;
    return !isSyncLocked();
}

void CycloneHardware::update()
{
    // Status words come first, so checkSamplerateChange below sees this cycle's rate.
    readStatus();
    // readChannelStatusBlocks advances m_statusBlockIndex by 4 per update, modulo 48, so it
    // arrives here only as 0, 4, ..., 44. Phase, raw frequency, receiver status and the history
    // step each run once every 12 updates, in that order.
    switch (m_statusBlockIndex) {
    case 0:
        readStatusArea(PhaseAddress, FrequencyCounters, m_aesPhase);
        break;
    case 4:
        readStatusArea(FrequencyAddress, FrequencyCounters, m_aesFreqRaw);
        break;
    case 8:
        readStatusArea(ReceiverStatusAddress, ReceiverChannels, m_aesHwStatus);
        break;
    case 12:
        stepFrequencyHistory();
        break;
    default:
        break;
    }
    readChannelStatusBlocks();
    onStatusRead();
    checkSamplerateChange();
    // Remote pins are exchanged on every update, after the status work.
    m_remotePins.exchange();
}

// A read the link could not complete leaves the image as it was.
void CycloneHardware::readStatusArea(int address, int length, uint8_t *image)
{
    // The buffer holds 48 bytes, so length must not exceed ReceiverChannels; the callers pass 20,
    // 24 and 48.
    uint8_t buffer[ReceiverChannels];
    {
        std::lock_guard<std::mutex> lock(m_imageMutex);
        std::memcpy(buffer, image, length);
    }
    // The lock is not held during the link read, so a reader in between sees the old image.
    readCycloneStatusMemory(address, length, buffer);
    std::lock_guard<std::mutex> lock(m_imageMutex);
    std::memcpy(image, buffer, length);
}

void CycloneHardware::stepFrequencyHistory()
{
    std::lock_guard<std::mutex> lock(m_imageMutex);
    for (int k = 0; k < InputPairs; ++k) {
        // Each pair's newest big-endian word replaces its oldest of five history slots, and the
        // counter becomes their truncated mean. The history starts at zero, so a steady 1000 reads
        // 200, 400, 600, 800 and then 1000.
        m_aesFreqHistory[k][m_historyIndex] = bigEndian16(m_aesFreqRaw + 2 * k);
        int sum = 0;
        for (int reading : m_aesFreqHistory[k])
            sum += reading;
        m_aesFreqCounter[k] = sum / FrequencyHistory;
    }
    m_historyIndex = (m_historyIndex + 1) % FrequencyHistory;
}

void CycloneHardware::readChannelStatusBlocks()
{
    for (int i = 0; i < BlocksPerUpdate; ++i) {
        // Block i sits at byte 32 * i in both the FPGA area and m_statusBytes. The index carries
        // across calls, so each update continues where the previous one stopped.
        const int offset = StatusBlockSize * m_statusBlockIndex;
        readStatusArea(offset, ChannelStatusLength, m_statusBytes + offset);
        m_statusBlockIndex = (m_statusBlockIndex + 1) % ReceiverChannels;
    }
}

void CycloneHardware::checkSamplerateChange()
{
    const int rate = getSamplerate();
    // m_lastSamplerate starts at 0, so the first rate above 100 Hz notifies. Drift accumulates
    // against the last reported rate: after 48000, a reading of 48060 stays quiet and 48120
    // notifies.
    if (std::abs(rate - m_lastSamplerate) <= SamplerateChangeHz)
        return;
    m_lastSamplerate = rate;
    if (DspControllerHost *host = DspControllerHost::instance())
        host->onSamplerateChange();
}

// Default hook that does nothing; a subclass can override it to act on the freshly read images.
void CycloneHardware::onStatusRead() {}

void CycloneHardware::printRouting()
{
    std::printf("routing:\n");
    for (int d = 0; d < RoutingEntries; ++d) {
        const int s = getRoutedInput(unsigned(d));
        if (s == NoSource)
            continue;
        std::printf("%s <= %s\n", destinationLabel(d).toLatin1().constData(),
                    sourceLabel(s).toLatin1().constData());
    }
    std::printf("\n");
}

void CycloneHardware::updateInternalReferenceSamplerate()
{
    const int item = globalConfig.ReferenceSamplerate.getValue();
    const ReferenceRate *reference = &defaultReferenceRate;
    for (const ReferenceRate &candidate : referenceRates) {
        if (candidate.item == item)
            reference = &candidate;
    }
    m_internalReferenceSamplerate = reference->rate;
    // The rate is stored before the control word goes out.
    setCycloneControlInternalRate(reference->selector);
    std::printf("internal reference samplerate: %i Hz\n", reference->rate);
}

int CycloneHardware::getInternalReferenceSamplerate()
{
    return m_internalReferenceSamplerate;
}

void CycloneHardware::setGpioMode(int pin, int mode)
{
    // These GPIO methods forward to m_remotePins, whose exchange() runs at the end of every
    // update().
    m_remotePins.setGpioMode(pin, mode);
}

int CycloneHardware::getGpioMode(int pin)
{
    return m_remotePins.getGpioMode(pin);
}

void CycloneHardware::setGpioOutputs(int levels)
{
    m_remotePins.setGpioOutputs(levels);
}

int CycloneHardware::getGpioInputs()
{
    return m_remotePins.getGpioInputs();
}

void CycloneHardware::applyGpioModes()
{
    m_remotePins.applyGpioModes();
}

bool CycloneHardware::isSdiSignalPresent()
{
    return (uint32_t(getSdiStatus()) & SdiSignalBit) != 0;
}

int CycloneHardware::getSdiStatus()
{
    // In demo mode the word is DemoSdiStatus, whatever readStatus last stored.
    return int(isDemo() ? DemoSdiStatus : m_sdiStatus.load());
}

bool CycloneHardware::isSdiGroupPresent(unsigned group)
{
    // In demo mode groups 0 to 3 are reported present, independent of the demo status word, whose
    // group bits are clear.
    if (isDemo())
        return group < unsigned(DemoSdiGroups);
    if (group >= unsigned(SdiGroups))
        return false;
    // Example: group 2 is bit 8 of the secondary status word.
    return (m_sdiStatus.load() >> (group + SdiGroupShift)) & 1u;
}

void CycloneHardware::selectSyncReference() {}

// The caller's buffer must hold 48 bytes.
void CycloneHardware::aesStatusBlock(uint8_t out[AesStatusBytes]) const
{
    std::lock_guard<std::mutex> lock(m_imageMutex);
    std::memcpy(out, m_aesStatus, AesStatusBytes);
}

// 32 bytes: 16 little-endian gain words, slot 0 first.
void CycloneHardware::adcGainBlock(uint8_t out[2 * AdcGainWords]) const
{
    std::lock_guard<std::mutex> lock(m_imageMutex);
    std::memcpy(out, m_adcGains, sizeof(m_adcGains));
}
