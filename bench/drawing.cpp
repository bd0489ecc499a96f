// Drawing routines of the 2D engine and the fonts against memset/memcpy of
// the same bytes, on a 480 x 272 RGB565 page, and the ARGB32 picture copy
// against pixman's conversion of the same picture into the same page.
// After the runs a table gives each routine's speed as a fraction of its
// baseline's speed.
//
// Fair anchors: glibc's memset is slower than the engine's fill on some
// processors, so the fill also has a plain loop of 16-bit stores as its
// anchor. The ARGB32 conversion reads twice the bytes it writes, so a page
// memcpy flatters nobody: its anchor is pixman's unrotated conversion. The
// rotated pixman figures go through pixman's general transformed path
// (no fast path for a turned nearest-pixel copy), so they are slow and are
// shown, not used as an anchor of the rotated conversions.
#include "view/fastfont.h"
#include "view/fb.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"
#include "view/vramglyphfont.h"

#include "ratioreporter.h"

#include <QColor>
#include <QGuiApplication>
#include <QString>

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const int width = 480;
const int height = 272;
const int pagePixels = width * height;
const size_t pageBytes = size_t(pagePixels) * 2;
const char *const textLine = "Loudness -23.0 LUFS  M -18.2  S -21.7  LRA 7.4";

// A folder of its own for the simulated board, in memory where /dev/shm
// exists, so that no write-back to a disk disturbs the timings.
std::string makeBoardFolder()
{
    const std::filesystem::path parent = std::filesystem::is_directory("/dev/shm")
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "bench-drawing-XXXXXX").string();
    if (!mkdtemp(&pattern[0])) {
        std::perror("bench_drawing: no board folder");
        std::exit(1);
    }
    return pattern;
}

// Three pages and the off-screen area as the screen driver lays them out,
// connected on a simulated board.
struct Display
{
    std::string board = makeBoardFolder();
    LinuxFbDev screen{0};
    std::vector<uint32_t> picture = std::vector<uint32_t>(size_t(pagePixels), 0xFF336699u);
    uint16_t *surface = nullptr;

    Display()
    {
        setenv("INSTRUMENTS_SIMBOARD", board.c_str(), 1);
        rotate(2);
        linuxFbScreen = &screen;
        if (!screen.connect(QString())) {
            std::fprintf(stderr, "bench_drawing: the screen did not connect\n");
            std::exit(1);
        }
        surface = offscreenVram;
        for (int i = 0; i < pagePixels; ++i)
            surface[i] = (i % 7) ? uint16_t(i) : 0; // every seventh pixel is the key
        vramAllocator.reset();
        vramAllocator.allocate(pagePixels);
    }

    ~Display()
    {
        screen.disconnect();
        linuxFbScreen = nullptr;
        std::filesystem::remove_all(board);
    }

    void rotate(int rotation)
    {
        screenRotation = rotation;
        const bool portrait = isPortraitRotation(rotation);
        screenWidth = appWidth = portrait ? height : width;
        screenHeight = appHeight = portrait ? width : height;
    }
};

Display &display()
{
    static Display d;
    return d;
}

void fillBaseline(benchmark::State &state, size_t bytes)
{
    for (auto _ : state) {
        std::memset(drawBuffer, 0x5a, bytes);
        benchmark::ClobberMemory();
    }
}

void copyBaseline(benchmark::State &state, size_t bytes)
{
    for (auto _ : state) {
        std::memcpy(drawBuffer, display().surface, bytes);
        benchmark::ClobberMemory();
    }
}

void BM_Memset(benchmark::State &state)
{
    display();
    fillBaseline(state, pageBytes);
}

