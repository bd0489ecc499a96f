#include "platform/simboard/simspidsp.h"

#include "platform/boardinterface/dspwords.h"
#include "platform/boardinterface/fpgainterface.h"
#include "platform/boardinterface/i2cinterface.h"
#include "platform/boardinterface/spiinterface.h"
#include "platform/simboard/simaudiosignal.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simfpgai2c.h"
#include "platform/simboard/simframerate.h"
#include "platform/simboard/simi2cbus.h"
#include "platform/simboard/simssc.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

std::vector<uint32_t> copyWords(const void *data, int words)
{
    std::vector<uint32_t> out(words > 0 ? words : 0);
    if (!out.empty())
        std::memcpy(out.data(), data, out.size() * sizeof(uint32_t));
    return out;
}

std::vector<uint32_t> readScript(const std::string &file)
{
    std::vector<uint32_t> words;
    std::ifstream in(file);
    std::string token;
    while (in >> token)
        words.push_back(static_cast<uint32_t>(std::strtoul(token.c_str(), nullptr, 0)));
    return words;
}

// The routing output that feeds processor input `input` of a core: even
// inputs of core 0 at 64 to 71, core 1 at 72 to 79, odd inputs 16 further.
int routingOutput(int core, int input)
{
    return 64 + core * 8 + input / 2 + (input % 2 ? 16 : 0);
}

const int NoSource = 0xFF;
// Routing sources 192 to 199: the sample-memory channels, the audio the
// program sends through the sample ring.
const int FirstRingSource = 192;
const int RingChannels = 8;
// Bits 28 to 31 of the FPGA control word: channels sent to the sample memory.
int ringChannelsSent(uint32_t controlWord)
{
    return int(controlWord >> 28);
}
// Slot of a sample-memory channel in a frame of `channels` words: the
// even channels first, then the odd ones (0, 2, 4, 6, 1, 3, 5, 7 for eight).
int ringSlot(int channel, int channels)
{
    if (channels < 2)
        return channel;
    return (channel % 2) * (channels / 2) + channel / 2;
}

} // namespace

SimSpiDsp::SimSpiDsp(SimBoard &board)
    : SimDevice(board)
    , m_records(board.config().intValue("spi.log", 20000))
{
    const BoardConfig &config = board.config();
    m_frameRate = SimFrameRate::millihertz(config, "spi.framerate");
    const std::string script = config.value("spi.script");
    if (!script.empty())
        m_script = readScript(script);
}

int SimSpiDsp::open(int)
{
    if (board().config().intValue("spi.fail.open") != 0)
        return -ENOENT;
    return 0;
}

std::vector<SimSpiDsp::Record> SimSpiDsp::records() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records.requests();
}

std::vector<unsigned long> SimSpiDsp::requestNumbers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<unsigned long> numbers;
    for (const Record &r : m_records.items())
        numbers.push_back(r.request);
    return numbers;
}

void SimSpiDsp::clearRecords()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.clear();
}

void SimSpiDsp::setScript(const std::vector<uint32_t> &words)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script = words;
    m_scriptPosition = 0;
}

bool SimSpiDsp::isStarted() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_started;
}

int SimSpiDsp::ioctl(unsigned long request, void *arg)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record record;
    record.request = request;
    int rc = 0;
    if (static_cast<long long>(request) == board().config().intValue("spi.fail.request", -1)) {
        rc = request == SPI_DSP_GET_TASKLIST_DATA ? -SpiTimeoutError : -EIO;
    } else {
        switch (request) {
        case SpiDspResetRequest:
            m_started = false;
            m_wordsPerFrame[0] = m_wordsPerFrame[1] = 0;
            for (Core &core : m_cores)
                core = Core();
            releaseSampleMemory();
            break;
        case SpiDspBootRequest:
            rc = boot(arg, record);
            break;
        case SpiDspStartRequest:
            m_started = true;
            break;
        case SpiDspStopRequest:
            m_started = false;
            break;
        case SpiDspWriteRequest:
        case SpiDspWriteRunningRequest:
            rc = writeData(arg, record);
            break;
        case SpiStartTaskListRequest:
            rc = startTaskList(arg, record);
            break;
        case SpiStopTaskListRequest:
            m_wordsPerFrame[0] = m_wordsPerFrame[1] = 0;
            releaseSampleMemory();
            break;
        case SPI_DSP_GET_TASKLIST_DATA:
            rc = fetch(arg, record);
            break;
        default:
            return -ENOTTY;
        }
    }
    m_records.add(std::move(record));
    return rc;
}

