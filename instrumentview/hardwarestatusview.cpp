/*
 * Lists a snapshot of board status on every dynamic pass. It shows the measured sample rate, then,
 * for each shown domain, a heading row and up to eight inputs with frequency, signal, parity,
 * validity and per-pair phase. Positions are scaled from one unit of ten font pixel sizes. Whether
 * the instrument has SDI selected decides which domains appear.
 */
#include "instrumentview/hardwarestatusview.h"

#include "hardware/board/boardcontroller.h"
#include "hardware/board/cyclone.h"
#include "hardware/board/cyclonestatus.h"
#include "hardware/board/domains.h"
#include "hardware/mainboard.h"
#include "instrument/hardwarestatusinstrument.h"
#include "view/vramglyphfont.h"

#include <QString>

namespace {

const int RowsPerDomain = 8;
const int CounterClock = 98304000;
const int LowestRate = 29951;
const int RateSpan = 219998;

bool isShown(const Domain *domain, bool sdiSelected)
{
    // Analog domains never appear; SDI domains appear only with SDI selected, and the others only
    // without it.
    if (!domain || dynamic_cast<const AnalogDomain *>(domain))
        return false;
    return (dynamic_cast<const SdiDomain *>(domain) != nullptr) == sdiSelected;
}

QByteArray signalText(int b)
{
    // A byte with none of its low four bits set reads as no signal, and lock takes precedence over
    // the signal bit.
    if ((b & 0x0F) == 0)
        return "--";
    if (b & AesStatusLock)
        return "Lock";
    return b & AesStatusSignal ? "Sig" : "--";
}

} // namespace

