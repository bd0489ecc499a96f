/*
 * Computes a radar's measures from its rectangle and rotation, and provides the small pure
 * functions the disc and the view draw by. The constructor derives the diameter, ring radii,
 * scratch-image placement, the per-row disc spans with their copy budget, and the sweep's sine and
 * cosine tables. The static helpers map history positions to sweep steps and back, levels to
 * radii, momentary levels to lit segments and zones, and seconds to text. RadarFade tracks the
 * alpha the history loses over a turn, RadarFrameCycle steps the seven-frame schedule and
 * RadarCopyPass hands out row chunks.
 */
#include "radargeometry.h"

#include "view/rgb565.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// dB per ring for Resolution values 0 to 5; any other value gets the first.
const int resolutions[] = { 3, 4, 6, 8, 10, 12 };
const double pi = 3.14159265358979323846;

int toEven(int value)
{
    // Clears the lowest bit: 173 gives 172, and a negative odd value rounds down.
    return value & ~1;
}

} // namespace

RadarGeometry::RadarGeometry(int x, int y, int width, int height, int rotation)
    : m_portrait(rotation == 1 || rotation == 3)
{
    // Example: a 300 x 250 rectangle gives diameter 242, radius 121, shift -8, penUnit 1.573 and
    // rings in 13 % steps of the radius, 15.73 to 78.65. It also gives imageSide toEven(173) =
    // 172, centre 86, and both offsets 35 before the shift.
    diameter = std::max(0, toEven(std::min(width, height)) - 8);
    radius = diameter / 2;
    shift = -(radius / 14);
    penUnit = float(radius) * 1.3f / 100.0f;
    for (int i = 0; i < 5; ++i)
        rings[i] = float(radius) * float(13 * (i + 1)) / 100.0f;
    imageSide = toEven(int(2.0f * rings[4] + 16.0f));
    imageCentre = imageSide / 2;
    imageX = imageY = (diameter - imageSide) / 2;
    // In landscape the negative shift moves the image up, from 35 to 27 in the example; in
    // portrait it moves it right, to 43.
    if (m_portrait)
        imageX -= shift;
    else
        imageY += shift;
    squareX = x + (width - diameter) / 2;
    squareY = y + (height - diameter) / 2;
    overBoxX = int(0.97 * diameter);
    overBoxY = int(0.0275 * diameter);
    overBoxSide = int(0.028 * diameter);
    descriptor1X = diameter / 100;
    descriptorY = int(0.93 * diameter);
    rightX = int(0.99 * diameter);
    elapsedY = int(0.83 * diameter);

    // Spans cover the circle three pixels beyond the outer ring plus two pixels of slack each
    // side, clipped to the image; rows outside keep width 0, so the fade and copy loops do nothing
    // there.
    const float outer = rings[4] + 3.0f;
    spanX.assign(size_t(imageSide), 0);
    spanWidth.assign(size_t(imageSide), 0);
    circlePixels = 0;
    for (int row = 0; row < imageSide; ++row) {
        const float d = float(imageCentre - row);
        if (std::fabs(d) >= outer)
            continue;
        const float half = std::sqrt(outer * outer - d * d);
        const int first = std::max(0, int(float(imageCentre) - half) - 2);
        const int spanned = std::min(int(2.0f * half) + 4, imageSide - first);
        spanX[size_t(row)] = first;
        spanWidth[size_t(row)] = spanned;
        circlePixels += spanned;
    }
    // About a sixteenth of the disc per chunk; since a chunk ends only after the row that exceeds
    // the budget, a pass takes at most sixteen chunks.
    copyBudget = circlePixels / 16;

    // Angles fall as the step rises. Landscape step 0 has turn 1.5, sine 0 and cosine -1, pointing
    // straight up in the image; step 100 points right, so the sweep runs clockwise from the top.
    // Portrait starts a quarter turn on.
    const int base = m_portrait ? 500 : 200;
    sine.resize(SweepSteps);
    cosine.resize(SweepSteps);
    for (int i = 0; i < SweepSteps; ++i) {
        const float turn = float(base + SweepSteps - i) / float(SweepSteps);
        const float angle = float(double(turn * 2.0f) * pi);
        sine[size_t(i)] = std::sin(angle);
        cosine[size_t(i)] = std::cos(angle);
    }
}

int RadarGeometry::targetStep(int historyPosition)
{
    // Example: position 359 maps to 398, and 360 to 400, which wraps to 0. Positions 360 to 719
    // wrap once; 720 or more gives 0.
    const int step = std::max(0, historyPosition) * SweepSteps / HistoryEntries;
    if (step >= 2 * SweepSteps)
        return 0;
    return step >= SweepSteps ? step - SweepSteps : step;
}

int RadarGeometry::historyIndex(int step)
{
    // Example: step 398 gives entry 358; the result is clamped to 0..359.
    return std::min(std::max(step * HistoryEntries / SweepSteps, 0), HistoryEntries - 1);
}

int RadarGeometry::resolutionDb(int resolution)
{
    if (resolution < 0 || resolution >= int(std::size(resolutions)))
        return resolutions[0];
    return resolutions[resolution];
}

