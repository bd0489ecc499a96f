#ifndef BENCH_BENCHDISPLAY_H
#define BENCH_BENCHDISPLAY_H

// The screen of the view benchmarks: the simulated frame buffer of a board
// folder made for the run, 480 x 272 in rotation 2, with the three pages
// drawn in turn as on the device.

#include "view/fb.h"
#include "view/linuxfbdev.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::string makeBoardFolder()
{
    const std::filesystem::path parent = std::filesystem::is_directory("/dev/shm")
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "bench-views-XXXXXX").string();
    if (!mkdtemp(&pattern[0])) {
        std::perror("bench: no board folder");
        std::exit(1);
    }
    return pattern;
}

struct Display
{
    std::string board = makeBoardFolder();
    LinuxFbDev screen{0};

    Display()
    {
        setenv("INSTRUMENTS_SIMBOARD", board.c_str(), 1);
        screenRotation = 2;
        screenWidth = appWidth = 480;
        screenHeight = appHeight = 272;
        linuxFbScreen = &screen;
        if (!screen.connect(QString())) {
            std::fprintf(stderr, "bench: the screen did not connect\n");
            std::exit(1);
        }
        vramAllocator.reset();
    }
    ~Display()
    {
        screen.disconnect();
        linuxFbScreen = nullptr;
        std::filesystem::remove_all(board);
    }
};

Display &display()
{
    static Display d;
    return d;
}

void usePage(int frame)
{
    drawPageIndex = frame % 3;
    drawBuffer = screenPages[drawPageIndex];
}

// The baseline of a view's paint: a memset of the device rows under the
// logical rectangle on the page being drawn (rotation 2 keeps rows as rows).
inline void memsetLogicalArea(int x, int y, int width, int height)
{
    for (int row = 0; row < height; ++row)
        std::memset(drawBuffer + size_t(row + 272 - y - height) * 480 + size_t(480 - x - width), 0x5a,
                    size_t(width) * 2);
}

// A view benchmark's baseline in the same run: the memset of the view's
// area, one page after the other as the view draws them.
inline void memsetBaseline(benchmark::State &state, int x, int y, int width, int height)
{
    display();
    int frame = 0;
    for (auto _ : state) {
        usePage(frame++);
        memsetLogicalArea(x, y, width, height);
        benchmark::ClobberMemory();
    }
}

} // namespace

#endif // BENCH_BENCHDISPLAY_H
