/*
 * Picks the image class from a task list's words per frame and holds the conversions that images
 * share: level and sample words, reads of written blocks and bit fields, and signed fractions.
 * Rows are kept in a map by command number. row() gives read access, while subclasses size rows
 * with setRow and fill them through rowWords.
 */
#include "platform/simboard/simdspimage.h"

#include "platform/boardinterface/dspwords.h"
#include "platform/simboard/simloudnessimage.h"
#include "platform/simboard/simmulticorrelatorimage.h"
#include "platform/simboard/simprogrammemeterimage.h"
#include "platform/simboard/simspectrumimage.h"
#include "platform/simboard/simvectorscopeimage.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<SimDspImage> SimDspImage::create(int wordsPerFrame)
{
    // Each known frame size selects one image. Any other size yields null.
    if (wordsPerFrame == DspWords::ProgrammeMeterWordsPerFrame)
        return std::make_unique<SimProgrammeMeterImage>();
    if (wordsPerFrame == DspWords::LoudnessWordsPerFrame)
        return std::make_unique<SimLoudnessImage>();
    if (wordsPerFrame == DspWords::MulticorrelatorWordsPerFrame)
        return std::make_unique<SimMulticorrelatorImage>();
    if (wordsPerFrame == DspWords::SpectrumWordsPerFrame)
        return std::make_unique<SimSpectrumImage>();
    if (wordsPerFrame == DspWords::VectorscopeWordsPerFrame)
        return std::make_unique<SimVectorscopeImage>();
    return nullptr;
}

const std::vector<int32_t> *SimDspImage::row(int command) const
{
    auto it = m_rows.find(command);
    return it == m_rows.end() ? nullptr : &it->second;
}

int32_t SimDspImage::levelWord(double level)
{
    // Zero, negative levels and NaN all fail this test and give 0.
    if (!(level > 0.0))
        return 0;
    // Example: level 2.0 gives FullScale/2 with the reciprocal bit set, while level 0.5 gives
    // FullScale/2 with no flag.
    if (level >= 1.0)
        return int32_t(DspWords::FullScale / level) | DspWords::ReciprocalBit;
    return int32_t(level * DspWords::FullScale);
}

int32_t SimDspImage::blockWord(const Blocks &blocks, int command, int index, int32_t fallback)
{
    auto it = blocks.find(command);
    // A missing block, a negative index or an index past the block's end all fall back.
    if (it == blocks.end() || index < 0 || size_t(index) >= it->second.size())
        return fallback;
    return int32_t(it->second[size_t(index)]);
}

int SimDspImage::bitField(const Blocks &blocks, int command, int firstWord, int index, int bits,
                          int32_t fallback)
{
    const int32_t word = blockWord(blocks, command, firstWord + index / 8, fallback);
    // Example: bits 2, index 10 reads word firstWord+1, shifts it by 2x2=4 and masks with 3.
    return (word >> (bits * (index % 8))) & ((1 << bits) - 1);
}

double SimDspImage::signedFraction(uint32_t word)
{
    // Moving bit 23 to the top and shifting back arithmetically sign-extends it: 0xFFFFFF becomes
    // -1.
    const int32_t value = int32_t(word << 8) >> 8;
    return double(value) / DspWords::FullScale;
}

int32_t SimDspImage::sampleWord(float sample)
{
    // Uses 2^23 steps per full scale: 1.0 rounds to 8388608, which is clamped to 8388607, and -1.0
    // stays -8388608.
    const double steps = std::round(double(sample) * 8388608.0);
    if (std::isnan(steps))
        return 0; // a float wave file may hold one
    return int32_t(std::clamp(steps, -8388608.0, 8388607.0));
}
