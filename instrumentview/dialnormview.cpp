/*
 * Builds the dialogue-normalisation page as a list of positioned texts and draws that list on each
 * dynamic pass. composeTexts reads the instrument's mode, channels, run state and times, then the
 * Leq word its loudness type calls for, and converts it to dBFS. It finishes with the large
 * DIALNORM value, placed by its decimal point against a centred template. paintDynamic maps each
 * text's colour role to a framebuffer colour and draws it.
 */
#include "instrumentview/dialnormview.h"

#include "config/configmanager.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/dialnorminstrument.h"
#include "instrumentview/colorroles.h"
#include "utility/mathutils.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// These colour roles belong to this view only: the state text and every reading after it take one
// of them, while the labels keep labelRole.
const int runningRole = 40;
const int stoppedRole = 39;
const int labelX = 10;
const int valueX = 90;
const int firstRowY = 10;
const int rowStep = 12;
const int leqUnitX = 126;
const int splUnitX = 140;
// Equals the 0x7FFFFF mask applied to Leq words, so a word with all those bits set reads as 0 dB.
const double fullScale = 8388607.0;

// The Leq label and unit by the loudness type's weighting filter.
const struct
{
    const char *label;
    const char *unit;
} weightings[] = {
    {"Leq(Lin):", "dB(Lin)"}, {"Leq(A):", "dB(A)"}, {"Leq(C):", "dB(C)"},
    {"Leq(M):", "dB(M)"},     {"Leq(k):", "dB(k)"},
};

QByteArray decimal(float value)
{
    char text[32];
    // One decimal and at least three characters, so -23.46 gives "-23.5".
    std::snprintf(text, sizeof text, "%3.1f", double(value));
    return QByteArray(text);
}

// The rows from the Leq on: the Leq (and, for the SPL type, its level in
// dBFS) and the DIALNORM value.
struct LeqRows
{
    QByteArray value;
    QByteArray unit;
    QByteArray dbfs;
    bool twoRows;
    float dialnorm;
};

} // namespace

