/*
 * Shows one centred line of timecode on every dynamic pass. paintDynamic reads three words from
 * processor row TimecodeRow of slot 0 when the reader is not VITC and that processor exists;
 * otherwise it keeps the invalid marker. composeText then picks the VITC caption, the demo clock
 * or the decoded LTC digits. The glyph font made in the constructor draws the result.
 */
#include "instrumentview/timecodereaderview.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "dsp/dspcontroller.h"
#include "instrument/timecodereaderinstrument.h"
#include "instrumentview/colorroles.h"
#include "utility/mathutils.h"
#include "view/vramglyphfont.h"

namespace {

// A decimal digit of the timecode: word, lowest bit, mask.
struct DigitField
{
    int word;
    int shift;
    int mask;
};

// Hours, minutes, seconds and frames, tens before units.
const DigitField digitFields[8] = {
    {0, 8, 0x3}, {0, 0, 0xF}, {1, 16, 0x7}, {1, 8, 0xF},
    {1, 0, 0x7}, {2, 16, 0xF}, {2, 8, 0x3}, {2, 0, 0xF},
};

const char timecodeCharset[] =
    "=!/.:-0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

QByteArray formatDigits(const int digits[8])
{
    return QByteArray("LTC = ") + QByteArray::number(digits[0]) + QByteArray::number(digits[1])
           + ":" + QByteArray::number(digits[2]) + QByteArray::number(digits[3]) + ":"
           + QByteArray::number(digits[4]) + QByteArray::number(digits[5]) + "."
           + QByteArray::number(digits[6]) + QByteArray::number(digits[7]);
}

int pixelSizeFor(int width, int height)
{
    // The glyph size is a tenth of the width of the largest 150 x 30 box in the view, so a 300 x
    // 60 view gives 30-pixel glyphs.
    int w = 150;
    int h = 30;
    fitAspectRatio(width, height, w, h);
    return w / 10;
}

} // namespace

TimecodeReaderView::TimecodeReaderView(int x, int y, int width, int height,
                                       TimecodeReaderInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_timecodeReader(instrument),
      m_font(createVramGlyphFont(ConfigManager::getQtInstrumentColor(instrument->Color.value),
                                 ConfigManager::getQColorSchemeColor(backgroundRole),
                                 pixelSizeFor(width, height), timecodeCharset))
{
}

TimecodeReaderView::~TimecodeReaderView()
{
    delete m_font;
}

int TimecodeReaderView::fontPixelSize() const
{
    return m_font->pixelSize();
}

QByteArray TimecodeReaderView::ltcText(const int words[3])
{
    // Only the first word is compared with the invalid marker.
    if (words[0] == InvalidTimecode)
        return "LTC not valid !";
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        const DigitField &field = digitFields[i];
        digits[i] = (words[field.word] >> field.shift) & field.mask;
    }
    return formatDigits(digits);
}

QByteArray TimecodeReaderView::clockText(const QTime &now)
{
    // A 40 ms frame gives 25 frames per second, numbered 0 to 24.
    const int frame = now.msec() / 40;
    const int digits[8] = {now.hour() / 10,   now.hour() % 10, now.minute() / 10,
                           now.minute() % 10, now.second() / 10, now.second() % 10,
                           frame / 10,        frame % 10};
    return formatDigits(digits);
}

QByteArray TimecodeReaderView::composeText(const int words[3], bool demo, const QTime &now) const
{
    // VITC shows only its caption, whatever the words or demo mode.
    if (m_timecodeReader->TimecodeType.getValue() == TimecodeTypeVitc)
        return "VITC = ";
    return demo ? clockText(now) : ltcText(words);
}

void TimecodeReaderView::paintDynamic()
{
    clearBackground();
    // Without the programme-meter processor (slot 0) there is no valid
    // timecode to show.
    int words[3] = {InvalidTimecode, 0, 0};
    const DspController &controller = dspControllerInstance();
    // In demo mode the words may still be read, but composeText ignores them and shows the clock.
    if (m_timecodeReader->TimecodeType.getValue() != TimecodeTypeVitc && controller.getDsp(0)) {
        for (int i = 0; i < 3; ++i)
            words[i] = controller.getData(0, TimecodeRow, i);
    }
    const QByteArray text = composeText(words, globalConfig.Demo.value, QTime::currentTime());
    // The text is centred both ways inside the view, using its width and the glyph height.
    const int x = getScreenX0() + (m_width - m_font->getTextWidth(text.constData())) / 2;
    const int y = getScreenY0() + (m_height - m_font->pixelSize()) / 2;
    m_font->drawText(x, y, text.constData());
}
