#include "utility/dspvalueformat.h"

#include "utility/mathutils.h"

#include <cmath>
#include <cstdio>
#include <cstring>

DspValueFormat dspValueFormat;

namespace {

const int tableSize = 1024;
const int shiftCount = 24;
const int textCount = 1500;
const int maxTenths = textCount - 1;
const double dbPerShift = 6.020599913279622;
const int noSignalMagnitude = 100;
const float noSignalDb = -999.0f;

// Magnitude and direction of a word: bit 23 set is a level above full scale.
struct DspLevel
{
    int magnitude;
    bool aboveFullScale;
};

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
    m_dbTable[0] = 0.0f;
    m_dbTenthsQ12Table[0] = 0;
    for (int i = 1; i < tableSize; ++i) {
        const float fraction = float(i) * (1.0f / 1024.0f);
        m_dbTable[i] = float(20.0 * std::log10(double(fraction)));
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
    return std::fabs(float(double(m_dbTable[index]) + shift * -dbPerShift));
}

int DspValueFormat::getSignedDbTenths(int magnitude) const
{
    int index;
    int shift;
    normalize(magnitude, &index, &shift);
    const int d = m_dbTenthsQ12Table[index] - m_shiftTable[shift];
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
    return std::fabs(200.0 * std::log10(magnitude / 8388608.0));
}

const char *DspValueFormat::getText(int magnitude) const
{
    if (magnitude <= 0)
        return "";
    const int tenths = getDbTenths(magnitude);
    return m_texts[tenths > maxTenths ? maxTenths : tenths].data();
}

const char *DspValueFormat::getTenthsText(int tenths) const
{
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
    const DspLevel level = splitWord(word);
    if (level.magnitude <= noSignalMagnitude)
        return noSignalDb;
    const int tenths = dspValueFormat.getDbTenths(level.magnitude);
    if (tenths > maxTenths)
        return 150.0f;
    const float db = float(tenths) / 10.0f;
    return level.aboveFullScale ? db : -db;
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

void formatDspWordDb(int word, char *buffer, size_t bufferSize, int offset, int minimum,
                     int maximum)
{
    if (!buffer || bufferSize == 0)
        return;
    buffer[0] = '\0';
    const DspLevel level = splitWord(word);
    if (level.magnitude <= noSignalMagnitude)
        return;
    const int tenths = dspValueFormat.getDbTenths(level.magnitude);
    if (tenths > maxTenths)
        return;
    const int signedTenths = level.aboveFullScale ? tenths : -tenths;
    if (offset != 0) {
        const int v = signedTenths + 10 * offset;
        if (v < minimum)
            return;
        if (v < maximum)
            std::snprintf(buffer, bufferSize, "%3.1f", v / 10.0);
        else
            std::snprintf(buffer, bufferSize, ">%3.1f", maximum / 10.0);
    } else {
        int shown = signedTenths;
        if (shown < minimum)
            return;
        const bool capped = shown >= maximum;
        if (capped)
            shown = maximum;
        const int magnitude = shown < 0 ? -shown : shown;
        std::snprintf(buffer, bufferSize, "%s%s%s", capped ? ">" : "", shown < 0 ? "-" : "",
                      dspValueFormat.getTenthsText(magnitude));
    }
    // No minus sign before a zero value.
    char *sign = buffer[0] == '>' ? buffer + 1 : buffer;
    if (std::strcmp(sign, "-0") == 0 || std::strcmp(sign, "-0.0") == 0)
        std::memmove(sign, sign + 1, std::strlen(sign));
}

int linearToDspWord(float factor)
{
    if (!(factor > 0.0f))
        return 0;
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
    if (db >= 0.0f)
        return int(dbToLinear(-db) * float(dspFullScale)) | dspReciprocalBit;
    return int(dbToLinear(db) * float(dspFullScale));
}

int comparableDspWord(int word)
{
    return word <= dspFullScale ? word : word ^ dspFullScale;
}
