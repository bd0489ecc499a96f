/*
 * Draws loudness values as lines of text, one per enabled bar: a label, the value right-aligned
 * with smaller decimals, and a unit. The constructor gathers the unit text, the offset and the
 * labels. It measures the columns in the 48-pixel design font and scales them to the view in
 * fitColumns. It then builds a large and a small glyph font for each colour role, holding only the
 * characters needed. Each dynamic pass formats every enabled output, picks a role from whether the
 * line accumulates, exceeds the true-peak limit or the instrument runs, and paints the line.
 */
#include "instrumentview/loudnessnumericview.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "instrument/itubarconfig.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrumentview/colorroles.h"
#include "utility/dspvalueformat.h"
#include "utility/mathutils.h"
#include "view/fastfont.h"
#include "view/vramglyphfont.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Columns are measured in this font size and then scaled to the view.
const int designSize = 48;
const int maxLargeSize = 80;
// Scheme colour roles of the four font pairs: normal, running, stopped,
// over.
const int fontColorRoles[] = {21, 40, 39, 23};
// The characters of every line; ">" so that a value at the top of the
// range reads as one above it.
const char baseCharset[] = ".+-dBLUFSTP: 0123456789>";
// Limits handed to formatDspWordDb for every line.
const int minimumTenths = -800;
const int maximumTenths = 999;
// Labels are cut to 20 characters both for the charset and for drawing, so the label that was
// measured is the label that is drawn.
const int maxLabelLength = 20;

// What each line shows beyond its number: whether the level offset applies,
// its unit (null: the scale's), whether it accumulates.
struct LineKind
{
    bool levelOffset;
    const char *unit;
    bool accumulating;
};

// Indexed by output; paintDynamic stops at OutputCount, so every line it draws has an entry here.
const LineKind lineKinds[LoudnessInstrument::OutputCount] = {
    {true, nullptr, false}, // momentary
    {true, nullptr, false}, // short-term
    {true, nullptr, true},  // integrated
    {false, "LU", true},    // range
    {false, "dBTP", true},  // true-peak maximum
    {true, nullptr, true},  // momentary maximum
    {true, nullptr, true},  // short-term maximum
};

int widthIn48(const QByteArray &text)
{
    // Without the 48-pixel font each character counts as half the design size; e.g. "+99.9  " (7
    // characters) counts as 168 pixels.
    return fastFont48 ? fastFont48->getTextWidth(text.constData()) : int(text.size()) * designSize / 2;
}

QByteArray shortened(const QString &label)
{
    return label.left(maxLabelLength).toLatin1();
}

} // namespace