int SimSpiDsp::boot(const void *arg, Record &record)
{
    if (!arg)
        return -EFAULT;
    const auto *req = static_cast<const DspBootRequest *>(arg);
    record.chip = req->chip;
    record.core = req->core;
    record.words = req->words;
    if (req->words < 0 || (req->words > 0 && !req->data))
        return -EINVAL;
    record.data = copyWords(req->data, req->words);
    // A new image forgets what the core was told.
    if (req->chip == 0 && (req->core == 0 || req->core == 1))
        m_cores[req->core] = Core();
    return 0;
}

int SimSpiDsp::writeData(const void *arg, Record &record)
{
    if (!arg)
        return -EFAULT;
    const auto *req = static_cast<const DspWriteRequest *>(arg);
    record.chip = req->chip;
    record.core = req->core;
    record.command = req->command;
    record.words = req->words;
    if (req->words < 0 || (req->words > 0 && !req->data))
        return -EINVAL;
    record.data = copyWords(req->data, req->words);
    if (req->chip == 0 && (req->core == 0 || req->core == 1)) {
        m_cores[req->core].blocks[req->command] = record.data;
        configureImage(req->core);
    }
    return 0;
}

void SimSpiDsp::configureImage(int core)
{
    if (m_cores[core].image)
        m_cores[core].image->configure(m_cores[core].blocks, m_signalRate > 0 ? m_signalRate : 48000);
}

int SimSpiDsp::startTaskList(const void *arg, Record &record)
{
    if (!arg)
        return -EFAULT;
    const auto *req = static_cast<const TaskListRequest *>(arg);
    record.chip = req->dspIndex / 2;
    record.core = req->dspIndex % 2;
    record.entryCount = req->entryCount;
    record.wordsPerFrame = req->wordsPerFrame;
    if (req->dspIndex < 0 || req->dspIndex > 1 || req->entryCount < 0 || req->wordsPerFrame < 0
        || (req->entryCount > 0 && !req->entries))
        return -EINVAL;
    record.data = copyWords(req->entries, req->entryCount * SpiWordsPerTaskEntry);
    const bool anyRunning = m_wordsPerFrame[0] > 0 || m_wordsPerFrame[1] > 0;
    m_wordsPerFrame[req->dspIndex] = req->wordsPerFrame;
    if (!anyRunning) {
        m_epoch = m_clock.now();
        m_lastFrame = 0;
        // The inputs start over with the knobs as they are now.
        m_signals.clear();
        m_signalRate = 0;
    }
    Core &core = m_cores[req->dspIndex];
    core.tasks = record.data;
    core.image = SimDspImage::create(req->wordsPerFrame);
    configureImage(req->dspIndex);
    return 0;
}

int64_t SimSpiDsp::frameNumber() const
{
    return SimFrameRate::frameAt(m_clock.now() - m_epoch, m_frameRate);
}

uint32_t SimSpiDsp::nextWord()
{
    if (m_script.empty())
        return 0;
    uint32_t word = m_script[m_scriptPosition];
    m_scriptPosition = (m_scriptPosition + 1) % m_script.size();
    return word;
}

