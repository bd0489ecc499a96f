/*
 * Shows the SDI input's state as lines of text. paintDynamic copies the FPGA status from the board
 * object when one exists, composeLines lays the rows out from that copy, and drawTextLines paints
 * them in the view's own status font. Format names come from the low six bits of the status word:
 * they index a table of video formats, and the position in that table also selects SD, HD or 3G.
 * The font is created in the constructor and deleted in the destructor, and its pixel size sets
 * the layout unit.
 */
#include "instrumentview/sdiinterfaceview.h"

#include "config/globalconfig.h"
#include "hardware/board/cyclone.h"
#include "hardware/board/cyclonestatus.h"
#include "instrument/sdiinterfaceinstrument.h"
#include "view/vramglyphfont.h"

#include <iterator>

namespace {

// The formats by the low six bits of the SDI status word.
const char *const videoFormats[] = {
    "525i/59,94",   "625i/50",      "720p/23,98",   "720p/24",      "720p/25",
    "720p/29,97",   "720p/30",      "720p/50",      "720p/59,94",   "720p/60Hz",
    "1035i/59,94",  "1035i/60",     "1080i/50",     "1080i/59,94",  "1080i/60",
    "1080sF/23,98", "1080sF/24",    "1080sF/25",    "1080sF/29,97", "1080sF/30",
    "1080p/23,98",  "1080p/24",     "1080p/25",     "1080p/29,97",  "1080p/30",
    "1080p/50",     "1080p/59,94",  "1080p/60",     "1080p/50",     "1080p/59,94",
    "1080p/60",     "720p/23,98",   "720p/24",      "720p/25",      "720p/29,97",
    "720p/30",      "720p/50",      "720p/59,94",   "720p/60",      "1080i/50",
    "1080i/59,94",  "1080i/60",     "1080sF/23,98", "1080sF/24",    "1080sF/25",
    "1080sF/29,97", "1080sF/30",    "1080p/23,98",  "1080p/24",     "1080p/25",
    "1080p/29,97",  "1080p/30",
};
// The table has 52 rows, so codes 52 to 63 have no name.
const int formatCount = int(std::size(videoFormats));

// The code of a locked input with a row, else -1.
int formatCode(const CycloneStatus &status)
{
    // The six-bit mask limits the code to 0..63.
    const int code = status.sdiStatusWord & 0x3F;
    // An unlocked input gives -1 even when its bits name a row, so both name lookups return an
    // empty array.
    return status.sdiLocked && code < formatCount ? code : -1;
}

} // namespace

// m_unit is ten font pixel sizes, so one text row (u / 10) is one pixel size high.
SdiInterfaceView::SdiInterfaceView(int x, int y, int width, int height,
                                   SdiInterfaceInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_font(createStatusFont(statusFontPixelSize(width, height, 230, 240, 10.0))),
      m_unit(10 * m_font->pixelSize())
{
}

SdiInterfaceView::~SdiInterfaceView()
{
    delete m_font;
}

QByteArray SdiInterfaceView::sdiFormatName(const CycloneStatus &status)
{
    const int code = formatCode(status);
    if (code < 0)
        return QByteArray();
    // Table position decides the class: codes 0 and 1 are SD, 2 to 24 are HD, and 25 and up are
    // 3G. For example, code 12 ("1080i/50") gives HD and code 25 ("1080p/50") gives 3G.
    return code < 2 ? "SD" : code < 25 ? "HD" : "3G";
}

QByteArray SdiInterfaceView::videoFormatName(const CycloneStatus &status)
{
    const int code = formatCode(status);
    return code < 0 ? QByteArray() : QByteArray(videoFormats[code]);
}

void SdiInterfaceView::paintStaticBackground()
{
    clearBackground();
    InstrumentView::paintStaticBackground();
}

void SdiInterfaceView::paintStaticForeground()
{
    InstrumentView::paintStaticForeground();
}

void SdiInterfaceView::paintDynamic()
{
    // Without a board object the default-constructed status is shown as it is.
    CycloneStatus status;
    if (cycloneInstance)
        cycloneInstance->takeStatus(&status);
    drawTextLines(m_font, composeLines(status));
}

TextLines SdiInterfaceView::composeLines(const CycloneStatus &status) const
{
    const int u = m_unit;
    const int p = u / 10;
    const int x0 = getScreenX0();
    // Value columns sit at 1.1 and 1.7 units. With a pixel size of 12, u is 120, p is 12, xa is x0
    // + 132 and xb is x0 + 204.
    const int xa = x0 + 110 * u / 100;
    const int xb = x0 + 170 * u / 100;
    int y = getScreenY0() + u / 5;
    TextLines lines;
    lines.push_back({x0, y, "SDI Interface"});
    // The title takes two rows (u / 5) before the next line.
    y += u / 5;
    if (globalConfig.AppDebug.value) {
        lines.push_back({x0, y, QByteArray("SDI-Status Word: 0x")
                                    + QByteArray::number(uint(status.sdiStatusWord), 16)
                                          .rightJustified(8, '0')});
        // The debug row shows the status word as eight zero-padded hex digits.
        y += p;
    }
    lines.push_back({x0, y, "Input:"});
    lines.push_back({xa, y, status.sdiLocked ? "locked" : "unlocked"});
    y += p;
    // An unlocked input ends the list after the lock row.
    if (!status.sdiLocked)
        return lines;
    const QByteArray sdiFormat = sdiFormatName(status);
    // 3G lists eight audio groups, and every other format lists four.
    const int groups = sdiFormat == "3G" ? 8 : 4;
    lines.push_back({x0, y, "SDI format:"});
    lines.push_back({xa, y, sdiFormat});
    y += p;
    lines.push_back({x0, y, "Video format:"});
    lines.push_back({xa, y, videoFormatName(status)});
    y += p;
    // Groups are numbered from 1 on screen, but the status is queried with index k - 1.
    for (int k = 1; k <= groups; ++k, y += p) {
        const bool present = status.isSdiGroupPresent(k - 1);
        lines.push_back({x0, y, "Audio Signal Grp" + QByteArray::number(k) + ":"});
        lines.push_back({xa, y, present ? "Ch 1/2" : "  -"});
        lines.push_back({xb, y, present ? "Ch 3/4" : "  -"});
    }
    return lines;
}
