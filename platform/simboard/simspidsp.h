#ifndef PLATFORM_SIMBOARD_SIMSPIDSP_H
#define PLATFORM_SIMBOARD_SIMSPIDSP_H

#include "platform/simboard/simclock.h"
#include "platform/simboard/simdevice.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

// /dev/spi: the driver of the signal-processor chip (two cores). Accepts
// reset, boot, start, stop, command writes and task lists, records every
// request, and answers each fetch with the frames due since the last one at
// the frame rate, zero-filled or taken from a script of words.
class SimSpiDsp : public SimDevice
{
public:
    static constexpr size_t MaxRecords = 20000;

    struct Record
    {
        unsigned long request = 0;
        int chip = 0;
        int core = 0;
        int command = 0;
        int words = 0;          // boot and write: words handed over
        int entryCount = 0;     // task list
        int wordsPerFrame = 0;  // task list
        int frames = 0;         // fetch: frames delivered
        std::vector<uint32_t> data; // boot and write words, task entries
    };

    explicit SimSpiDsp(SimBoard &board);

    int open(int flags) override;
    int ioctl(unsigned long request, void *arg) override;

    std::vector<Record> records() const;
    std::vector<unsigned long> requestNumbers() const;
    void clearRecords();
    SimClock &clock() { return m_clock; }
    // Words handed out in order, over and over, instead of zeros.
    void setScript(const std::vector<uint32_t> &words);
    bool isStarted() const;

private:
    int boot(const void *arg, Record &record);
    int writeData(const void *arg, Record &record);
    int startTaskList(const void *arg, Record &record);
    int fetch(void *arg, Record &record);
    int64_t frameNumber() const;
    uint32_t nextWord();

    mutable std::mutex m_mutex;
    SimClock m_clock;
    std::deque<Record> m_records; // the newest MaxRecords requests
    std::vector<uint32_t> m_script;
    size_t m_scriptPosition = 0;
    int m_wordsPerFrame[2] = {0, 0};
    bool m_started = false;
    int64_t m_epoch = 0;
    int64_t m_lastFrame = 0;
    int m_frameRate = 60;
};

#endif