DialnormView::DialnormView(int x, int y, int width, int height, DialnormInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_dialnorm(instrument)
{
}

DialnormView::~DialnormView() = default;

void DialnormView::paintStaticBackground()
{
    clearBackground();
    InstrumentView::paintStaticBackground();
}

void DialnormView::paintStaticForeground()
{
    InstrumentView::paintStaticForeground();
}

QByteArray DialnormView::clockText(int seconds)
{
    // Negative seconds show as 00:00:00. 3725 gives 01:02:05, and hours are not wrapped, so 360000
    // gives 100:00:00.
    const int s = std::max(0, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02i:%02i:%02i", s / 3600, (s % 3600) / 60, (s % 3600) % 60);
    return QByteArray(text);
}

float DialnormView::leqDb(int word)
{
    // Bits above the mask are dropped, and a masked value of 838860, a tenth of full scale, gives
    // about -20 dB.
    const int w = word & 0x7FFFFF;
    return float(20.0 * std::log10(double(float(w) / float(fullScale))));
}

std::vector<DialnormView::Text> DialnormView::composeTexts() const
{
    std::vector<Text> texts;
    if (!m_dialnorm || !fastFont10 || !fastFont48)
        return texts;
    const int x0 = m_x0;
    int y = m_y0 + firstRowY;
    auto label = [&](const char *text, int row) {
        texts.push_back({fastFont10, x0 + labelX, m_y0 + firstRowY + row * rowStep, labelRole, text, 0});
    };
    const bool manual = m_dialnorm->Mode.getValue() != DialnormModeAuto;
    const bool running = m_dialnorm->isRunning();
    const int state = running ? runningRole : stoppedRole;
    label("Mode :", 0);
    texts.push_back({fastFont10, x0 + valueX, y, labelRole, m_dialnorm->Mode.getDisplayValue().toLatin1(), 0});
    label("Channels:", 1);
    // Only the channel list gets a box, running from the value column to the view's right edge. It
    // is clamped at zero, so in a narrow view it falls back to plain drawing.
    texts.push_back({fastFont10, x0 + valueX, y + rowStep, labelRole,
                     m_dialnorm->getSelectedChannelsLabel().toLatin1(), std::max(0, m_width - valueX)});
    label("State", 2);
    texts.push_back({fastFont10, x0 + valueX, y + 2 * rowStep, state, running ? "Running" : "Stop", 0});
    label(manual ? "Time Max" : "Interval", 3);
    texts.push_back({fastFont10, x0 + valueX, y + 3 * rowStep, state,
                     manual ? clockText(DialnormInstrument::MaxSeconds) : clockText(m_dialnorm->remainingSeconds()),
                     0});
    label("Elapsed Time", 4);
    texts.push_back({fastFont10, x0 + valueX, y + 4 * rowStep, state, clockText(m_dialnorm->elapsedSeconds()), 0});

    const LoudnessType *type = getLoudnessType();
    // Without a loudness type, or with a filter outside the weightings table, the Leq label and
    // unit are empty strings.
    const int filter = type ? int(type->WeightingFilter.getValue()) : -1;
    const bool known = filter >= 0 && filter < int(std::size(weightings));
    const char *leqLabel = known ? weightings[filter].label : "";
    const char *unit = known ? weightings[filter].unit : "";
    const auto *loudness = dynamic_cast<const LoudnessLoudnessType *>(type);
    float v = LowestDialnorm;
    int leqY = y + 5 * rowStep;
    label(leqLabel, 5);
    if (loudness) {
        const int word = m_dialnorm->getSplDialnorm();
        // The threshold lies 45 dB below the target level as a fraction of full scale, so a target
        // of -23 gives about 10^-3.4 × 8388607, roughly 3340.
        const int threshold =
            truncateToInt(std::pow(10.0, double(loudness->getTargetLevel() - 45) / 20.0) * fullScale);
        const bool valid = (word & 0x7FFFFF) > threshold;
        v = valid ? leqDb(word) : LowestDialnorm;
        texts.push_back({fastFont10, x0 + valueX, leqY, state, valid ? decimal(v) : QByteArray("--.-"), 0});
        texts.push_back({fastFont10, x0 + leqUnitX, leqY, state, "dBFS", 0});
    } else {
        const int word = m_dialnorm->getSplLeq();
        const bool valid = (word & 0x7FFFFF) > SplValidityThreshold;
        v = valid ? leqDb(word) : LowestDialnorm;
        const int reference = type ? type->getReferenceLevel() : 0;
        // -20 dBFS with a reference level of 78 shows 79.0, and with a reference of 85 it shows
        // 86.0.
        const float spl = float(99.0 + double(v) + double(reference - 78));
        texts.push_back({fastFont10, x0 + valueX, leqY, state, valid ? decimal(spl) : QByteArray("--.-"), 0});
        texts.push_back({fastFont10, x0 + splUnitX, leqY, state, unit, 0});
        // The SPL type adds a second row for the same level in dBFS, which moves the DIALNORM
        // block down one row.
        leqY += rowStep;
        label(leqLabel, 6);
        texts.push_back({fastFont10, x0 + valueX, leqY, state, valid ? decimal(v) : QByteArray("--.-"), 0});
        texts.push_back({fastFont10, x0 + leqUnitX, leqY, state, "dBFS", 0});
    }
    texts.push_back({fastFont10, x0 + labelX, leqY + 20, labelRole, "DIALNORM", 0});

    // The value's decimal point lines up with that of the template.
    const QByteArray value = decimal(std::max(v, LowestDialnorm));
    const FastFont *large = fastFont48;
    // Both the value and "dB" are placed against this centred template, so the unit does not move
    // with the value's width.
    const int margin = (m_width - large->getTextWidth("-88.8  dB")) / 2;
    const int point = value.indexOf('.');
    // The integer part ends where "-88." ends in the template, so "-24.0" starts at the margin
    // plus width("-88.") minus width("-24").
    const int valueLeft = point > 0
        ? x0 + margin + large->getTextWidth("-88.") - large->getTextWidth(value.left(point).constData())
        : x0 - 1 + margin;
    texts.push_back({large, valueLeft, leqY + 32, state, value, 0});
    texts.push_back({large, x0 + 1 + margin + large->getTextWidth("-88.8  "), leqY + 32, state, "dB", 0});
    return texts;
}

void DialnormView::paintDynamic()
{
    if (!drawBuffer)
        return;
    for (const Text &text : composeTexts()) {
        const uint16_t color = ConfigManager::getSM502SchemeColor(text.colorRole);
        // A boxed text goes through drawMultiLineText, left-aligned in its box, and the rest are
        // drawn on a single line.
        if (text.boxWidth > 0)
            text.font->drawMultiLineText(text.x, text.y, text.boxWidth, 10, color, text.text.constData(),
                                         FastFont::AlignLeft, drawBuffer, framebufferDims);
        else
            text.font->drawText(text.x, text.y, color, text.text.constData(), drawBuffer, framebufferDims);
    }
}
