/*
 * Implements the base driver of a processor core. The constructor lays out the words of one frame
 * from the command table and allocates the frame buffer, and getData reads words of the latest
 * fetched frame. The task-list calls collect and start the link's per-frame transfers, while
 * writes, boot and scale tables go out over the SPI link. The frame index and frame count are
 * process-wide atomics shared by every processor object: the fetch sets them and getData reads
 * them.
 */
#include "dsp/dsp.h"

#include "config/globalconfig.h"
#include "dsp/dspmeterscales.h"
#include "utility/dspvalueformat.h"
#include "hardware/mainboard.h"
#include "hardware/spilink.h"
#include "utility/functiontrace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::atomic<bool> dspDemoDataMode{false};

namespace {

// These are shared by every processor object, not kept per core.
std::atomic<int> latestFrameIndex{0};
std::atomic<int> fetchedFrameCount{0};

} // namespace

Dsp::Dsp(const char *imageName, int chip, int core, DspCommand *commands, int rowCount)
    : m_commands(commands)
    , m_rowCount(rowCount)
    , m_imageName(imageName)
    , m_chip(chip)
    , m_core(core)
{
    FunctionTrace trace("dsp/dsp.cpp", "Dsp::Dsp");
    // The offsets are running sums. Rows of 3, 5 and 2 words get offsets 0, 3 and 8, and a frame
    // then holds 10 words.
    for (int row = 0; row < m_rowCount; ++row) {
        m_commands[row].offset = m_wordsPerFrame;
        m_wordsPerFrame += m_commands[row].words;
    }
    // The buffer is zero-initialised, so getData before any fetch returns 0.
    m_data.reset(new int[size_t(MaxFrames) * size_t(m_wordsPerFrame)]());
    // The flag is global, so the setting read by the most recently made processor object decides
    // it.
    if (globalConfig.Demo.value) {
        dspDemoDataMode = true;
        std::printf("Starting system in DEMO-DATA modus \n");
    } else {
        dspDemoDataMode = false;
        std::printf("Starting system in REAL-DATA modus \n");
    }
}

Dsp::~Dsp() = default;

int Dsp::getData(int row, int index)
{
    if (row < 0 || row >= m_rowCount) {
        std::printf("%s: dsp command out of range: %i\n", m_imageName, row);
        return 0;
    }
    const DspCommand &command = m_commands[row];
    if (index < 0 || index >= command.words) {
        std::printf("%s: dsp data index out of range. Command: %s, index: %i\n", m_imageName,
                    command.name, index);
        return 0;
    }
    // For example, with 10 words per frame, latest frame 2, row offset 3 and index 1, the word
    // read is element 3 + 1 + 20 = 24.
    return m_data[command.offset + index + m_wordsPerFrame * latestFrame()];
}

void Dsp::writeConfig() {}

void Dsp::recalcSamplerateConfig() {}

void Dsp::onSamplerateChange() {}

const char *Dsp::getImageName() const
{
    return m_imageName;
}

void Dsp::setupRouting() {}

void Dsp::update() {}

void Dsp::writeData(int command, const int *words, int count)
{
    spiWriteDspData(m_chip, m_core, command, words, count);
}

void Dsp::beginTaskList()
{
    m_taskList.clear();
}

void Dsp::addTask(int row, int mode)
{
    if (row < 0 || row >= m_rowCount) {
        std::printf("dsp command out of range: %i\n", row);
        return;
    }
    const DspCommand &command = m_commands[row];
    // The record carries the row's offset and size, so the link places the row's words at the same
    // position in every frame.
    m_taskList.push_back({m_chip, m_core, command.command, command.offset, command.words, mode});
}

