/*
 * Turns the FPGA's AES3 receiver status into text lines for the four pages of the status
 * instrument. paintDynamic takes one status copy per paint and passes it to updateData, which
 * copies each channel's receiver-status byte into a cache. On the status and binary pages, and
 * only for locked channels, updateData also copies the channel's 24-byte channel-status block.
 * composeLines then draws the shared header and the selected page, mostly from those caches.
 * getStatusIndex and getHwStatusIndex map a channel through the group's domain to table positions.
 * The static decode turns one status block into label/value rows using the lookup tables and
 * helpers below.
 */
#include "instrumentview/aesebustatusview.h"

#include "config/channelmode/channelmode.h"
#include "hardware/board/cyclone.h"
#include "hardware/board/cyclonestatus.h"
#include "hardware/board/domain.h"
#include "hardware/mainboard.h"
#include "instrument/aesebustatusinstrument.h"
#include "instrument/instrumentgroupqueries.h"
#include "view/vramglyphfont.h"

#include <algorithm>
#include <iterator>

namespace {

using Decoded = AesEbuStatusView::Decoded;

// Indexed by the two-bit value b3 AND 3, so all four codes have an entry.
const char *const consumerRates[] = {"44.1 kHz", "Not indicated", "48 kHz", "32 kHz"};
// Indexed by the two-bit fs field of b0. Entry 0 is never read, because professionalRate switches
// to the extended rates when fs is 0; the same holds for pullDownRates.
const char *const professionalRates[] = {"", "44.1 kHz", "48 kHz", "32 kHz"};
const char *const pullDownRates[] = {"", "44.1/1.001 kHz", "48/1.001 kHz", "32/1.001 kHz"};
// b4 bits 3-4 as 1 to 3: plain, with bit 6 (the 22.05 kHz family), and each
// with the 1.001 divisor of bit 7.
const char *const extendedRates[4][3] = {
    {"24 kHz", "96 kHz", "192 kHz"},
    {"22.05 kHz", "88.2 kHz", "176.4 kHz"},
    {"24/1.001 kHz", "96/1.001 kHz", "192/1.001 kHz"},
    {"22.05/1.001 kHz", "88.2/1.001 kHz", "176.4/1.001 kHz"},
};
// Read through entry() with a reversed nibble of 0 to 15, so codes 11 to 15 show as "Reserved".
const char *const channelModes[] = {
    "Not indicated", "2-Channel",  "Single Channel",   "Primary/Sec",
    "Stereo",        "Reserved 1", "Reserved 2",       "Mono Double Rate",
    "Left Double Rate", "Right Double Rate", "Vector to Byte 3",
};
// Two-bit index, so this table and the following auxBits and refSignals tables cover every code
// without a bounds check.
const char *const userBits[] = {"None", "Reserved", "192-bit block", "User defined"};
const char *const auxBits[] = {"20-bit not defined", "20-bit single", "24-bit main Audio",
                               "Reserved"};
const char *const refSignals[] = {"not a ref signal", "Grade 2", "Grade 1", "Reserved"};
// Read through entry() with b1 AND 7, so codes 6 and 7 show as "Reserved".
const char *const categories[] = {"General",        "CD Player",         "PCM adaptor",
                                  "DAT recorder",   "Dig. Broadcast",    "Musical Instrument"};
// Read through entry() with the high nibble of b3, so any code from 4 to 15 shows as "Reserved".
const char *const clockAccuracies[] = {"Level 2", "Level 1", "Level 3", "Reserved"};
// A code the standard leaves open.
const char reserved[] = "Reserved";

// The word length by b2 AND 0x3E.
struct WordLength
{
    int code;
    int bits;
};
// Searched linearly by audioLength; a masked value that is not listed yields an empty text.
const WordLength wordLengths[] = {
    {8, 16},  {10, 16}, {14, 16}, {48, 17}, {50, 17}, {54, 17}, {16, 18}, {18, 18},
    {22, 18}, {32, 19}, {34, 19}, {38, 19}, {12, 20}, {40, 20}, {42, 20}, {46, 20},
    {52, 21}, {20, 22}, {36, 23}, {44, 24},
};

// Bounds-checked lookup: for example, index 12 into the 11-entry channelModes table gives
// "Reserved" instead of reading past the end.
template <size_t N>
QByteArray entry(const char *const (&table)[N], int index)
{
    return index >= 0 && index < int(N) ? QByteArray(table[index]) : QByteArray(reserved);
}

bool bit(int byte, int k)
{
    return (byte >> k) & 1;
}

// A nonzero fs takes the plain or 1.001-divided table. Otherwise b4 bits 3-4 pick the column and
// bits 6 and 7 pick the row. Example: b0 = 0x00 and b4 = 0x50 give k = (0x50 >> 3) & 3 = 2 with
// bit 6 set, so row 1, column 1 yields "88.2 kHz".
QByteArray professionalRate(const uint8_t *b)
{
    const int fs = (b[0] >> 6) & 3;
    const bool pullDown = bit(b[4], 7);
    if (fs != 0)
        return pullDown ? pullDownRates[fs] : professionalRates[fs];
    const int k = (b[4] >> 3) & 3;
    if (k == 0)
        return "Not indicated";
    return extendedRates[(bit(b[4], 6) ? 1 : 0) + (pullDown ? 2 : 0)][k - 1];
}

QByteArray emphasis(const uint8_t *b)
{
    // Masks b0 bits 2-4; every pattern not listed, 0 included, reads as not indicated.
    switch (b[0] & 0x1C) {
    case 0x04:
        return "None";
    case 0x0C:
        return "50/15us";
    case 0x1C:
        return "CCITT J.17";
    default:
        return "Not indicated";
    }
}

// Example: b2 = 0x2C masks to 44, which the table maps to "24 bits". Values up to 6 mean no length
// is given.
QByteArray audioLength(const uint8_t *b)
{
    const int w = b[2] & 0x3E;
    if (w <= 6)
        return "Not indicated";
    for (const WordLength &length : wordLengths) {
        if (length.code == w)
            return QByteArray::number(length.bits) + " bits";
    }
    return QByteArray();
}

// Mirrors bits 0-3. Example: byte 0x02 gives 4, which is "Stereo" in channelModes, and 0x01 gives
// 8.
int reversedNibble(int byte)
{
    return (bit(byte, 0) << 3) | (bit(byte, 1) << 2) | (bit(byte, 2) << 1) | int(bit(byte, 3));
}

QByteArray channelNumber(int v)
{
    if (v == 0)
        return "Don't care";
    if (v == 1)
        return "A (left)";
    if (v == 2)
        return "B (right)";
    // Codes 3 to 15 become letters: 3 gives 'C' and 15 gives 'O'.
    return QByteArray(1, char(64 + v));
}

QByteArray fourCharacters(const uint8_t *bytes)
{
    QByteArray text;
    // Up to four 7-bit characters, stopping at the first zero, so a field of zeros gives an empty
    // text.
    for (int i = 0; i < 4 && (bytes[i] & 0x7F) != 0; ++i)
        text += char(bytes[i] & 0x7F);
    return text;
}

QByteArray bitsOf(int word, int count)
{
    QByteArray text;
    // Most significant bit first: bitsOf(5, 4) is "0101".
    for (int k = count - 1; k >= 0; --k)
        text += bit(word, k) ? '1' : '0';
    return text;
}

QByteArray hexByte(int byte)
{
    // Masks to one byte and pads to two upper-case digits: 10 gives "0A".
    return QByteArray::number(byte & 0xFF, 16).toUpper().rightJustified(2, '0');
}

const InstrumentGroupQueries *queries()
{
    return InstrumentGroupQueries::instance();
}

} // namespace

