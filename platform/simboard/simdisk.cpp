/*
 * Decides, at one step of replacing a file, whether the simulated disk reports itself full. The
 * disk.fail knob is read afresh on each call.
 */
#include "platform/simboard/simdisk.h"

#include "platform/simboard/boardconfig.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sstream>

namespace {

const char *const diskSteps[] = {"open", "write", "sync", "close", "rename"};

bool isDiskStep(const std::string &name)
{
    return std::find(std::begin(diskSteps), std::end(diskSteps), name) != std::end(diskSteps);
}

} // namespace

int SimDisk::failure(const BoardConfig &config, const std::string &step)
{
    std::string list = config.value("disk.fail");
    // Turning commas into blanks lets one stream split "write,sync" and "write sync" alike.
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream in(list);
    std::string item;
    bool fails = false;
    while (in >> item) {
        // An unknown name is warned about on every call, yet it is still compared and never
        // matches a real step.
        if (!isDiskStep(item))
            std::fprintf(stderr, "warning: board.conf: \"%s\" in disk.fail is no step of a file's replacement\n",
                         item.c_str());
        fails = fails || item == step;
    }
    return fails ? ENOSPC : 0;
}
