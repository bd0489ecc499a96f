/*
 * Turns 24-bit level words into decibels and display text, and back. init() fills the tables of
 * the shared dspValueFormat once: the dB of each ten-bit mantissa, the same in Q12 tenths, and the
 * dB of each shift count. A lookup normalises the magnitude into a mantissa index and a shift,
 * then subtracts the shift's dB from the mantissa's. The free functions split a word into
 * magnitude and direction, drop no-signal words and build read-outs from the cached texts.
 */
#include "utility/dspvalueformat.h"

#include "utility/mathutils.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

// The free functions read this instance's tables, so its init() must run before any of them.
DspValueFormat dspValueFormat;

namespace {

const int tableSize = 1024;
const int shiftCount = 24;
// One text per tenth from 0.0 to 149.9 dB; larger values use the last one.
const int textCount = 1500;
const int maxTenths = textCount - 1;
// 20 times log10 of 2: the dB that one left shift of the magnitude stands for.
const double dbPerShift = 6.020599913279622;
const int noSignalMagnitude = 100;
const float noSignalDb = -999.0f;

// Magnitude and direction of a word: bit 23 set is a level above full scale.
struct DspLevel
{
    int magnitude;
    bool aboveFullScale;
};

// With bit 23 set, the lower 23 bits are the reciprocal's magnitude; 0x800000 | 4194304 gives
// magnitude 4194304, above full scale.
DspLevel splitWord(int word)
{
    if (word & dspReciprocalBit)
        return {word & (dspReciprocalBit - 1), true};
    return {word, false};
}

} // namespace

void DspValueFormat::init()
{
    m_dbTable.reset(new float[tableSize]);
    m_dbTenthsQ12Table.reset(new int32_t[tableSize]);
    m_shiftTable.reset(new int32_t[shiftCount]);
    m_texts.reset(new std::array<char, 6>[textCount]);
    // A normalised index is at least 512, since bit 22 leads; index 0 is reached only when
    // normalize() gives up, as for magnitude 0.
    m_dbTable[0] = 0.0f;
    m_dbTenthsQ12Table[0] = 0;
    for (int i = 1; i < tableSize; ++i) {
        const float fraction = float(i) * (1.0f / 1024.0f);
        m_dbTable[i] = float(20.0 * std::log10(double(fraction)));
        // Tenths of a dB times 4096, so getSignedDbTenths can subtract and round in integers.
        m_dbTenthsQ12Table[i] = roundToInt(m_dbTable[i] * 10.0f * 16.0f * 256.0f);
    }
    for (int j = 0; j < shiftCount; ++j)
        m_shiftTable[j] = roundToInt(float(j * dbPerShift * 10 * 16 * 256));
    for (int i = 0; i < textCount; ++i)
        std::snprintf(m_texts[i].data(), m_texts[i].size(), "%3.1f", i / 10.0);
}

void DspValueFormat::normalize(int magnitude, int *index, int *shift)
{
    uint32_t value = uint32_t(magnitude);
    int count = 0;
    // Magnitude 1 needs 22 shifts; 8388607 needs none.
    while (!((value & 0x800000) == 0 && (value & 0x400000) != 0)) {
        value <<= 1;
        if (++count == shiftCount)
            break;
    }
    // A magnitude outside 1..8388607 never normalises; keep the table
    // reads in range all the same.
    *shift = count < shiftCount ? count : shiftCount - 1;
    *index = int((value >> 13) & (tableSize - 1));
}

float DspValueFormat::getDb(int magnitude) const
{
    int index;
    int shift;
    normalize(magnitude, &index, &shift);
    // The table dB is at most 0, and each shift takes 6.02 dB more; the sum is made positive, so
    // 4194304 gives 6.02.
    return std::fabs(float(double(m_dbTable[index]) + shift * -dbPerShift));
}

int DspValueFormat::getSignedDbTenths(int magnitude) const
{
    int index;
    int shift;
    normalize(magnitude, &index, &shift);
    const int d = m_dbTenthsQ12Table[index] - m_shiftTable[shift];
    // Adds half of 4096 before the shift, rounding to the nearest tenth in both signs: full
    // scale's d of about -348 gives 0, and 4194304's gives -60.
    if (d < 0)
        return -((2048 - d) >> 12);
    return (d + 2048) >> 12;
}

int DspValueFormat::getDbTenths(int magnitude) const
{
    const int tenths = getSignedDbTenths(magnitude);
    return tenths < 0 ? -tenths : tenths;
}

double DspValueFormat::getExactDbTenths(int magnitude) const
{
    if (magnitude <= 0)
        return -INFINITY;
    // 200 times log10 of the magnitude over 2^23 is tenths of a dB, computed from the magnitude
    // itself rather than from the tables' ten bits.
    return std::fabs(200.0 * std::log10(magnitude / 8388608.0));
}

const char *DspValueFormat::getText(int magnitude) const
{
    if (magnitude <= 0)
        return "";
    const int tenths = getDbTenths(magnitude);
    // A level deeper than 149.9 dB shows "149.9".
    return m_texts[tenths > maxTenths ? maxTenths : tenths].data();
}

