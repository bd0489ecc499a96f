#ifndef PLATFORM_BOARDINTERFACE_SPIINTERFACE_H
#define PLATFORM_BOARDINTERFACE_SPIINTERFACE_H

#include "platform/boardinterface/recordlayout.h"

#include <cstddef>

// /dev/spi, the driver of the signal-processor chip (two cores): its request
// numbers (plain decimal ioctl codes), its error number and its records,
// the one definition the link and the simulated chip both use.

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
// 32-bit words of one task-list entry.
const int SpiWordsPerTaskEntry = 6;

// Request 1102: one core's program image.
struct DspBootRequest
{
    int chip;
    int core;
    int words; // 32-bit words of the image
    const void *data;
};

// Requests 1106 and 1111: words for one of a core's command areas.
struct DspWriteRequest
{
    int chip;
    int core;
    int command;
    int words;
    const void *data;
};

// Request 1107: one core's task list.
struct TaskListRequest
{
    int dspIndex; // chip x 2 + core
    const void *entries; // entryCount entries of SpiWordsPerTaskEntry words
    int entryCount;
    int wordsPerFrame;
};

// Request 1110: the driver fills the buffers and writes the frame count.
struct TaskListDataRequest
{
    int **buffers; // the first and the second core's buffer, null for none
    int frames;
};

static_assert(offsetof(DspBootRequest, core) == 4 && offsetof(DspBootRequest, words) == 8
                  && offsetof(DspBootRequest, data) == alignedRecordOffset(12, PointerAlignment)
                  && sizeof(DspBootRequest) == alignedRecordOffset(offsetof(DspBootRequest, data)
                                                                       + sizeof(void *),
                                                                   PointerAlignment),
              "DspBootRequest: chip, core, words, data");
static_assert(offsetof(DspWriteRequest, core) == 4 && offsetof(DspWriteRequest, command) == 8
                  && offsetof(DspWriteRequest, words) == 12
                  && offsetof(DspWriteRequest, data) == alignedRecordOffset(16, PointerAlignment)
                  && sizeof(DspWriteRequest) == alignedRecordOffset(offsetof(DspWriteRequest, data)
                                                                        + sizeof(void *),
                                                                    PointerAlignment),
              "DspWriteRequest: chip, core, command, words, data");
static_assert(offsetof(TaskListRequest, entries) == alignedRecordOffset(4, PointerAlignment)
                  && offsetof(TaskListRequest, entryCount)
                         == offsetof(TaskListRequest, entries) + sizeof(void *)
                  && offsetof(TaskListRequest, wordsPerFrame)
                         == offsetof(TaskListRequest, entryCount) + 4
                  && sizeof(TaskListRequest)
                         == alignedRecordOffset(offsetof(TaskListRequest, wordsPerFrame) + 4,
                                                PointerAlignment),
              "TaskListRequest: dspIndex, entries, entryCount, wordsPerFrame");
static_assert(offsetof(TaskListDataRequest, frames) == sizeof(void *)
                  && sizeof(TaskListDataRequest) == alignedRecordOffset(sizeof(void *) + 4,
                                                                        PointerAlignment),
              "TaskListDataRequest: buffers, frames");

#endif