AesEbuStatusView::AesEbuStatusView(int x, int y, int width, int height,
                                   AesEbuStatusInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_aes(instrument)
{
    // A press of any instrument action repaints the view.
    for (const ActionPtr &action : instrument->getAllActions())
        action->addPressedEvent(
            AesEbuStatusViewEvent::createEvent(this, &AesEbuStatusView::repaintView));
    m_font = createStatusFont(statusFontPixelSize(width, height, 211, 216, 8.5));
    // All layout is in fractions of this unit. For example, a font pixel size of 10 gives u = 100
    // and columns at 0, 50, 101, 140 and 176.
    m_unit = 10 * m_font->pixelSize();
    const int u = m_unit;
    m_column[0] = 0;
    m_column[1] = u / 2;
    m_column[2] = 51 * u / 100 + u / 2;
    m_column[3] = m_column[2] + 39 * u / 100;
    m_column[4] = m_column[3] + 36 * u / 100;
}

AesEbuStatusView::~AesEbuStatusView()
{
    // The view owns the font it created.
    delete m_font;
}

void AesEbuStatusView::repaintView()
{
    repaint();
}

int AesEbuStatusView::getStatusIndex(int channel) const
{
    AudioGroup *group = m_aes->getAudioGroup();
    const Domain *domain = group ? queries()->getDomain(group) : nullptr;
    const int input = group ? queries()->getDomainIndex(group, channel) : -1;
    if (!domain || input < 0)
        return -1;
    const int index = domain->getStatusIndex(input);
    // The index is kept only when the whole 24-byte block fits in the 1536-byte table, so callers
    // can read 24 bytes from it.
    return index >= 0 && index + ChannelStatusBytes <= StatusBytes ? index : -1;
}

int AesEbuStatusView::getHwStatusIndex(int channel) const
{
    AudioGroup *group = m_aes->getAudioGroup();
    const Domain *domain = group ? queries()->getDomain(group) : nullptr;
    const int input = group ? queries()->getDomainIndex(group, channel) : -1;
    if (!domain || input < 0)
        return -1;
    const int index = domain->getHwStatusIndex(input);
    return index >= 0 && index < HwStatusBytes ? index : -1;
}

int AesEbuStatusView::cachedHwStatus(int channel) const
{
    const int h = getHwStatusIndex(channel);
    // A channel with no receiver-status byte reads as 0, so its lock bit is clear and it shows as
    // not available.
    return h < 0 ? 0 : m_hwStatus[h];
}

void AesEbuStatusView::paintDynamic()
{
    clearBackground();
    if (!m_aes->getAudioGroup())
        return;
    // Without a board instance the status stays as constructed and is still passed on.
    CycloneStatus status;
    if (cycloneInstance)
        cycloneInstance->takeStatus(&status);
    updateData(status);
    drawTextLines(m_font, composeLines(status));
}

void AesEbuStatusView::updateData(const CycloneStatus &status)
{
    const int mode = m_aes->getMode();
    const bool bytesShown = mode == AesEbuStatusModeStatus || mode == AesEbuStatusModeBinary;
    for (int i = 0; i < m_aes->getChannelCount(); ++i) {
        const int h = getHwStatusIndex(i);
        if (h < 0)
            continue;
        int b = status.hwStatusByte(h);
        // Bytes from index 16 on come in fours per SDI group; for example, index 21 belongs to
        // group 1. The byte of an absent group is zeroed so its channels read unlocked.
        if (h > 15 && !status.isSdiGroupPresent((h - 16) / 4))
            b = 0;
        m_hwStatus[h] = uint8_t(b);
        const int s = getStatusIndex(i);
        // Status blocks are copied only while a byte page is shown and the channel is locked;
        // otherwise the cache keeps the last values it received.
        if (bytesShown && (b & AesStatusLock) && s >= 0) {
            for (int j = 0; j < ChannelStatusBytes; ++j)
                m_statusBytes[s + j] = uint8_t(status.statusByte(s + j));
        }
    }
}

TextLines AesEbuStatusView::composeLines(const CycloneStatus &status) const
{
    TextLines lines;
    AudioGroup *group = m_aes->getAudioGroup();
    // header and the pages dereference the domain and channel mode without checks, so both are
    // required here.
    if (!group || !queries()->getDomain(group) || !queries()->getChannelMode(group))
        return lines;
    const int y0 = getScreenY0();
    const int channel = m_aes->getCurrentChannel();
    switch (m_aes->getMode()) {
    case AesEbuStatusModeStatus:
        statusPage(lines, header(lines, y0, channel, true), channel);
        break;
    case AesEbuStatusModeBinary:
        binaryPage(lines, header(lines, y0, channel, true), channel);
        break;
    case AesEbuStatusModeCommon:
        commonPage(lines, header(lines, y0, channel, false), status);
        break;
    case AesEbuStatusModeAudio:
        // The offset of 0 or 16 is added to the processor input index in audioPage.
        audioPage(lines, header(lines, y0, channel, true), m_aes->getActiveBits() ? 0 : 16);
        break;
    default:
        break;
    }
    return lines;
}

int AesEbuStatusView::header(TextLines &lines, int y, int channel, bool withValues) const
{
    const int p = m_unit / 10;
    const int x0 = getScreenX0();
    // Other mainboards get one more line step of top margin.
    y += p;
    if (!isStandardMainboard() && !isSdiMainboard())
        y += p;
    lines.push_back({x0 + m_column[0], y, "Channel:"});
    lines.push_back({x0 + m_column[1], y, "Input:"});
    lines.push_back({x0 + m_column[2], y, "Name:"});
    y += p;
    // Without values, the returned y is one step below the labels; commonPage moves back up to
    // that label row.
    if (!withValues)
        return y;
    AudioGroup *group = m_aes->getAudioGroup();
    const ChannelMode *mode = queries()->getChannelMode(group);
    const Domain *domain = queries()->getDomain(group);
    const int input = queries()->getDomainIndex(group, channel);
    lines.push_back({x0 + m_column[0], y, QByteArray(mode->getLogicalChannelLabel(channel))});
    lines.push_back({x0 + m_column[1], y,
                     input >= 0 ? domain->getChannelName(input).toLatin1() : QByteArray()});
    lines.push_back({x0 + m_column[2], y, m_aes->getUserChannelLabel(channel).toLatin1()});
    // Two line steps separate the header from the page.
    return y + 2 * p;
}

bool AesEbuStatusView::notAvailable(TextLines &lines, int channel) const
{
    if (cachedHwStatus(channel) & AesStatusLock)
        return false;
    lines.push_back({getScreenX0(), getScreenY0() + m_height / 2, "Channel data not available"});
    return true;
}

std::vector<Decoded> AesEbuStatusView::decode(const uint8_t *b, bool sdiMainboard)
{
    std::vector<Decoded> rows;
    // Bit 0 of byte 0 selects the professional or the consumer layout.
    const bool professional = bit(b[0], 0);
    if (!professional) {
        rows.push_back({"Mode", "Consumer", 0});
        rows.push_back({"Audio", bit(b[0], 1) ? "Data Mode" : "Audio", 0});
        rows.push_back({"Emphasis", bit(b[0], 3) ? "50/15us" : "None", 0});
        rows.push_back({"Sample Freq", consumerRates[b[3] & 3], 10});
    } else {
        rows.push_back({"Mode", "Professional", 0});
        rows.push_back({"Audio", bit(b[0], 1) ? "Nonaudio" : "Audio", 0});
        rows.push_back({"Emphasis", emphasis(b), 0});
        rows.push_back({"Sample Freq", professionalRate(b), 7});
        // On the SDI mainboard the professional layout stops after the sample rate.
        if (!sdiMainboard) {
            rows.push_back({"Freq Mode", bit(b[0], 5) ? "Unlocked" : "Locked", 0});
            rows.push_back({"Channel Mode", entry(channelModes, reversedNibble(b[1])), 0});
            rows.push_back({"User Bits", userBits[(b[1] >> 6) & 3], 0});
            rows.push_back({"Aux Bits", auxBits[(b[2] >> 1) & 3], 0});
            rows.push_back({"Audio Len", audioLength(b), 0});
            rows.push_back({"Ref Signal", refSignals[b[4] & 3], 0});
        }
    }
    // This part is added in both layouts; the SDI mainboard instead reads origin and destination
    // from bytes 6-9 and 10-13.
    if (!sdiMainboard) {
        rows.push_back({"Copyright", bit(b[0], 2) ? "Non-Copyright" : "Copyright", 0});
        rows.push_back({"Channel Mode", bit(b[0], 5) ? "4-Channel" : "2-Channel", 0});
        rows.push_back({"Category", entry(categories, b[1] & 7), 0});
        const int source = b[2] & 0x0F;
        rows.push_back({"Source Num", source ? QByteArray::number(source) : "Don't care", 0});
        rows.push_back({"Channel Num", channelNumber((b[2] >> 4) & 0x0F), 0});
        rows.push_back({"Clock Accuracy", entry(clockAccuracies, (b[3] >> 4) & 0x0F), 0});
    } else {
        rows.push_back({"Origin", fourCharacters(b + 6), 5});
        rows.push_back({"Destination", fourCharacters(b + 10), 0});
    }
    return rows;
}

// The decoded rows below each other; when they would pass the view's lower
// edge and the view is wide enough for two columns of them, the second half
// of the rows stands beside the first.
void AesEbuStatusView::statusPage(TextLines &lines, int y, int channel) const
{
    if (notAvailable(lines, channel))
        return;
    const int u = m_unit;
    const int p = u / 10;
    const int x0 = getScreenX0();
    const std::vector<Decoded> rows = decode(m_statusBytes + getStatusIndex(channel),
                                             isSdiMainboard());
    // First pass: the y of the last row and the widest value decide the layout before any row is
    // placed.
    int bottom = y + m_font->lineHeight();
    int valueWidth = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            bottom += p + rows[i].extraGap * u / 100;
        valueWidth = std::max(valueWidth, m_font->getTextWidth(rows[i].value.constData()));
    }
    // Two columns only when the rows run past the lower edge and the value column (90 hundredths
    // of u plus the widest value) fits in half the width.
    const bool twoColumns =
        bottom > getScreenY0() + m_height && 90 * u / 100 + valueWidth <= m_width / 2;
    // The first column takes the larger half: 7 rows split 4 and 3.
    const size_t split = twoColumns ? (rows.size() + 1) / 2 : rows.size();
    const int top = y;
    int column = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == split) {
            column = m_width / 2;
            y = top;
        } else if (i > 0) {
            y += p + rows[i].extraGap * u / 100;
        }
        lines.push_back({x0 + column + u / 20, y, rows[i].label});
        lines.push_back({x0 + column + 80 * u / 100, y, ":"});
        lines.push_back({x0 + column + 90 * u / 100, y, rows[i].value});
    }
}