bool Dsp::endTaskList()
{
    FunctionTrace trace("dsp/dsp.cpp", "Dsp::endTaskList");
    // The link takes one contiguous array of six-word records.
    const std::vector<DspTask> entries(m_taskList);
    TaskListRequest request{m_chip * 2 + m_core, entries.data(), int(entries.size()),
                            m_wordsPerFrame};
    // Any nonzero result from the link counts as a refusal.
    m_taskListStarted = spiStartTaskList(&request) == 0;
    return m_taskListStarted;
}

void Dsp::boot()
{
    dspBoot(m_chip, m_core, getImageName());
}

void Dsp::writeScales()
{
    for (int i = 0; i < m_scaleNames.size(); ++i) {
        const QByteArray name = m_scaleNames.at(i).toLocal8Bit();
        std::printf("writing scale: %s\n", name.constData());
        const DspMeterScale *scale = findDspMeterScale(m_scaleNames.at(i));
        // A name with no known scale is skipped, but it still takes up its command number.
        if (!scale)
            continue;
        // The table holds 2 x (segments + 5) words, so a scale of 10 segments sends 30 words.
        writeData(i + 2, scale->dspTable(), 2 * (scale->segmentCount() + 5));
    }
}

int Dsp::getScaleIndex(const QString &name) const
{
    return m_scaleNames.indexOf(name);
}

// Every call counts a group until four are counted, also one whose words no
// longer fit: the programs read the count as the number of groups asked for.
int *Dsp::addSurround2StereoGroup(int channels)
{
    // The block's first element is the group count; the parameter words follow it.
    int &groups = m_surround2Stereo[0];
    if (groups >= MaxSurround2StereoGroups)
        return nullptr;
    ++groups;
    // For example, 2 channels need 7 words. The count stops at four groups even though 76 words
    // would hold more.
    const int words = 3 + 2 * channels;
    if (channels < 0 || m_surround2StereoUsed + words > Surround2StereoWords)
        return nullptr;
    // The words start after the count element, at the first unused word.
    int *first = m_surround2Stereo + 1 + m_surround2StereoUsed;
    m_surround2StereoUsed += words;
    return first;
}

void Dsp::dumpData()
{
    for (int row = 0; row < m_rowCount; ++row) {
        const DspCommand &command = m_commands[row];
        std::printf("command %s, number: %i, size: %i\n", command.name, command.command,
                    command.words);
        for (int i = 0; i < command.words; ++i)
            std::printf("  %04x: %06x\n", i, getData(row, i));
    }
}

int Dsp::getDspRoutingRamOffset(int chip, int core, int channel)
{
    // For example, chip 1, core 0 and channel 5 give 16 + 2 = 18. An odd channel then adds 16
    // times the chip count.
    int offset = (core + 2 * chip) * 8 + channel / 2;
    if (channel % 2 != 0)
        offset += 16 * getDspChipCount();
    return offset;
}

const char *Dsp::displayNum(int word)
{
    static char text[32];
    // Without the reciprocal bit the text is 20·log10(word / 8388607), so 8388607 shows "  0.00".
    // With the bit, the low 23 bits are used, the sign is flipped and the text is left-aligned.
    if ((word & dspReciprocalBit) == 0)
        std::snprintf(text, sizeof(text), "%6.2f", 20.0 * std::log10(word / 8388607.0));
    else
        std::snprintf(text, sizeof(text), "%-6.2f",
                      -20.0 * std::log10((word & 0x7FFFFF) / 8388607.0));
    return text;
}

int Dsp::latestFrame()
{
    return latestFrameIndex.load();
}

void Dsp::setLatestFrame(int frame)
{
    // The clamp keeps getData inside the buffer whatever frame number is passed.
    latestFrameIndex = std::clamp(frame, 0, MaxFrames - 1);
}

int Dsp::fetchedFrames()
{
    return fetchedFrameCount.load();
}

void Dsp::setFetchedFrames(int frames)
{
    fetchedFrameCount = std::clamp(frames, 0, int(MaxFrames));
    // Zero frames gives a latest frame of -1, which the clamp turns into 0.
    setLatestFrame(frames - 1);
}