const char *DspValueFormat::getTenthsText(int tenths) const
{
    // Zero and negative values show "0", not the table's "0.0".
    if (tenths <= 0)
        return "0";
    return m_texts[tenths > maxTenths ? maxTenths : tenths].data();
}

float DspValueFormat::getLog10(float x) const
{
    return float(std::log10(double(x)));
}

float dspWordToDb(int word)
{
    int tenths;
    if (!dspWordToTenths(word, &tenths))
        return noSignalDb;
    if (std::abs(tenths) > maxTenths)
        return 150.0f;
    return float(tenths) / 10.0f;
}

bool dspWordToTenths(int word, int *tenths)
{
    const DspLevel level = splitWord(word);
    // A magnitude of 100 or less, 0 included, carries no level and leaves *tenths unwritten.
    if (level.magnitude <= noSignalMagnitude)
        return false;
    // Above full scale the level is positive, else negative: word 4194304 gives -60, and 0x800000
    // | 4194304 gives +60.
    const int magnitude = dspValueFormat.getDbTenths(level.magnitude);
    *tenths = level.aboveFullScale ? magnitude : -magnitude;
    return true;
}

float dspWordToDbExact(int word)
{
    const DspLevel level = splitWord(word);
    if (level.magnitude <= noSignalMagnitude)
        return noSignalDb;
    const double exact = dspValueFormat.getExactDbTenths(level.magnitude);
    if (exact >= 1500.0)
        return 150.0f;
    return float(level.aboveFullScale ? exact : -exact) / 10.0f;
}

void formatReadOut(int tenths, int minimum, int maximum, char *buffer, size_t size,
                   const ReadOutNumber &number)
{
    if (!buffer || size == 0)
        return;
    buffer[0] = '\0';
    if (tenths < minimum)
        return;
    if (tenths < maximum) {
        if (!number(tenths, buffer, size))
            buffer[0] = '\0';
        return;
    }
    // The ">" and a terminator need two bytes; a smaller buffer stays empty.
    if (size < 2)
        return;
    buffer[0] = '>';
    // Tenths 130 with maximum 120 and writeDecimal gives ">12.0".
    if (!number(maximum, buffer + 1, size - 1))
        buffer[0] = '\0';
}

namespace {

// "%3.1f" of the value: the read-outs that carry an offset.
bool writeDecimal(int tenths, char *buffer, size_t size)
{
    std::snprintf(buffer, size, "%3.1f", tenths / 10.0);
    return true;
}

// The table's text of the magnitude after a "-" for a negative value.
bool writeTableText(int tenths, char *buffer, size_t size)
{
    // For example, -65 becomes "-" followed by the table's "6.5".
    const int magnitude = tenths < 0 ? -tenths : tenths;
    std::snprintf(buffer, size, "%s%s", tenths < 0 ? "-" : "", dspValueFormat.getTenthsText(magnitude));
    return true;
}

} // namespace

void formatDspWordDb(int word, char *buffer, size_t bufferSize, int offset, int minimum,
                     int maximum)
{
    if (!buffer || bufferSize == 0)
        return;
    buffer[0] = '\0';
    int tenths;
    // No text for no-signal words or for levels past 149.9 dB.
    if (!dspWordToTenths(word, &tenths) || std::abs(tenths) > maxTenths)
        return;
    // The offset counts ten tenths per dB: level -65 with offset 3 becomes -35, written "-3.5".
    if (offset != 0)
        formatReadOut(tenths + 10 * offset, minimum, maximum, buffer, bufferSize, writeDecimal);
    else
        formatReadOut(tenths, minimum, maximum, buffer, bufferSize, writeTableText);
    // No minus sign before a zero value.
    char *sign = buffer[0] == '>' ? buffer + 1 : buffer;
    if (std::strcmp(sign, "-0") == 0 || std::strcmp(sign, "-0.0") == 0)
        std::memmove(sign, sign + 1, std::strlen(sign));
}

int linearToDspWord(float factor)
{
    // The comparison is false for NaN, so NaN, zero and negative factors all give word 0.
    if (!(factor > 0.0f))
        return 0;
    // At 1 and above the word holds the reciprocal: factor 2 gives 4194303 with bit 23 set.
    if (factor >= 1.0f)
        return int((1.0 / factor) * dspFullScale) | dspReciprocalBit;
    return int(factor * float(dspFullScale));
}

float dbToLinear(float db)
{
    return float(std::pow(10.0, db / 20.0));
}

int dbToDspWord(float db)
{
    // No level at all: the lowest word, as minus infinity gives.
    if (std::isnan(db))
        return 0;
    // From 0 dB up the word holds the reciprocal: +6.02 dB gives about half of full scale, with
    // bit 23 set.
    if (db >= 0.0f)
        return int(dbToLinear(-db) * float(dspFullScale)) | dspReciprocalBit;
    return int(dbToLinear(db) * float(dspFullScale));
}

int comparableDspWord(int word)
{
    // Above full scale, the reciprocal magnitude shrinks as the level grows; XOR with 0x7FFFFF
    // flips it so it grows, and bit 23 keeps it above every plain word. For example, 0x800000 |
    // 4194303 becomes 0x800000 | 4194304.
    return word <= dspFullScale ? word : word ^ dspFullScale;
}
