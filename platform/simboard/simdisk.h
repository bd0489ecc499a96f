#ifndef PLATFORM_SIMBOARD_SIMDISK_H
#define PLATFORM_SIMBOARD_SIMDISK_H

#include <string>

class BoardConfig;

// The disk that holds the files the programs replace whole (settings,
// presets, calibration, font cache, uploads: platform/atomicfile.h). The knob
// disk.fail names the steps of such a replacement at which the disk is full:
// "open" (the temporary file cannot be made), "write", "sync", "close" and
// "rename", separated by commas or blanks. The step itself is what fails, as
// it would on a full disk; everything around it runs as on the device.
class SimDisk
{
public:
    // ENOSPC when the knob names `step`, else 0. Read at every step, so a test
    // may fill and empty the disk while a program runs.
    static int failure(const BoardConfig &config, const std::string &step);
};

#endif
