/*
 * Turns the signal-processor driver's requests into free functions over the one SpiLink and loads
 * core images from the mainboard's image folder. taskListRunning records whether a task list runs,
 * so that data writes use the request meant for that state. openDevices opens the four board
 * devices in order and maps the sample ring.
 */
#include "hardware/spilink.h"

#include "hardware/gpio.h"
#include "hardware/i2cbus.h"
#include "hardware/mainboard.h"
#include "hardware/sscring.h"
#include "platform/devicefile.h"
#include "utility/functiontrace.h"

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Set by spiStartTaskList, cleared by spiStopTaskList and openDevices, and read by spiWriteDspData
// to choose its request.
std::atomic<bool> taskListRunning{false};

namespace {

int request(unsigned long number, void *arg = nullptr)
{
    return SpiLink::instance().request(number, arg);
}

// The whole image file, or false when it cannot be opened.
bool readImage(const std::string &path, std::vector<char> *bytes)
{
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // Appends 4096-byte chunks until fread returns 0; a read error ends the loop like end of file,
    // and the function still returns true.
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes->insert(bytes->end(), chunk, chunk + n);
    std::fclose(file);
    return true;
}

// Opens `device`; false after printing why under `message`.
bool openDevice(BoardDevice &device, const char *message)
{
    if (device.open())
        return true;
    printSystemError(message);
    return false;
}

} // namespace

SpiLink::SpiLink()
    : BoardDevice("/dev/spi")
{
}

// Never destroyed: the handle lives until the process ends.
SpiLink &SpiLink::instance()
{
    static SpiLink *link = new SpiLink;
    return *link;
}

int SpiLink::request(unsigned long number, void *arg)
{
    return DeviceFile::ioctl(handle(), number, arg);
}

void printSystemError(const char *text)
{
    const int error = errno;
    std::printf("%s: %i %s\n", text, error, std::strerror(error));
}

int spiDspReset()
{
    return request(SpiDspResetRequest);
}

int spiDspStart()
{
    return request(SpiDspStartRequest);
}

int spiDspStop()
{
    return request(SpiDspStopRequest);
}

void dspBoot(int chip, int core, const char *imageName)
{
    FunctionTrace trace("hardware/spilink.cpp", "dspBoot");
    // The folder depends on the mainboard: image name x becomes ../dsp-sdi/x on the SDI mainboard
    // and ../dsp/x otherwise, relative to the working directory.
    const std::string path = std::string(isSdiMainboard() ? "../dsp-sdi/" : "../dsp/") + imageName;
    std::vector<char> image;
    if (!readImage(path, &image))
        qFatal("can't open file %s", imageName);
    // The length is given in 32-bit words: a 1026-byte image gives 256, and the trailing 2 bytes
    // are not counted.
    DspBootRequest boot{chip, core, static_cast<int>(image.size() / 4), image.data()};
    if (request(SpiDspBootRequest, &boot) != 0)
        std::printf("dspBoot error: %s\n", std::strerror(errno));
}

int spiWriteDspData(int chip, int core, int command, const int *data, int words)
{
    DspWriteRequest write{chip, core, command, words, data};
    // While a task list runs, writes must use the running-write request instead of the plain one.
    return request(taskListRunning ? SpiDspWriteRunningRequest : SpiDspWriteRequest, &write);
}

int spiStartTaskList(TaskListRequest *taskList)
{
    // The flag is set before the request, so it is set whatever the driver answers.
    taskListRunning = true;
    return request(SpiStartTaskListRequest, taskList);
}

int spiStopTaskList()
{
    taskListRunning = false;
    return request(SpiStopTaskListRequest);
}

int spiFetchTaskListData(int *buffers[2], int *frames)
{
    TaskListDataRequest fetch{buffers, 0};
    // Example: rc 0 with a count above SpiMaxFrames gives SpiMaxFrames; a failed request or a
    // count of 0 or less gives 0.
    const int rc = request(SPI_DSP_GET_TASKLIST_DATA, &fetch);
    // A driver never delivers more than the buffers hold; a count outside
    // that range would make the caller read past them.
    *frames = (rc == 0 && fetch.frames > 0) ? std::min(fetch.frames, SpiMaxFrames) : 0;
    return rc;
}

int openDevices()
{
    FunctionTrace trace("hardware/spilink.cpp", "openDevices");
    if (!openDevice(SpiLink::instance(), "can't open device /dev/spi"))
        return -1;
    // A new session starts with no task list running, so the first data writes use the plain write
    // request.
    taskListRunning = false;
    if (!openDevice(I2cBus::instance(), "can't open device /dev/i2c"))
        return -1;
    std::printf("i2c connection open \n");
    if (!openDevice(Gpio::instance(), "can't open device /dev/gpio"))
        return -1;
    if (!openDevice(SscRing::instance(), "can't open device /dev/ssc"))
        return -1;
    // Each step needs the one before it; a failure returns -1 at once and leaves the devices
    // opened so far open.
    return sscMapRing();
}

void stopDevices()
{
    FunctionTrace trace("hardware/spilink.cpp", "stopDevices");
    // Results are not examined: the shutdown goes on whatever the driver answers.
    request(SpiStopTaskListRequest);
    request(SpiDspResetRequest);
    sscStop();
}
