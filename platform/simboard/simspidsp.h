#ifndef PLATFORM_SIMBOARD_SIMSPIDSP_H
#define PLATFORM_SIMBOARD_SIMSPIDSP_H

#include "platform/simboard/simclock.h"
#include "platform/simboard/simdevice.h"
#include "platform/simboard/simdspimage.h"
#include "platform/simboard/simrequestlog.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class SimAudioSignal;

// /dev/spi: the driver of the signal-processor chip (two cores). Accepts
// reset, boot, start, stop, command writes and task lists, records every
// request, and answers each fetch with the frames due since the last one at
// the frame rate. Each core keeps the blocks the program wrote; a core whose
// task list is that of one of the images it knows (programme meter,
// loudness, multicorrelator, spectrum, vectorscope: told apart by the words
// per frame of the task list) measures the audio routed to its 16 inputs
// (SimAudioSignal per FPGA routing source) and fills the fetched rows as that
// image would; the vectorscope's points go to the sample ring's receive
// half. With a script of words the frames are those words instead; other
// images give zero rows.
class SimSpiDsp : public SimDevice
{
public:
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
    void configureImage(int core);
    void computeFrame(uint32_t *const *frames);
    const float *sourceSamples(int source, int samples);
    void readFpga(std::vector<uint8_t> &routing, uint32_t &controlWord) const;
    void takeSampleMemory(int samples, uint32_t controlWord);
    int inputSource(int core, int input, const std::vector<uint8_t> &table) const;
    void placeRows(int core, uint32_t *frame) const;
    void feedSampleMemory(const SimDspImage &image);
    void releaseSampleMemory();

    mutable std::mutex m_mutex;
    SimClock m_clock;
    SimRequestLog<Record> m_records; // the newest, as many as the knob spi.log says
    std::vector<uint32_t> m_script;
    size_t m_scriptPosition = 0;
    int m_wordsPerFrame[2] = {0, 0};
    bool m_started = false;
    int64_t m_epoch = 0;
    int64_t m_lastFrame = 0;
    int64_t m_frameRate = 60000; // millihertz

    // What each core runs and was told.
    struct Core
    {
        SimDspImage::Blocks blocks;
        std::vector<uint32_t> tasks; // six words per entry
        std::unique_ptr<SimDspImage> image;
    };
    Core m_cores[2];
    // The audio of the routing sources, made on demand for the sample rate.
    std::map<int, std::unique_ptr<SimAudioSignal>> m_signals;
    std::map<int, std::vector<float>> m_sourceFrames;
    int m_signalRate = 0;
    int64_t m_sampleRemainder = 0; // sample rate x frames (in mHz) not yet whole samples
};

#endif
