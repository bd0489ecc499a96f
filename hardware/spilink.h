#ifndef HARDWARE_SPILINK_H
#define HARDWARE_SPILINK_H

#include "hardware/boarddevice.h"
#include "platform/boardinterface/spiinterface.h"

#include <atomic>

// The link to the signal-processor chip (two cores) behind /dev/spi: the one
// open device, and a thin layer of free functions over its requests. The
// requests and records are the device's
// (platform/boardinterface/spiinterface.h).
class SpiLink : public BoardDevice
{
public:
    static SpiLink &instance();

    // Issues `number` with `arg`; the driver's result.
    int request(unsigned long number, void *arg = nullptr);

private:
    SpiLink();
};

extern std::atomic<bool> taskListRunning;

int spiDspReset();
void dspBoot(int chip, int core, const char *imageName);
int spiDspStart();
int spiDspStop();
int spiWriteDspData(int chip, int core, int command, const int *data, int words);
int spiStartTaskList(TaskListRequest *request);
int spiStopTaskList();
// Fills the two buffers with the frames gathered since the last fetch and
// stores their number in frames. 0, or -1 with errno set.
int spiFetchTaskListData(int *buffers[2], int *frames);

// Opens /dev/spi, /dev/i2c-0, /dev/gpio and /dev/ssc and maps the sample
// ring; 0, or -1 after printing why.
int openDevices();
// Stops the task lists, resets the cores and stops the sample ring.
void stopDevices();
void printSystemError(const char *text);

#endif