// The fill as a plain loop of 16-bit stores would write it. The colour
// reaches the loop as an unknown value, so the compiler cannot make a
// memset of it.
void BM_PlainLoopFill(benchmark::State &state)
{
    display();
    uint16_t colour = 0x5a5a;
    for (auto _ : state) {
        benchmark::DoNotOptimize(colour);
        uint16_t *pixel = drawBuffer;
        for (int i = 0; i < pagePixels; ++i)
            pixel[i] = colour;
        benchmark::ClobberMemory();
    }
}

void BM_Memcpy(benchmark::State &state)
{
    display();
    copyBaseline(state, pageBytes);
}

void BM_FillRect(benchmark::State &state)
{
    display().rotate(int(state.range(0)));
    for (auto _ : state) {
        fillRect(0, 0, screenWidth, screenHeight, 0x5a5a);
        benchmark::ClobberMemory();
    }
}

void BM_CopyOffscreen(benchmark::State &state)
{
    Display &d = display();
    d.rotate(int(state.range(0)));
    const BufferDims surfaceDims = {width, height};
    for (auto _ : state) {
        copyOffscreen(drawBuffer, framebufferDims, 0, 0, screenWidth, screenHeight, d.surface,
                      surfaceDims, 0, 0);
        benchmark::ClobberMemory();
    }
}

void BM_KeyedCopy(benchmark::State &state)
{
    Display &d = display();
    d.rotate(int(state.range(0)));
    const BufferDims surfaceDims = {width, height};
    for (auto _ : state) {
        copyOffscreenKeyedRotated(drawBuffer, framebufferDims, 0, 0, screenWidth, screenHeight,
                                  d.surface, surfaceDims, 0);
        benchmark::ClobberMemory();
    }
}

void BM_ArgbRotated(benchmark::State &state)
{
    Display &d = display();
    d.rotate(int(state.range(0)));
    for (auto _ : state) {
        copyArgbToRgb565Rotated(drawBuffer, framebufferDims, 0, 0, screenWidth, screenHeight,
                                d.picture.data(), screenWidth, 0, 0);
        benchmark::ClobberMemory();
    }
}

// pixman's source-copy composite of the logically oriented picture into the
// page, turned by a transform for the rotation (nearest pixel, so each
// device pixel takes exactly one picture pixel, as the engine does).
void BM_PixmanArgb(benchmark::State &state)
{
    Display &d = display();
    const int rotation = int(state.range(0));
    d.rotate(rotation);
    pixman_image_t *source = pixman_image_create_bits(PIXMAN_a8r8g8b8, screenWidth, screenHeight,
                                                      d.picture.data(), screenWidth * 4);
    pixman_image_t *page = pixman_image_create_bits(PIXMAN_r5g6b5, width, height,
                                                    reinterpret_cast<uint32_t *>(drawBuffer),
                                                    width * 2);
    // Device point (u, v) samples the picture at (a u + b v + c, d u + e v + f),
    // pixel centres included.
    struct Turn
    {
        int a, b, c, d, e, f;
    };
    const Turn turns[] = {
        {1, 0, 0, 0, 1, 0},
        {0, 1, 0, -1, 0, width},
        {-1, 0, width, 0, -1, height},
        {0, 1, 0, 1, 0, 0},
    };
    const Turn &t = turns[rotation];
    if (rotation != 0) {
        pixman_transform_t transform;
        pixman_transform_init_identity(&transform);
        transform.matrix[0][0] = pixman_int_to_fixed(t.a);
        transform.matrix[0][1] = pixman_int_to_fixed(t.b);
        transform.matrix[0][2] = pixman_int_to_fixed(t.c);
        transform.matrix[1][0] = pixman_int_to_fixed(t.d);
        transform.matrix[1][1] = pixman_int_to_fixed(t.e);
        transform.matrix[1][2] = pixman_int_to_fixed(t.f);
        pixman_image_set_transform(source, &transform);
        pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, page, 0, 0, 0, 0, 0, 0, width,
                                 height);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(page);
    pixman_image_unref(source);
}

const int fontSizes[] = {10, 14, 18, 48};