float RadarGeometry::historyRadius(float level, float target, int resolutionDb) const
{
    // The rings are equally spaced, so each ring outward adds one resolution step. With target -23
    // and 6 dB, a level of -29 lands on rings[2] and -41 or lower on rings[0]. NaN is caught first
    // because the clamp would pass it through.
    const float q = rings[3] + (level - target) / float(resolutionDb) * (rings[4] - rings[3]);
    if (std::isnan(q))
        return rings[0];
    return std::min(std::max(q, rings[0]), rings[4]);
}

void RadarGeometry::labelScale(const char *scaleName, bool absolute, int target, int &base, int &step)
{
    // A scale name containing ebu9 in any case gives labels from -18 in 3 dB steps; otherwise from
    // -36 in 6 dB steps. Absolute labels add the target: -36 with target -23 becomes -59.
    const bool ebu9 = QByteArray(scaleName).toLower().contains("ebu9");
    base = ebu9 ? -18 : -36;
    step = ebu9 ? 3 : 6;
    if (absolute)
        base += target;
}

int RadarGeometry::litSegments(int tenths, int base, int step)
{
    if (tenths < 0)
        tenths += 2;
    // One label step of dB spans 11 segments. Example: base -36, step 6 and tenths 0 give (360 *
    // 11 + 33) / 6 / 10 = 66, the segment of the 0 label.
    const int lit = ((tenths - 10 * base) * 11 + 33) / step / 10;
    return std::min(std::max(lit, 0), Segments);
}

int RadarGeometry::segmentZone(int segment, int lowLevelBelow, int step)
{
    // Segment 66 is the seventh label, base plus six steps: 0 on the relative scales and the
    // target on absolute ones. Example: lowLevelBelow -12 with step 6 puts zone 1 at segments 44
    // to 65.
    if (segment < lowLevelBelow * 11 / step + 66)
        return 0;
    return segment <= 65 ? 1 : 2;
}

void RadarGeometry::formatElapsed(int64_t seconds, char (&text)[TextSize])
{
    // Negative durations show as zero. Example: 90061 seconds gives 1 - 01:01:01; snprintf
    // truncates to the buffer.
    const long long total = std::max<long long>(0, seconds);
    const long long days = total / 86400;
    const int rest = int(total % 86400);
    const int hours = rest / 3600;
    const int minutes = rest / 60 % 60;
    const int secs = rest % 60;
    if (days != 0)
        std::snprintf(text, sizeof text, "%lld - %02i:%02i:%02i", days, hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%02i:%02i:%02i", hours, minutes, secs);
}

void RadarFade::update()
{
    // The step applied last is booked as removed, and the new step is what the ramp of 215 alpha
    // per turn has reached minus what was already removed. Example: at 6 drawn steps the step is
    // 3; at 12 it is 6 - 3 = 3. After a full turn both totals restart.
    m_removed += m_step;
    if (m_drawn >= RadarGeometry::SweepSteps) {
        m_drawn -= RadarGeometry::SweepSteps;
        m_removed = 0;
    }
    const int step = (255 - RadarGeometry::FadeFloor) * m_drawn / RadarGeometry::SweepSteps - m_removed;
    m_step = std::min(std::max(step, 0), 255);
}

void RadarFade::reset()
{
    m_drawn = 0;
    m_step = 0;
    m_removed = 0;
}

uint16_t RadarFade::blend(uint16_t disc, uint16_t pixel, int alpha)
{
    if (alpha <= 0)
        return disc;
    if (alpha >= 255)
        return pixel;
    // Channels are widened from 565 to 8 bits and mixed with weights (256 - alpha) and alpha over
    // 256.
    const auto channel = [alpha](int under, int over) { return (under * (256 - alpha) + over * alpha) >> 8; };
    const auto red = [](uint16_t v) { return (v >> 11) << 3; };
    const auto green = [](uint16_t v) { return (v >> 3) & 0xFC; };
    const auto blue = [](uint16_t v) { return (v << 3) & 0xFF; };
    return Rgb565::fromRgb(channel(red(disc), red(pixel)), channel(green(disc), green(pixel)),
                           channel(blue(disc), blue(pixel)))
        .value();
}

void RadarFrameCycle::restart(int viewNumber)
{
    // After a repaint the cycle resumes at the page-only frames 4 to 6; an odd view number adds
    // three frames of waiting in state 6.
    m_state = 4;
    m_delay = viewNumber % 2 != 0 ? 3 : 0;
}

void RadarFrameCycle::advance()
{
    // States 0 to 5 last one frame each; state 6 repeats while a delay remains, then the cycle
    // returns to 0, making seven frames when no delay is set.
    if (m_state < 6) {
        ++m_state;
        return;
    }
    if (m_delay > 0)
        --m_delay;
    else
        m_state = 0;
}

RadarCopyPass::Chunk RadarCopyPass::next(const std::vector<int> &spanWidth, int budget)
{
    Chunk chunk{ m_row, m_row, false };
    int done = 0;
    const int rows = int(spanWidth.size());
    // Rows are taken until their summed widths exceed the budget, including the row that tips it
    // over. With no rows at all the chunk is empty and already complete.
    while (m_row < rows) {
        done += spanWidth[size_t(m_row)];
        ++m_row;
        if (done > budget)
            break;
    }
    chunk.endRow = m_row;
    // Reaching the end rewinds to row 0, so the next call starts a new pass.
    if (m_row >= rows) {
        chunk.passComplete = true;
        m_row = 0;
    }
    return chunk;
}
