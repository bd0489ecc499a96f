/*
 * Draws a diagnostics page of status text and also uses up drawing and processor time on purpose.
 * paintStaticForeground repeats one fill fillCount times. paintDynamic first runs
 * calculationRounds dot products over two fixed tables, then clears the view and draws the lines
 * that composeLines builds. composeLines puts one column at the view's left and a second column
 * 200 pixels to the right. Each missing source (status sources, sample-rate source, a processor
 * slot) gives a zero, or drops its line.
 */
#include "instrumentview/messageboxview.h"

#include "config/configmanager.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/board.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/cyclone.h"
#include "hardware/cpuload.h"
#include "hardware/touchgestures.h"
#include "instrument/messageboxinstrument.h"
#include "instrumentview/colorroles.h"
#include "instrumentview/statuspagesources.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

#include <QString>

#include <algorithm>
#include <array>
#include <random>

namespace {

// Length of each load table, so each calculation round does 9000 multiplications.
const int LoadTableSize = 9000;
// Fills per unit of the first setting: a setting of 10 gives 120 fills.
const int FillsPerUnit = 12;
// Rounds per unit of the second setting: a setting of 100 gives 200 rounds.
const int RoundsPerUnit = 2;
// Side, in pixels, of the square filled in the view's bottom-right corner.
const int LoadSquare = 100;
const int MaxLoadSetting = 100;
// Rows passed to Dsp::getData: the keep-alive word, and the six profile words.
const int KeepaliveRow = 0;
const int ProfileRow = 1;

// The two tables the processor load multiplies, filled once.
const std::vector<int> &loadTable(int which)
{
    // The function-local static is built once, on the first call. The fixed seed gives the same
    // tables on every run. Masking keeps each value within 0 to 65535, so the sum of 9000 products
    // fits easily in a long long.
    static const std::array<std::vector<int>, 2> tables = [] {
        std::minstd_rand random(1);
        std::vector<int> a(LoadTableSize), b(LoadTableSize);
        for (int i = 0; i < LoadTableSize; ++i) {
            a[size_t(i)] = int(random() & 0xFFFF);
            b[size_t(i)] = int(random() & 0xFFFF);
        }
        return std::array<std::vector<int>, 2>{a, b};
    }();
    // Callers pass only 0 and 1.
    return tables[size_t(which)];
}

// Takes a zero-based index and shows it one-based: with no board at index 0 the line reads "board
// 1: -".
QByteArray boardLine(int index)
{
    const Board *board = boardControllerInstance.getBoard(index);
    const QByteArray head = "board " + QByteArray::number(index + 1) + ": ";
    if (!board)
        return head + "-";
    // The degree sign is a Latin-1 character, so it survives toLatin1.
    return (QString::fromLatin1(head) + board->getName()
            + QString::asprintf("  t= %3.2f\u00B0C", double(board->getTemperature())))
        .toLatin1();
}

// A profile line's format and how many of its words it shows.
struct ProfileSlot
{
    const char *head;
    bool overruns;
    int words;
};

// Only the first two slots add the overrun and sw words, and the last slot shows just three words.
const ProfileSlot profileSlots[4] = {
    {"Pro D:1 Core 0:", true, 5},
    {"Pro D:1 Core 1:", true, 5},
    {"Pro D:2 Core 0:", false, 5},
    {"Pro D:2 Core 1:", false, 3},
};

// Reads all six profile words. The load is w[0] as a percent of w[1], in integer arithmetic:
// w[0]=30 and w[1]=120 give 25. A zero w[1] gives a load of 0 rather than a division by zero.
QByteArray profileLine(const ProfileSlot &slot, Dsp *dsp)
{
    int w[6];
    for (int k = 0; k < 6; ++k)
        w[k] = dsp->getData(ProfileRow, k);
    const int load = w[1] != 0 ? w[0] * 100 / w[1] : 0;
    if (slot.words == 3)
        return QString::asprintf("%s  %i     %i    %i", slot.head, w[1], w[0], load).toLatin1();
    QByteArray line =
        QString::asprintf("%s  %i   %i  %i  %i  %i", slot.head, w[1], w[0], load, w[3], w[2])
            .toLatin1();
    if (slot.overruns)
        line += QString::asprintf(" ovs %i sw %i", w[4], w[5]).toLatin1();
    return line;
}

} // namespace