// Delivers every frame gathered since the last fetch; with none due yet it
// waits for the next one, as the driver does, so a fetch on a running board
// always has at least one frame.
int SimSpiDsp::fetch(void *arg, Record &record)
{
    if (!arg)
        return -EFAULT;
    auto *req = static_cast<TaskListDataRequest *>(arg);
    if (m_wordsPerFrame[0] <= 0 && m_wordsPerFrame[1] <= 0) {
        req->frames = 0;
        return 0;
    }
    if (!req->buffers)
        return -EFAULT;
    int64_t frame = frameNumber();
    if (frame <= m_lastFrame) {
        const int64_t next = m_epoch + SimFrameRate::frameStart(m_lastFrame + 1, m_frameRate);
        m_clock.wait(next - m_clock.now());
        frame = std::max(frameNumber(), m_lastFrame + 1);
    }
    int frames = static_cast<int>(std::min<int64_t>(frame - m_lastFrame, SpiMaxFrames));
    m_lastFrame = frame;
    if (m_script.empty()) {
        for (int f = 0; f < frames; ++f) {
            uint32_t *frameWords[2] = {nullptr, nullptr};
            for (int core = 0; core < 2; ++core) {
                auto *buffer = reinterpret_cast<uint32_t *>(req->buffers[core]);
                if (buffer && m_wordsPerFrame[core] > 0)
                    frameWords[core] = buffer + size_t(f) * size_t(m_wordsPerFrame[core]);
            }
            computeFrame(frameWords);
        }
    } else {
        for (int core = 0; core < 2; ++core) {
            auto *buffer = reinterpret_cast<uint32_t *>(req->buffers[core]);
            if (!buffer || m_wordsPerFrame[core] <= 0)
                continue;
            const int words = frames * m_wordsPerFrame[core];
            for (int i = 0; i < words; ++i)
                buffer[i] = nextWord();
        }
    }
    req->frames = frames;
    record.frames = frames;
    return 0;
}

void SimSpiDsp::readFpga(std::vector<uint8_t> &routing, uint32_t &controlWord) const
{
    routing.clear();
    controlWord = 0;
    auto *bus = board().deviceAs<SimI2cBus>("/dev/i2c-0");
    if (bus) {
        bus->visitSlave(CycloneAddress, [&](SimI2cSlave *slave) {
            if (auto *fpga = dynamic_cast<SimFpgaI2c *>(slave)) {
                routing = fpga->routing();
                controlWord = fpga->controlWord();
            }
        });
    }
}

// The sample-memory channels of this frame: `samples` frames of the words
// the program sent, as many words a frame as the control word sends
// channels; missing words are silence.
void SimSpiDsp::takeSampleMemory(int samples, uint32_t controlWord)
{
    const int channels = ringChannelsSent(controlWord);
    std::vector<uint32_t> words;
    auto *ssc = board().deviceAs<SimSsc>("/dev/ssc");
    if (ssc && channels > 0)
        words = ssc->takeSampleMemory(size_t(samples) * size_t(channels));
    for (int c = 0; c < RingChannels; ++c) {
        std::vector<float> &out = m_sourceFrames[FirstRingSource + c];
        out.assign(size_t(samples), 0.0f);
        const int slot = ringSlot(c, channels);
        if (slot >= channels)
            continue;
        for (size_t f = 0; (f + 1) * size_t(channels) <= words.size(); ++f)
            out[f] = float(int32_t(words[f * size_t(channels) + size_t(slot)])) / 8388608.0f;
    }
}

// The audio of one routing source for this frame, rendered once however
// many inputs take it.
const float *SimSpiDsp::sourceSamples(int source, int samples)
{
    auto cached = m_sourceFrames.find(source);
    if (cached != m_sourceFrames.end())
        return cached->second.data();
    if (source >= FirstRingSource)
        return nullptr; // sample memory beyond the channels the ring carries
    std::unique_ptr<SimAudioSignal> &signal = m_signals[source];
    if (!signal)
        signal = std::make_unique<SimAudioSignal>(board().config(), source, m_signalRate);
    std::vector<float> &out = m_sourceFrames[source];
    out.resize(size_t(samples));
    signal->render(out.data(), samples);
    return out.data();
}