FastFont *fastFont(int size)
{
    static std::map<int, std::unique_ptr<FastFont>> fonts;
    std::unique_ptr<FastFont> &font = fonts[size];
    if (!font)
        font.reset(new FastFont(size));
    return font.get();
}

// The bytes of the rows a line of text covers: its width by its box height.
size_t textBytes(int size)
{
    return size_t(fastFont(size)->getTextWidth(textLine)) * 2 * size * 2;
}

void BM_TextMemset(benchmark::State &state)
{
    display();
    fillBaseline(state, textBytes(int(state.range(0))));
}

void BM_FastFontText(benchmark::State &state)
{
    display().rotate(2);
    FastFont *font = fastFont(int(state.range(0)));
    for (auto _ : state) {
        font->drawText(0, 0, 0xFFFF, textLine, drawBuffer, framebufferDims);
        benchmark::ClobberMemory();
    }
}

void BM_VramGlyphText(benchmark::State &state)
{
    display().rotate(2);
    vramAllocator.reset();
    vramAllocator.allocate(pagePixels);
    std::unique_ptr<VramGlyphFont> font(createVramGlyphFont(
        QColor(255, 255, 255), QColor(0, 0, 0), int(state.range(0)),
        " -.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    for (auto _ : state) {
        font->drawText(0, 0, textLine);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Memset);
BENCHMARK(BM_PlainLoopFill);
BENCHMARK(BM_FillRect)->Arg(1)->Arg(2);
BENCHMARK(BM_Memcpy);
BENCHMARK(BM_CopyOffscreen)->Arg(1)->Arg(2);
BENCHMARK(BM_KeyedCopy)->Arg(1)->Arg(2);
BENCHMARK(BM_ArgbRotated)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_PixmanArgb)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_TextMemset)->Arg(10)->Arg(14)->Arg(18)->Arg(48);
BENCHMARK(BM_FastFontText)->Arg(10)->Arg(14)->Arg(18)->Arg(48);
BENCHMARK(BM_VramGlyphText)->Arg(10)->Arg(14)->Arg(18)->Arg(48);

const std::vector<RatioReporter::Pair> ratioPairs = {
    {"BM_FillRect/1", "BM_Memset"},
    {"BM_FillRect/2", "BM_Memset"},
    {"BM_FillRect/1", "BM_PlainLoopFill"},
    {"BM_FillRect/2", "BM_PlainLoopFill"},
    {"BM_CopyOffscreen/1", "BM_Memcpy"},
    {"BM_CopyOffscreen/2", "BM_Memcpy"},
    {"BM_KeyedCopy/1", "BM_Memcpy"},
    {"BM_KeyedCopy/2", "BM_Memcpy"},
    {"BM_ArgbRotated/0", "BM_PixmanArgb/0"},
    {"BM_ArgbRotated/1", "BM_PixmanArgb/0"},
    {"BM_ArgbRotated/2", "BM_PixmanArgb/0"},
    {"BM_ArgbRotated/1", "BM_PixmanArgb/1"},
    {"BM_ArgbRotated/2", "BM_PixmanArgb/2"},
    {"BM_FastFontText/10", "BM_TextMemset/10"},
    {"BM_FastFontText/14", "BM_TextMemset/14"},
    {"BM_FastFontText/18", "BM_TextMemset/18"},
    {"BM_FastFontText/48", "BM_TextMemset/48"},
    {"BM_VramGlyphText/10", "BM_TextMemset/10"},
    {"BM_VramGlyphText/14", "BM_TextMemset/14"},
    {"BM_VramGlyphText/18", "BM_TextMemset/18"},
    {"BM_VramGlyphText/48", "BM_TextMemset/48"},
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    for (int size : fontSizes)
        fastFont(size);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(ratioPairs);
    std::printf("BM_PixmanArgb/1 and /2 take pixman's general transformed path: slow, so not an anchor\n");
    benchmark::Shutdown();
    return 0;
}