LoudnessNumericView::LoudnessNumericView(int x, int y, int width, int height,
                                         LoudnessNumericInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_instrument(instrument),
      m_availableWidth(width),
      m_availableHeight(height)
{
    // Without a loudness type no unit or offset is taken from a scale.
    const LoudnessType *type = instrument->loudnessType();
    if (type) {
        const MeterScale *scale = meterScaleManagerInstance.getScale(type->ScaleName.getValue());
        if (scale)
            m_unitText = scale->getUnit().toLatin1();
        m_numericOffset = type->getNumericOffset();
    }
    std::vector<QByteArray> labels;
    const ItuBarConfig *config = instrument->getBarConfig();
    const std::vector<::BarAttribute *> &bars = config->getBarAttributes();
    // Only bars with the bargraph enabled become lines; each label is looked up by its bar index.
    for (size_t i = 0; i < bars.size(); ++i) {
        if (bars[i]->BargraphEnabled.value)
            labels.push_back(shortened(config->getChannelLabel(int(i))));
    }
    // The fonts hold only these characters, so the unit and every label join the base set; a
    // repeated character is simply present twice.
    m_charset = QByteArray(baseCharset) + m_unitText;
    if (!labels.empty()) {
        int labelWidth = 0;
        for (const QByteArray &label : labels) {
            m_charset += label;
            labelWidth = std::max(labelWidth, widthIn48(label + ":  "));
        }
        // Label column: widest label with colon and two spaces plus 5 pixels; the value and unit
        // columns are sized by their widest texts, "+99.9" and "dBTP".
        m_labelColumnWidth = labelWidth + 5;
        m_valueColumnWidth = widthIn48("+99.9  ");
        m_unitColumnWidth = widthIn48("dBTP  ");
    }
    fitColumns(width, height, int(labels.size()));
    const QColor background = ConfigManager::getQColorSchemeColor(backgroundRole);
    for (int role = 0; role < FontRoles; ++role) {
        const QColor text = ConfigManager::getQColorSchemeColor(fontColorRoles[role]);
        m_large[role].reset(createVramGlyphFont(text, background, m_largeSize, m_charset.constData()));
        m_small[role].reset(createVramGlyphFont(text, background, m_smallSize, m_charset.constData()));
    }
}

LoudnessNumericView::~LoudnessNumericView() = default;

void LoudnessNumericView::fitColumns(int width, int height, int lines)
{
    const int contentWidth = m_labelColumnWidth + m_valueColumnWidth + m_unitColumnWidth;
    int fittedWidth = contentWidth;
    // Lines are stacked at the design size, e.g. 3 lines make a block 144 high. If the 400-wide
    // content fits the view as 200 by 72, the ratio is 0.5, the large font 24 and each column is
    // halved.
    int fittedHeight = designSize * lines;
    if (fittedWidth > 0 && fittedHeight > 0)
        fitAspectRatio(width, height, fittedWidth, fittedHeight);
    // With no measured content the ratio is 1.
    const float ratio = contentWidth > 0 ? float(fittedWidth) / float(contentWidth) : 1.0f;
    // A tiny view gives a font size below 1: the columns then scale with the
    // one-pixel font, never by a division by zero.
    const int n = std::max(int(designSize * ratio), 1);
    // Capped at 80 pixels. The factor then shrinks the columns in step with the font: e.g. n = 120
    // becomes 80, so the columns take ratio times 80/120.
    m_largeSize = std::clamp(n, 1, maxLargeSize);
    const float factor = ratio * float(m_largeSize) / float(n);
    m_labelColumnWidth = int(float(m_labelColumnWidth) * factor);
    m_valueColumnWidth = int(float(m_valueColumnWidth) * factor);
    m_unitColumnWidth = int(float(m_unitColumnWidth) * factor);
    m_contentWidth = m_labelColumnWidth + m_valueColumnWidth + m_unitColumnWidth;
    // The small font is as large as the large one with large decimal digits, else two thirds of
    // it, and never below 1 pixel.
    const double k = globalConfig.DecimalDigits.getValue() == DecimalDigitsLarge ? 1.0 : 2.0 / 3.0;
    m_smallSize = std::max(int(m_largeSize * k), 1);
}

void LoudnessNumericView::paintStaticBackground()
{
    clearBackground();
    InstrumentView::paintStaticBackground();
}

void LoudnessNumericView::paintDynamic()
{
    const std::vector<::BarAttribute *> &bars = m_instrument->getBarConfig()->getBarAttributes();
    // The enabled lines are counted on every pass to centre the block vertically.
    const int lines = int(std::count_if(bars.begin(), bars.end(),
                                        [](const ::BarAttribute *bar) { return bar->BargraphEnabled.value; }));
    if (lines == 0)
        return;
    // E.g. height 200 with 3 lines of 24 pixels starts 64 pixels below the top.
    int y = m_y0 + (m_availableHeight - m_largeSize * lines) / 2;
    char text[32];
    // The index is bounded by both the bars and OutputCount, because lineKinds has only
    // OutputCount entries.
    for (int i = 0; i < int(bars.size()) && i < LoudnessInstrument::OutputCount; ++i) {
        if (!bars[size_t(i)]->BargraphEnabled.value)
            continue;
        valueText(i, text, sizeof text);
        const FontRole role = fontRoleOf(i, text);
        paintValue(y, i, m_instrument->getBarConfig()->getChannelLabel(i), m_large[role].get(),
                   m_small[role].get());
        y += m_largeSize;
    }
}

void LoudnessNumericView::valueText(int index, char *buffer, size_t size) const
{
    // The level offset applies only to lines whose kind asks for it; an index out of range gets
    // none.
    const bool offset = index >= 0 && index < LoudnessInstrument::OutputCount && lineKinds[index].levelOffset;
    formatDspWordDb(m_instrument->getDspDataNum(index), buffer, size, offset ? m_numericOffset : 0,
                    minimumTenths, maximumTenths);
    // An empty formatted text shows as "----", and "0" or "-0" shows as "0.0", so that zero keeps
    // a decimal like the other values.
    if (buffer[0] == '\0')
        std::snprintf(buffer, size, "----");
    else if (!std::strcmp(buffer, "0") || !std::strcmp(buffer, "-0"))
        std::snprintf(buffer, size, "0.0");
}

LoudnessNumericView::FontRole LoudnessNumericView::fontRoleOf(int index, const char *text) const
{
    // The index must be below OutputCount. Lines that do not accumulate always use the normal
    // colours.
    if (!lineKinds[index].accumulating)
        return Normal;
    // Only the true-peak maximum is compared with the over level, and never while it shows "----".
    if (index == LoudnessInstrument::TruePeakMaxOutput && std::strcmp(text, "----") != 0) {
        // A text beginning with ">" counts as 0.
        const float value = text[0] == '>' ? 0.0f : float(std::atof(text));
        // Only a value strictly above the over level gives Over; e.g. with a level of -1, "-0.5"
        // does.
        if (GlobalConfig::getTruepeakOverLevel() < value)
            return Over;
    }
    // Every other accumulating line shows whether the instrument is running or stopped.
    return m_instrument->isRunning() ? Running : Stopped;
}

void LoudnessNumericView::paintValue(int y, int index, const QString &label, const VramGlyphFont *large,
                                     const VramGlyphFont *small)
{
    // The content block is centred horizontally; labels are indented by half the large font size.
    const int x0 = m_x0 + (m_availableWidth - m_contentWidth) / 2;
    const int h = m_largeSize / 2;
    // Small text is moved down by the difference of the two pixel sizes.
    const int lowered = large->pixelSize() - small->pixelSize();

    // Label; a part from "m" on ("TPmax") in the small font.
    const QByteArray name = shortened(label);
    // The text from the first lowercase "m" on is drawn small: "TPmax" becomes "TP" large, "max"
    // small, then ":"; "Short-term" would split before its last "m".
    const int m = name.indexOf('m');
    if (m >= 0) {
        const QByteArray head = name.left(m);
        const QByteArray tail = name.mid(m);
        const int headWidth = large->getTextWidth(head.constData());
        large->drawText(x0 + h, y, head.constData());
        small->drawText(x0 + h + headWidth, y + lowered, tail.constData());
        large->drawText(x0 + h + headWidth + small->getTextWidth(tail.constData()), y, ":");
    } else {
        large->drawText(x0 + h, y, (name + ":").constData());
    }

    // Value, right-aligned on the value column, its decimals smaller.
    char text[32];
    valueText(index, text, sizeof text);
    const int right = x0 + m_labelColumnWidth + m_valueColumnWidth;
    // The value ends one space width left of the unit column; e.g. "-23.4" draws "-23" large, then
    // ".4" small right after it.
    const int xv = right - large->getTextWidth(text) - large->getTextWidth(" ");
    const char *point = std::strchr(text, '.');
    const QByteArray whole(text, point ? int(point - text) : int(std::strlen(text)));
    large->drawText(xv, y, whole.constData());
    if (point)
        small->drawText(xv + large->getTextWidth(whole.constData()), y + lowered, point);

    // A line kind's own unit wins; otherwise the scale's unit is drawn at the start of the unit
    // column.
    const char *unit = index >= 0 && index < LoudnessInstrument::OutputCount && lineKinds[index].unit
                           ? lineKinds[index].unit
                           : m_unitText.constData();
    large->drawText(right, y, unit);
}