// One frame of each core that runs a task list: the image measures the
// samples of one frame period at its inputs.
void SimSpiDsp::computeFrame(uint32_t *const *frames)
{
    // The SDI mainboard's FPGA measures the sample rate and routes the
    // processors' inputs; on the others the AES3 receivers give the rate
    // and the processors select their inputs themselves.
    const BoardConfig &config = board().config();
    const bool sdi = isSimSdiMainboard(config);
    int rate = static_cast<int>(config.intValue(sdi ? "fpga.samplerate" : "akm.samplerate", 48000));
    rate = std::clamp(rate, 8000, 192000);
    if (rate != m_signalRate) {
        m_signalRate = rate;
        m_signals.clear();
        m_sampleRemainder = 0;
        configureImage(0);
        configureImage(1);
    }
    m_sampleRemainder += int64_t(rate) * 1000;
    const int samples = std::min<int64_t>(m_sampleRemainder / m_frameRate, DspWords::MaxFrameSamples);
    m_sampleRemainder %= m_frameRate;
    const bool locked = config.intValue(sdi ? "fpga.lock" : "akm.lock", 1) != 0;
    std::vector<uint8_t> table;
    uint32_t controlWord = 0;
    readFpga(table, controlWord);
    m_sourceFrames.clear();
    takeSampleMemory(samples, controlWord);
    bool pointsToRing = false;
    for (int core = 0; core < 2; ++core) {
        const SimDspImage *image = m_cores[core].image.get();
        pointsToRing = pointsToRing || (frames[core] && image && image->sampleMemoryWords());
    }
    if (auto *ssc = board().deviceAs<SimSsc>("/dev/ssc"))
        ssc->setReceiveOwnedByProcessor(pointsToRing);
    for (int core = 0; core < 2; ++core) {
        uint32_t *frame = frames[core];
        if (!frame)
            continue;
        std::fill(frame, frame + m_wordsPerFrame[core], 0u);
        SimDspImage *image = m_cores[core].image.get();
        if (!image)
            continue;
        const float *inputs[16] = {};
        if (locked) {
            for (int n = 0; n < 16; ++n) {
                const int source = inputSource(core, n, table);
                if (source != NoSource)
                    inputs[n] = sourceSamples(source, samples);
            }
        }
        image->process(inputs, samples);
        placeRows(core, frame);
        feedSampleMemory(*image);
    }
}

// Without a running vectorscope the receive ring carries the FPGA's words
// again.
void SimSpiDsp::releaseSampleMemory()
{
    if (auto *ssc = board().deviceAs<SimSsc>("/dev/ssc"))
        ssc->setReceiveOwnedByProcessor(false);
}

// The points a vectorscope image writes into the FPGA's sample memory go
// to the program's receive ring, which then carries nothing else.
void SimSpiDsp::feedSampleMemory(const SimDspImage &image)
{
    const std::vector<uint32_t> *words = image.sampleMemoryWords();
    auto *ssc = board().deviceAs<SimSsc>("/dev/ssc");
    if (!words || !ssc)
        return;
    ssc->receiveFromProcessor(words->data(), words->size());
}

// The source of processor input n: the core's own selection words where
// the program wrote them, else the FPGA routing output that feeds it.
int SimSpiDsp::inputSource(int core, int input, const std::vector<uint8_t> &table) const
{
    const SimDspImage::Blocks &blocks = m_cores[core].blocks;
    auto selection = blocks.find(m_cores[core].image->inputSelectionCommand());
    if (selection != blocks.end()) {
        const uint32_t word = size_t(input) < selection->second.size() ? selection->second[size_t(input)]
                                                                       : uint32_t(DspWords::InputSelectionNone);
        return word == uint32_t(DspWords::InputSelectionNone) || word >= NoSource ? NoSource : int(word);
    }
    const size_t output = size_t(routingOutput(core, input));
    return output < table.size() ? table[output] : NoSource;
}

// The image's rows where the task entries {chip, core, command, offset,
// words, mode} put them.
void SimSpiDsp::placeRows(int core, uint32_t *frame) const
{
    const SimDspImage &image = *m_cores[core].image;
    const std::vector<uint32_t> &tasks = m_cores[core].tasks;
    for (size_t e = 0; e + SpiWordsPerTaskEntry <= tasks.size(); e += SpiWordsPerTaskEntry) {
        const std::vector<int32_t> *row = image.row(int(tasks[e + 2]));
        const int offset = int(tasks[e + 3]);
        const int words = int(tasks[e + 4]);
        if (!row || offset < 0 || words < 0 || offset + words > m_wordsPerFrame[core])
            continue;
        const int count = std::min(words, int(row->size()));
        for (int i = 0; i < count; ++i)
            frame[offset + i] = uint32_t((*row)[size_t(i)]);
    }
}
