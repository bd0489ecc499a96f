#ifndef HARDWARE_SPILINK_H
#define HARDWARE_SPILINK_H

#include <atomic>

// The link to the signal-processor chip (two cores) behind /dev/spi: a thin
// layer of free functions over one device handle. Records are 32-bit fields
// in native order (pointers in the native width).

enum SpiDspRequest : unsigned long {
    SpiDspResetRequest = 1101,
    SpiDspBootRequest = 1102,
    SpiDspStartRequest = 1103,
    SpiDspStopRequest = 1104,
    SpiDspWriteRequest = 1106,
    SpiStartTaskListRequest = 1107,
    SpiStopTaskListRequest = 1109,
    SPI_DSP_GET_TASKLIST_DATA = 1110,
    SpiDspWriteRunningRequest = 1111,
};

// errno of a fetch that found no data within the driver's time-out.
const int SpiTimeoutError = 1100;
// Frames a fetch delivers at most; each core's buffer has room for them.
const int SpiMaxFrames = 150;

struct DspBootRequest
{
    int chip;
    int core;
    int words;
    const void *data;
};

struct DspWriteRequest
{
    int chip;
    int core;
    int command;
    int words;
    const void *data;
};

struct TaskListRequest
{
    int dspIndex; // chip x 2 + core
    const void *entries; // entryCount entries of six 32-bit words
    int entryCount;
    int wordsPerFrame;
};

struct TaskListDataRequest
{
    int **buffers; // the first and the second core's buffer, null for none
    int frames;
};

extern int spiHandle;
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