void AesEbuStatusView::binaryPage(TextLines &lines, int y, int channel) const
{
    if (notAvailable(lines, channel))
        return;
    const int u = m_unit;
    const int p = u / 10;
    const int x0 = getScreenX0();
    const bool sdi = isSdiMainboard();
    const uint8_t *bytes = m_statusBytes + getStatusIndex(channel);
    const int y1 = y - 3 * u / 100;
    lines.push_back({x0, y1, sdi ? "Byte 0-23 hex:" : "Byte 0-4 hex:"});
    int y2 = y1 + p;
    // The SDI mainboard shows the whole 24-byte block; the others show bytes 0 to 4.
    const int count = sdi ? ChannelStatusBytes : 5;
    int g = 3 * u / 100;
    for (int k = 0; k < count; ++k) {
        // The wrap is tested before each byte. With u = 100 the bytes step 20 pixels from 3, so
        // the ninth byte, at 163, opens a new row and 24 bytes take three rows.
        if (g >= m_width - 2 || g > 160) {
            g = 3 * u / 100;
            y2 += p;
        }
        lines.push_back({x0 + g, y2, hexByte(bytes[k])});
        g += u / 5;
    }
    // The bit-by-bit rows appear only on mainboards that are neither standard nor SDI.
    if (isStandardMainboard() || sdi)
        return;
    const int yb = y2 + 2 * p;
    lines.push_back({x0, yb, "Byte 7........0"});
    int row = yb + p + p / 2;
    for (int k = 0; k < 5; ++k, row += p) {
        lines.push_back({x0, row, QByteArray::number(k).rightJustified(2, ' ')});
        lines.push_back({x0 + 14 * u / 100, row, ":"});
        lines.push_back({x0 + u / 5, row, bitsOf(bytes[k], 8)});
    }
}

