#include "platform/simboard/simspidsp.h"

#include "platform/boardinterface/spiinterface.h"
#include "platform/simboard/simboard.h"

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

} // namespace

SimSpiDsp::SimSpiDsp(SimBoard &board)
    : SimDevice(board)
{
    const BoardConfig &config = board.config();
    m_frameRate = static_cast<int>(config.intValue("spi.framerate", 60));
    if (m_frameRate <= 0)
        m_frameRate = 60;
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
    return std::vector<Record>(m_records.begin(), m_records.end());
}

std::vector<unsigned long> SimSpiDsp::requestNumbers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<unsigned long> numbers;
    for (const Record &r : m_records)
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
            break;
        case SPI_DSP_GET_TASKLIST_DATA:
            rc = fetch(arg, record);
            break;
        default:
            return -ENOTTY;
        }
    }
    m_records.push_back(std::move(record));
    if (m_records.size() > MaxRecords)
        m_records.pop_front();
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
    return 0;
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
    }
    return 0;
}

int64_t SimSpiDsp::frameNumber() const
{
    return (m_clock.now() - m_epoch) * m_frameRate / 1000000;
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
        const int64_t next = m_epoch + (m_lastFrame + 1) * 1000000 / m_frameRate;
        m_clock.wait(next - m_clock.now());
        frame = std::max(frameNumber(), m_lastFrame + 1);
    }
    int frames = static_cast<int>(std::min<int64_t>(frame - m_lastFrame, SpiMaxFrames));
    m_lastFrame = frame;
    for (int core = 0; core < 2; ++core) {
        auto *buffer = reinterpret_cast<uint32_t *>(req->buffers[core]);
        if (!buffer || m_wordsPerFrame[core] <= 0)
            continue;
        const int words = frames * m_wordsPerFrame[core];
        for (int i = 0; i < words; ++i)
            buffer[i] = nextWord();
    }
    req->frames = frames;
    record.frames = frames;
    return 0;
}