HardwareStatusView::HardwareStatusView(int x, int y, int width, int height,
                                       HardwareStatusInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_hardwareStatus(instrument),
      m_font(createStatusFont(statusFontPixelSize(width, height, 360, 150, 9.5))),
      m_unit(10 * m_font->pixelSize())
{
}

HardwareStatusView::~HardwareStatusView()
{
    delete m_font;
}

void HardwareStatusView::paintStaticBackground()
{
    clearBackground();
    InstrumentView::paintStaticBackground();
}

void HardwareStatusView::paintStaticForeground()
{
    InstrumentView::paintStaticForeground();
}

void HardwareStatusView::paintDynamic()
{
    CycloneStatus status;
    if (cycloneInstance)
        cycloneInstance->takeStatus(&status);
    drawTextLines(m_font, composeLines(status));
}

QByteArray HardwareStatusView::frequencyText(int counter)
{
    if (counter == 0)
        return QByteArray();
    // A counter of 0 would divide by zero, so it reads as no frequency. A counter of 2048 gives
    // 48000 and shows "48k", and a rate of 44100 shows "44k".
    const int fs = CounterClock / counter;
    if (fs < LowestRate || fs - LowestRate > RateSpan)
        return QByteArray();
    return QByteArray::number((fs + 50) / 1000) + "k";
}

QByteArray HardwareStatusView::phaseText(int p, int sampleRate)
{
    // A byte of 128 gives -90.0 deg and -32.0 UI, and at 48000 Hz -5.21 us. A byte of 256 gives
    // zero in all three.
    const int t = 3600 * p / 512;
    const int u = 10 * p / 4;
    const bool late = t > 1799;
    const int deg = late ? t - 1800 : 1800 - t;
    const int ui = late ? u - 640 : 640 - u;
    const char sign = late ? ' ' : '-';
    const float us = sampleRate > 0 ? float(ui / 10.0 / sampleRate * 1000000 / 128) : 0.0f;
    return QString::asprintf("%c%d.%d deg  ::  %c%d.%d UI :: %c%3.2f us", sign, deg / 10,
                             deg % 10, sign, ui / 10, ui % 10, sign, double(us))
        .toLatin1();
}

// The phase in degrees, unit intervals and microseconds runs past the right
// edge of a view of the usual size: the later readings are left off until
// the text ends inside the view.
QByteArray HardwareStatusView::fittedPhase(const QByteArray &phase, int width) const
{
    QByteArray shown = phase;
    // Each pass drops the last "::" reading and its trailing spaces, so the microseconds go first,
    // then the UI. With no font or no separator left, the text is returned unchanged.
    while (m_font && m_font->getTextWidth(shown.constData()) > width) {
        const int cut = shown.lastIndexOf("::");
        if (cut < 0)
            break;
        shown = shown.left(cut);
        while (shown.endsWith(' '))
            shown.chop(1);
    }
    return shown;
}

// Domains and rows that would pass the view's lower edge are left off.
TextLines HardwareStatusView::composeLines(const CycloneStatus &status) const
{
    const int u = m_unit;
    const int p = u / 10;
    const int x0 = getScreenX0();
    // With a pixel size of 12, u is 120 and the columns fall at 66, 96, 144, 192 and 240. The
    // headings start at 96 and are spaced a step apart, so they sit over these columns.
    const int c1 = 55 * u / 100;
    const int c2 = 80 * u / 100;
    const int step = 40 * u / 100;
    const int c3 = c2 + step;
    const int c4 = c3 + step;
    const int c5 = c4 + step;
    int y = getScreenY0() + u / 5;
    TextLines lines;
    lines.push_back({x0, y, "measured samplerate: " + QByteArray::number(status.sampleRate)
                                + " Hz"});
    const int domainCount = boardControllerInstance.getDomainCount();
    if (domainCount == 0)
        return lines;
    y += p;
    const bool sdi = m_hardwareStatus->isSdiSelected();
    const int bottom = getScreenY0() + m_height - (m_font ? m_font->lineHeight() : p);
    for (int d = 0; d < domainCount; ++d) {
        const Domain *domain = boardControllerInstance.getDomain(d);
        if (!isShown(domain, sdi))
            continue;
        y += p;
        // The domain's name, its headings and at least one row.
        if (y + 2 * p > bottom)
            break;
        lines.push_back({x0, y, "Domain: " + domain->getDisplayName().toLatin1()});
        y += p;
        const int heading = x0 + c1 + u / 4;
        lines.push_back({x0, y, "Input"});
        lines.push_back({x0 + c1, y, "Freq."});
        lines.push_back({heading, y, "Signal"});
        lines.push_back({heading + step, y, "Parity"});
        lines.push_back({heading + 2 * step, y, "Invalid"});
        lines.push_back({heading + 3 * step, y, "Phys.Phase"});
        y += p;
        const int first = sdi ? m_hardwareStatus->getSdiChannelOffset() : 0;
        int rows = 0;
        for (int i = first; i < domain->getInputChannelCount() && rows < RowsPerDomain && y <= bottom; ++i) {
            ++rows;
            // An input on no board (index -1) reads as not available.
            const int hw = domain->getHwStatusIndex(i);
            const int b = status.hwStatusByte(hw);
            const bool locked = (b & AesStatusLock) != 0;
            lines.push_back({x0, y, domain->getChannelName(i).toLatin1() + ":"});
            if (i % 2 == 1 && hw >= 0) {
                // Each pair reads its own counter.
                const QByteArray rate = frequencyText(status.frequencyCounter(hw / 2));
                if (!rate.isEmpty())
                    lines.push_back({x0 + c1, y - 6, rate});
            }
            lines.push_back({x0 + c2, y, signalText(b)});
            lines.push_back({x0 + c3, y, !locked ? "--" : b & AesStatusParityOk ? "ok" : "Err"});
            lines.push_back(
                {x0 + c4, y, !locked ? "--" : b & AesStatusInvalid ? "Inval" : "Valid"});
            if (i % 2 == 1) {
                // A pair past the phase table, or on a board that measures
                // no phase (-1), has no phase to show.
                const int pair = domain->getPhaseIndex(i);
                // This p, the phase byte, hides the row step only inside this block; the y += p
                // below still advances by the row step.
                const int p = pair >= 0 && pair < CycloneStatus::PhasePairs
                                  ? status.phaseByte(pair)
                                  : -1;
                const QByteArray phase =
                    locked && p >= 0 ? phaseText(p, status.sampleRate) : QByteArray();
                // The phase is drawn half a row up and cut to the width right of its column. An
                // unlocked input or a missing byte gives an empty phase.
                lines.push_back({x0 + c5, y - u / 20, fittedPhase(phase, m_width - c5)});
            }
            y += p;
        }
    }
    return lines;
}