void AesEbuStatusView::commonPage(TextLines &lines, int y, const CycloneStatus &status) const
{
    const int p = m_unit / 10;
    const int x0 = getScreenX0();
    // Moves back onto the header's label row, so that Par and Val extend it to five columns.
    y -= p;
    lines.push_back({x0 + m_column[3], y, "Par:"});
    lines.push_back({x0 + m_column[4], y, "Val:"});
    AudioGroup *group = m_aes->getAudioGroup();
    const ChannelMode *mode = queries()->getChannelMode(group);
    const Domain *domain = queries()->getDomain(group);
    for (int i = 0; i < m_aes->getChannelCount(); ++i) {
        y += p;
        const int input = queries()->getDomainIndex(group, i);
        lines.push_back({x0 + m_column[0], y, QByteArray(mode->getLogicalChannelLabel(i))});
        lines.push_back({x0 + m_column[1], y,
                         input >= 0 ? domain->getChannelName(input).toLatin1() : QByteArray()});
        lines.push_back({x0 + m_column[2], y, m_aes->getUserChannelLabel(i).toLatin1()});
        // Parity and validity come from this paint's status copy, not the cache.
        const int b = status.hwStatusByte(getHwStatusIndex(i));
        const bool locked = (b & AesStatusLock) != 0;
        lines.push_back(
            {x0 + m_column[3], y, !locked ? "---" : b & AesStatusParityOk ? "ok" : "Err"});
        lines.push_back(
            {x0 + m_column[4], y, !locked ? "---" : b & AesStatusInvalid ? "Inval" : "Valid"});
    }
}

