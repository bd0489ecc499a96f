/*
 * Provides the default behaviour of an I/O board. Channel offsets are computed from the slot
 * unless the mainboard is the standard one, and a board has no temperature and no sync references
 * by default. The board keeps eight 16-bit ADC corrections in hundredths of a dB: setAdcCorrection
 * converts from dB, getAdcCorrection converts back, and a board record can overwrite all eight.
 */
#include "hardware/board/board.h"

#include "hardware/mainboard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

const int StandardAnalogInputOffset = 6;
const int SlotChannels = 8;
const int FirstOutputSlot = 2;
const int RecordCorrectionOffset = 8;

bool isAdcChannel(int channel)
{
    return channel >= 0 && channel < Board::AdcChannels;
}

// Hundredths of a dB, truncated toward zero, held in 16 bits: a value beyond
// that range saturates and NaN counts as no correction.
int16_t correctionWord(float value)
{
    // Example: 1.239 dB gives 123.9, truncated to 123; 400 dB gives 40000, clamped to 32767.
    const float hundredths = value * 100.0f;
    if (std::isnan(hundredths))
        return 0;
    const float limited = std::clamp(hundredths, float(std::numeric_limits<int16_t>::min()),
                                     float(std::numeric_limits<int16_t>::max()));
    return int16_t(limited);
}

} // namespace

Board::Board(int slot)
    : m_slot(slot)
{
    std::fill(m_adcCorrection, m_adcCorrection + AdcChannels, int16_t(0));
}

Board::~Board() = default;

void Board::update() {}

float Board::getTemperature() const
{
    return 0.0f;
}

int Board::getAesReferenceCount() const
{
    return 0;
}

int Board::getAesReferenceIndex(int) const
{
    return 0;
}

int Board::getAnalogInputOffset() const
{
    // On other mainboards analog inputs start at slot x 8 and the other three kinds two slots
    // further on; slot 1 gives 8 and 24.
    return isStandardMainboard() ? StandardAnalogInputOffset : m_slot * SlotChannels;
}

int Board::getDigitalInputOffset() const
{
    return isStandardMainboard() ? 0 : (m_slot + FirstOutputSlot) * SlotChannels;
}

int Board::getAnalogOutputOffset() const
{
    return isStandardMainboard() ? 0 : (m_slot + FirstOutputSlot) * SlotChannels;
}

int Board::getDigitalOutputOffset() const
{
    return isStandardMainboard() ? 0 : (m_slot + FirstOutputSlot) * SlotChannels;
}

// A channel outside 0 to 7 has no correction and is not written.
void Board::setAdcCorrection(int channel, float value)
{
    // Boards without analog inputs ignore the call, so their table stays all zero.
    if (getAnalogInputCount() > 0 && isAdcChannel(channel))
        m_adcCorrection[channel] = correctionWord(value);
}

float Board::getAdcCorrection(int channel) const
{
    // A stored -250 reads as -2.5 dB; a board without analog inputs reads 0 whatever is stored.
    if (getAnalogInputCount() <= 0)
        return 0.0f;
    return float(getAdcCorrectionHundredths(channel) / 100.0);
}

int Board::getAdcCorrectionHundredths(int channel) const
{
    return isAdcChannel(channel) ? m_adcCorrection[channel] : 0;
}

void Board::storeAdcCorrection() {}

void Board::loadAdcCorrection() {}

void Board::loadAdcCorrection(const uint8_t record[RecordSize])
{
    for (int i = 0; i < AdcChannels; ++i) {
        const uint8_t *p = record + RecordCorrectionOffset + 2 * i;
        // Bytes 0xFF, 0x38 give 0xFF38, which as a signed 16-bit value is -200, that is -2 dB;
        // unlike setAdcCorrection, this writes regardless of the analog input count.
        m_adcCorrection[i] = int16_t(uint16_t(p[0] << 8 | p[1]));
    }
}
