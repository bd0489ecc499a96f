/*
 * Holds one process-wide BoardDisplay pointer in an atomic: install() replaces it and instance()
 * returns it, which is null until something is installed.
 */
#include "hardware/boarddisplay.h"

#include <atomic>

namespace {

std::atomic<BoardDisplay *> installedDisplay{nullptr};

} // namespace

BoardDisplay *BoardDisplay::instance()
{
    return installedDisplay.load();
}

void BoardDisplay::install(BoardDisplay *display)
{
    installedDisplay.store(display);
}
