#ifndef UTILITY_DSPVALUEFORMAT_H
#define UTILITY_DSPVALUEFORMAT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// Conversions of 24-bit signal-processor level words. Bit 23 clear: a linear
// magnitude, full scale 8388607 = 0 dB; bit 23 set: a reciprocal
// (8388607 / magnitude) for levels above full scale. Magnitudes of 100 and
// less mean no signal (-999.0 dB).
class DspValueFormat
{
public:
    // Builds the tables; once, at start-up, before any conversion.
    void init();
    bool isInitialized() const { return m_dbTable != nullptr; }

    // Magnitudes 1 to 8388607.
    float getDb(int magnitude) const;
    int getSignedDbTenths(int magnitude) const;
    int getDbTenths(int magnitude) const;
    double getExactDbTenths(int magnitude) const;
    const char *getText(int magnitude) const;
    const char *getTenthsText(int tenths) const;
    float getLog10(float x) const;

private:
    // Bits 22..13 of the magnitude shifted until bit 22 leads, and the shift.
    static void normalize(int magnitude, int *index, int *shift);

    std::unique_ptr<float[]> m_dbTable;
    std::unique_ptr<int32_t[]> m_dbTenthsQ12Table;
    std::unique_ptr<int32_t[]> m_shiftTable;
    std::unique_ptr<std::array<char, 6>[]> m_texts;
};

extern DspValueFormat dspValueFormat;

const int dspFullScale = 8388607;
const int dspReciprocalBit = 0x800000;

float dspWordToDb(int word);
float dspWordToDbExact(int word);
// The level of a word in signed tenths of a dB (the tables' rounding);
// false when the word carries no level (no signal).
bool dspWordToTenths(int word, int *tenths);
// Writes the text of a value in tenths into buffer (size bytes, always
// terminated); false when the value has no text.
using ReadOutNumber = std::function<bool(int tenths, char *buffer, size_t size)>;
// The text of a numeric read-out of `tenths` within its range (minimum and
// maximum in the same tenths), into buffer (size bytes, always terminated):
// empty below the minimum; at and above the maximum a ">" and the
// maximum's number; else the value's number. Empty as well when `number`
// has no text for the value it is given.
void formatReadOut(int tenths, int minimum, int maximum, char *buffer, size_t size,
                   const ReadOutNumber &number);
// The display text of a level into buffer (bufferSize bytes, always
// terminated); offset in whole dB, minimum and maximum in tenths of a dB.
void formatDspWordDb(int word, char *buffer, size_t bufferSize, int offset, int minimum,
                     int maximum);
int linearToDspWord(float factor);
float dbToLinear(float db);
// Minus infinity and NaN give 0, plus infinity 0x800000.
int dbToDspWord(float db);
// Grows with the level, also above full scale.
int comparableDspWord(int word);

#endif