MessageBoxView::MessageBoxView(int x, int y, int width, int height,
                               MessageBoxInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_messageBox(instrument)
{
}

MessageBoxView::~MessageBoxView() = default;

int MessageBoxView::fillCount() const
{
    // Settings outside 0 to 100 are clamped, so at most 1200 fills are made.
    return FillsPerUnit * std::clamp(m_messageBox->m_sm502Last.value, 0, MaxLoadSetting);
}

int MessageBoxView::calculationRounds() const
{
    return RoundsPerUnit * std::clamp(m_messageBox->m_atmelLast.value, 0, MaxLoadSetting);
}

void MessageBoxView::paintStaticForeground()
{
    const int x = getScreenX0() + m_width - LoadSquare;
    const int y = getScreenY0() + m_height - LoadSquare;
    // Every pass paints the identical square, so the screen looks the same as after one fill and
    // the repeats only cost time. A setting of 0 draws nothing.
    for (int i = fillCount(); i > 0; --i)
        fillRect(x, y, LoadSquare, LoadSquare, 0xFFFF);
}

void MessageBoxView::paintDynamic()
{
    const std::vector<int> &a = loadTable(0);
    const std::vector<int> &b = loadTable(1);
    for (int round = calculationRounds(); round > 0; --round) {
        // Storing into a volatile keeps the compiler from discarding the loop as having no effect.
        volatile long long sum = 0;
        long long partial = 0;
        for (int i = 0; i < LoadTableSize; ++i)
            partial += static_cast<long long>(a[size_t(i)]) * b[size_t(i)];
        sum = partial;
        (void)sum;
    }
    // The load runs before the clear, so its time counts toward this pass.
    clearBackground();
    // Without the font or the buffer the page stays cleared.
    if (!fastFont10 || !drawBuffer)
        return;
    const uint16_t color = ConfigManager::getSM502SchemeColor(textRole);
    for (const Line &line : composeLines())
        fastFont10->drawText(line.x, line.y, color, line.text.constData(), drawBuffer,
                             framebufferDims);
}

std::vector<MessageBoxView::Line> MessageBoxView::composeLines() const
{
    const StatusPageSources *sources = StatusPageSources::instance();
    const int x0 = getScreenX0();
    const int y0 = getScreenY0();
    // Without the sample-rate source the rate reads 0 Hz.
    const int rate = cycloneInstance ? cycloneInstance->getSamplerate() : 0;
    const QByteArray left[] = {
        "measured samplerate: " + QByteArray::number(rate) + " Hz",
        QString::asprintf("mainboard temperature: %3.2f\u00B0C",
                          sources ? double(sources->mainboardTemperature()) : 0.0)
            .toLatin1(),
        boardLine(0),
        boardLine(1),
        boardLine(2),
        QString::asprintf("paint sum: %3.1f ms", sources ? double(sources->paintTimeMs()) : 0.0)
            .toLatin1(),
        "dynamic sum: 0.0 ms",
        QString::asprintf("touchscreen: %03i     %03i    %03i", lastTouchX.load(),
                          lastTouchY.load(), 0)
            .toLatin1(),
        QByteArray(getCpuLoadText()),
    };
    // The left column steps down 10 pixels per line, so its nine lines span 90 pixels.
    std::vector<Line> lines;
    int y = y0;
    for (const QByteArray &text : left) {
        lines.push_back({x0, y, text});
        y += 10;
    }
    const int xr = x0 + 200;
    lines.push_back(
        {xr, y0, QString::asprintf("fps: %3.2f Hz", sources ? double(sources->frameRate()) : 0.0)
                     .toLatin1()});
    const DspController &controller = dspControllerInstance();
    // Keep-alive lines start one row below the fps line. Only slots with a processor take a row,
    // so these lines pack without gaps.
    y = y0 + 10;
    for (int i = 0; i < DspController::SlotCount; ++i) {
        Dsp *dsp = controller.getDsp(i);
        if (!dsp)
            continue;
        lines.push_back({xr, y,
                         QString::asprintf("keepalive DSP %i Core %i %s: %i", i / 2 + 1, i % 2,
                                           dsp->getClassName(), dsp->getData(KeepaliveRow, 0))
                             .toLatin1()});
        y += 10;
    }
    // Only the processors that exist are asked.
    y += 30;
    // Profile rows advance 10 pixels per slot even when the slot is empty, so each slot keeps a
    // fixed row. The bound check stops slots past SlotCount from being asked.
    for (int slot = 0; slot < 4; ++slot, y += 10) {
        Dsp *dsp = slot < DspController::SlotCount ? controller.getDsp(slot) : nullptr;
        if (dsp)
            lines.push_back({xr, y, profileLine(profileSlots[slot], dsp)});
    }
    return lines;
}