void AesEbuStatusView::audioPage(TextLines &lines, int y, int offset) const
{
    const int u = m_unit;
    const int p = u / 10;
    const int x0 = getScreenX0();
    lines.push_back({x0 + u / 50, y, "Bit"});
    lines.push_back({x0 + 40 * u / 100, y, ":"});
    lines.push_back({x0 + 46 * u / 100, y, "24"});
    // The "24" and "1" headings mark the ends of the 24-bit row, most significant bit first.
    lines.push_back({x0 + 46 * u / 100 + 154 * u / 100, y, "1"});
    AudioGroup *group = m_aes->getAudioGroup();
    const int step = 52 * u / 100;
    for (int i = 0; i < m_aes->getChannelCount(); ++i) {
        y += p;
        lines.push_back({x0 + u / 50, y, m_aes->getUserChannelLabel(i).toLatin1()});
        lines.push_back({x0 + 40 * u / 100, y, ":"});
        // Without a processor or a processor input the bits show as dots.
        const int input = queries()->getPpmInputChannelIndex(group, i);
        const bool shown = (cachedHwStatus(i) & 1) && m_aes->hasPpmDsp() && input >= 0;
        const QByteArray bits =
            shown ? bitsOf(m_aes->getPpmMovingBits(input + offset), 24) : QByteArray(24, '.');
        // Three groups of eight bits, each a step of 52 hundredths of u apart.
        for (int g = 0; g < 3; ++g)
            lines.push_back({x0 + u / 2 + g * step, y, bits.mid(8 * g, 8)});
    }
}
