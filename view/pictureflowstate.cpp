/*
 * Renders the picture row by casting one ray per frame column in fixed-point integer arithmetic.
 * Each picture is prepared once into a transposed RGB565 surface, one row per picture column with
 * a faded mirror below, and cached by index. renderFrame draws the middle slide, then each side
 * outward into the columns nearer slides left free. writeColumn stretches the surface row that a
 * column's ray hits about the frame's middle. layOutSlides places the poses around the middle
 * index, and animationTick moves a 16.16 position and the poses between such layouts.
 */
#include "view/pictureflowstate.h"

#include "view/pictureflow.h"
#include "view/rgb565.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int64_t fixed20 = int64_t(1) << 20;

// A 64-bit intermediate cut back to 32 bits, as the 32-bit arithmetic of the
// rendering keeps it (modulo 2^32; never undefined).
int32_t cut32(int64_t value)
{
    return int32_t(uint32_t(uint64_t(value)));
}

// The table has 1024 steps per turn, scaled by 1024 and sampled half a step in, so no entry is 0:
// index 0 gives 3, 256 gives 1023 and 1023 gives -4. renderSlide divides by these values.
std::array<int, 1024> makeSineTable()
{
    std::array<int, 1024> table{};
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 1024; ++i)
        table[size_t(i)] = int(std::floor(1024.0 * std::sin(2.0 * pi * (i + 0.5) / 1024.0)));
    return table;
}

// The strengths of the side slides in motion: base + sign x (blend / 2),
// nearest first.
struct SideStrength
{
    int base;
    int blendSign;
};

struct MotionStrengths
{
    SideStrength left[PictureFlowState::sideSlides];
    SideStrength right[PictureFlowState::sideSlides];
};

// At m_blend 128 the blend term is 64, so when moving left the left strengths are 256, 192 and 64
// and the right ones are 192, 64 and 0.
const MotionStrengths movingLeft = {{{256, 0}, {256, -1}, {128, -1}}, {{128, 1}, {0, 1}, {0, 0}}};
const MotionStrengths movingRight = {{{256, -1}, {128, -1}, {0, 0}}, {{256, 0}, {128, 1}, {0, 1}}};

// Still: the two nearer slides of each side.
const int stillStrengths[] = {256, 128};

} // namespace

// The cache takes up to 100 surfaces at a cost of 1 each. The render timer fires once, at the next
// event-loop pass after it starts.
PictureFlowState::PictureFlowState(PictureFlow *owner)
    : m_owner(owner)
    , m_preparedSurfaces(100)
{
    m_renderTimer.setSingleShot(true);
    m_renderTimer.setInterval(0);
    recalculate(200, 200);
    layOutSlides();
}

int PictureFlowState::sine(int angle)
{
    static const std::array<int, 1024> table = makeSineTable();
    return table[size_t(angle & 1023)];
}

QImage PictureFlowState::prepareSurface(const QImage &picture, int width, int height)
{
    if (width <= 0 || height <= 0 || picture.isNull())
        return QImage();
    const QImage scaled = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    // The surface is transposed: surface row x holds picture column x and is 2 * height long. With
    // height 300, pixels 0..99 stay black, 100..399 hold the picture and 400..599 hold the mirror.
    QImage surface(2 * height, width, QImage::Format_RGB16);
    if (surface.isNull() || scaled.isNull())
        return QImage();
    surface.fill(0);
    const auto *source = reinterpret_cast<const uint32_t *>(scaled.constBits());
    const long sourceStep = scaled.bytesPerLine() / 4;
    auto *target = reinterpret_cast<uint16_t *>(surface.bits());
    const long targetPitch = surface.bytesPerLine() / 2;
    // Picture row y becomes surface column height / 3 + y.
    Rgb565::fromArgbColumns(target + height / 3, targetPitch, source, sourceStep, height, width);

    // The mirror image fades from the bottom edge of the picture downwards.
    const int fade = height - height / 3;
    for (int x = 0; x < width; ++x) {
        uint16_t *row = target + long(x) * targetPitch + height + height / 3;
        for (int y = 0; y < fade; ++y) {
            const QRgb color = source[long(height - 1 - y) * sourceStep + x];
            const int alpha = qAlpha(color);
            // Channels are premultiplied by alpha and fall linearly from 60% at the picture's
            // bottom edge. White at y = 0 with fade 200 gives 254 * 3 / 5 = 152.
            auto channel = [&](int value) { return ((fade - y) * (alpha * value / 256)) / fade * 3 / 5; };
            row[y] = Rgb565::fromRgb(channel(qRed(color)), channel(qGreen(color)), channel(qBlue(color))).value();
        }
    }
    return surface;
}

// Red and blue are scaled together by ((strength + 1) >> 2) / 64, and green by (strength + 1) /
// 256. Blue times 64 stays below bit 11, so it never carries into red. Strength 128 turns 0xFFFF
// into red 15, green 31 and blue 15.
uint16_t PictureFlowState::darken(uint16_t pixel, int strength)
{
    const uint32_t p = pixel;
    const uint32_t redBlue = ((p & 0xF81F) * uint32_t((strength + 1) >> 2) >> 6) & 0xF81F;
    const uint32_t green = ((p & 0x07E0) * uint32_t(strength + 1) >> 8) & 0x07E0;
    return uint16_t(redBlue | green);
}

void PictureFlowState::recalculate(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    m_frameImage = QImage(width, height, QImage::Format_RGB16);
    m_frameImage.fill(0);

    // Ray slope of each pixel column, symmetric about the middle.
    const int half = (width + 1) / 2;
    const int rayHeight = ((height + 1) / 2) * 2;
    m_columnSlopes.assign(size_t(2 * half), 0);
    // Slopes are 10-bit fractions of each column centre's offset over the height rounded up to
    // even. A 600 by 400 frame gives ±1 at columns 299 and 300 and ±766 at the edges.
    for (int j = 0; j < half && rayHeight > 0; ++j) {
        const int slope = (j * 1024 + 512) / rayHeight;
        m_columnSlopes[size_t(half - 1 - j)] = -slope;
        m_columnSlopes[size_t(half + j)] = slope;
    }

    // A 600-pixel frame gives a click slop of 40 and 200 drag pixels per slide.
    m_clickSlop = width / 15;
    m_dragPerSlide = width / 3;
    setSideGeometry();
    m_preparedSurfaces.clear();
    m_placeholderSurface = QImage();
}

void PictureFlowState::setSideGeometry()
{
    // An angle of 227 in the 1024-step turn is about 80 degrees. Slide width 200 gives a side
    // distance of 204800 (10-bit fixed point), a depth of 100 * 1008 + 51200 = 152000 and a gap of
    // 40.
    m_sideAngle = 227;
    m_sideDistance = m_slideWidth * 1024;
    m_sideDepth = (m_slideWidth / 2) * sine(m_sideAngle) + m_slideWidth * 256;
    m_sideGap = m_slideWidth / 5;
}

void PictureFlowState::layOutSlides()
{
    m_middlePose = {m_middleIndex, 0, 0, 0};
    for (int i = 0; i < sideSlides; ++i) {
        // Each further side place adds one gap, so with width 200 the left slides sit at cx
        // -204800, -245760 and -286720.
        const int distance = m_sideDistance + i * m_sideGap * 1024;
        m_leftPoses[size_t(i)] = {m_middleIndex - 1 - i, m_sideAngle, -distance, m_sideDepth};
        m_rightPoses[size_t(i)] = {m_middleIndex + 1 + i, -m_sideAngle, distance, m_sideDepth};
    }
}

void PictureFlowState::renumberSlides(int centre)
{
    m_middlePose.slideIndex = centre;
    for (int i = 0; i < sideSlides; ++i) {
        m_leftPoses[size_t(i)].slideIndex = centre - 1 - i;
        m_rightPoses[size_t(i)].slideIndex = centre + 1 + i;
    }
}

const QImage &PictureFlowState::placeholderSurface()
{
    // Made once per slide size as a gradient with a grey border, prepared like a picture; it stays
    // null while the slide size is not positive.
    if (m_placeholderSurface.isNull() && m_slideWidth > 0 && m_slideHeight > 0) {
        QImage picture(m_slideWidth, m_slideHeight, QImage::Format_RGB16);
        QPainter painter(&picture);
        QLinearGradient gradient(QPointF((4 * m_slideWidth) / 10, 0), QPointF((6 * m_slideWidth) / 10, m_slideHeight));
        gradient.setColorAt(0, Qt::black);
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(picture.rect(), gradient);
        painter.setPen(QPen(QColor(64, 64, 64), 4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(2, 2, m_slideWidth - 4, m_slideHeight - 4));
        painter.end();
        m_placeholderSurface = prepareSurface(picture, m_slideWidth, m_slideHeight);
    }
    return m_placeholderSurface;
}

const QImage *PictureFlowState::surface(int index)
{
    if (!isValidIndex(index))
        return nullptr;
    if (const QImage *cached = m_preparedSurfaces.object(index))
        return cached;
    const QImage picture = m_owner->pictureAt(index);
    if (picture.isNull()) {
        const QImage &placeholder = placeholderSurface();
        return placeholder.isNull() ? nullptr : &placeholder;
    }
    QImage prepared = prepareSurface(picture, m_slideWidth, m_slideHeight);
    if (prepared.isNull())
        return nullptr;
    auto *entry = new QImage(std::move(prepared));
    m_preparedSurfaces.insert(index, entry, 1);
    // Read back through the cache, which owns the entry from insert on.
    return m_preparedSurfaces.object(index);
}

void PictureFlowState::renderFrame()
{
    m_frameImage.fill(0);
    if (m_frameImage.isNull())
        return;
    // The middle slide goes first over the whole width (both limits -1), and the sides fill only
    // the columns it left.
    const ColumnRange middle = renderSlide(m_middlePose, 256, -1, -1);
    if (m_direction == 0) {
        // When still, only the two nearer slides per side are drawn, and the middle caption is
        // drawn fully.
        renderSides(stillStrengths, stillStrengths, 2, middle);
        if (!m_captionTexts.empty())
            drawCaption(m_middleIndex, 255);
        return;
    }
    const MotionStrengths &table = m_direction < 0 ? movingLeft : movingRight;
    int left[sideSlides];
    int right[sideSlides];
    for (int i = 0; i < sideSlides; ++i) {
        left[i] = table.left[i].base + table.left[i].blendSign * (m_blend / 2);
        right[i] = table.right[i].base + table.right[i].blendSign * (m_blend / 2);
    }
    renderSides(left, right, sideSlides, middle);
    // The captions of the two slides the position lies between cross-fade. Moving left from 5 at
    // 4.75, m_blend is 192, so slide 4's caption gets 63 and slide 5's gets 192.
    const int first = m_direction < 0 ? m_middleIndex - 1 : m_middleIndex;
    drawCaption(first, 255 - m_blend);
    drawCaption(first + 1, m_blend);
}

void PictureFlowState::renderSides(const int *leftStrengths, const int *rightStrengths, int count,
                                   ColumnRange middle)
{
    int c1 = middle.first;
    int c2 = middle.last;
    const int width = m_frameImage.width();
    for (int i = 0; i < count; ++i) {
        // Slides are drawn nearest first, and each drawn slide moves the limit to its outer
        // column, so farther slides fill only the columns left free.
        const ColumnRange drawn = renderSlide(m_leftPoses[size_t(i)], leftStrengths[i], 0, c1 - 1);
        if (!drawn.isEmpty())
            c1 = drawn.first;
    }
    for (int i = 0; i < count; ++i) {
        const ColumnRange drawn = renderSlide(m_rightPoses[size_t(i)], rightStrengths[i], c2 + 1, width);
        if (!drawn.isEmpty())
            c2 = drawn.last;
    }
}

void PictureFlowState::drawCaption(int index, int alpha)
{
    // The band above the slides; captions never reach outside the list.
    const int band = (m_frameImage.height() - m_slideHeight) / 4;
    if (band <= 0 || index < 0 || size_t(index) >= m_captionTexts.size())
        return;
    const QString &text = m_captionTexts[size_t(index)];
    if (text.isEmpty())
        return;
    QPainter painter(&m_frameImage);
    // The text is centred in the band; a 400-pixel frame with 200-pixel slides gives a band of 50.
    painter.setFont(QFont(QStringLiteral("Arial"), 14, 75));
    painter.setPen(QColor(255, 255, 255, std::clamp(alpha, 0, 255)));
    painter.drawText(QRect(0, 0, m_frameImage.width(), band), Qt::AlignCenter, text);
}

ColumnRange PictureFlowState::renderSlide(const SlidePose &pose, int strength, int limit1, int limit2)
{
    ColumnRange result;
    const QImage *source = surface(pose.slideIndex);
    const int w = m_frameImage.width();
    const int h = m_frameImage.height();
    if (!source || w <= 0 || h <= 0)
        return result;
    const int surfaceWidth = source->height();

    int lo = std::min(limit1, limit2);
    int hi = std::max(limit1, limit2);
    if (hi < 0)
        hi = w - 1;
    hi = std::min(hi, w - 1);
    lo = std::clamp(lo, 0, w - 1);

    const int c = cosine(pose.angle);
    const int n = sine(pose.angle);
    // d is the eye distance in pixels: zoom 100 puts it at the frame height and zoom 200 at half
    // that, which draws slides twice as tall.
    const int d = h * 100 / m_zoomPercent;
    const int depth = d * 1024;
    const int xs = pose.cx - (m_slideWidth * c) / 2;
    const int ys = pose.cy - (m_slideWidth * n) / 2;
    // A slide seen exactly edge-on from the eye has no projection.
    const int32_t projection = cut32(int64_t(depth) + ys);
    if (projection == 0)
        return result;
    const int32_t edge = cut32((int64_t(cut32(int64_t(xs) * h)) * fixed20 / projection) >> 10);
    // (xs, ys) is the slide's left end, and first is the column where that end is seen: the middle
    // plus xs * h / projection.
    const int first = std::max(cut32((int64_t(w) * 512 + edge) >> 10), 0);
    if (first >= w)
        return result;

    const int32_t e = cut32((int64_t(c) * fixed20 / n) >> 10);
    const int32_t turned = cut32(int64_t(c) * pose.cy) / n;
    for (int x = std::max(first, lo); x <= hi; ++x) {
        const int r = m_columnSlopes[size_t(x)];
        // A ray parallel to the slide never meets it.
        const int32_t divisor = cut32(int64_t(r) - e);
        if (divisor == 0)
            continue;
        const int32_t along = cut32(int64_t(turned) + int64_t(d) * r - pose.cx);
        // z is where the column's ray meets the slide's plane; a negative z lies behind the eye.
        const int32_t z = cut32(int64_t(depth) - ((int64_t(along) * fixed20 / divisor) >> 10));
        if (z < 0)
            continue;
        const int32_t q = cut32(((int64_t(z) * r) >> 10) - pose.cx);
        // q is the meeting point's sideways offset from the slide's centre. Divided by the cosine
        // it becomes the distance along the slide, so u counts surface rows from the slide's left
        // end.
        const int32_t u = cut32(int64_t(surfaceWidth / 2) + (cut32((int64_t(q) * fixed20 / c) >> 10) >> 10));
        if (u >= surfaceWidth)
            break;
        if (u < 0)
            continue;
        if (result.isEmpty())
            result.first = x;
        result.last = x;
        writeColumn(x, *source, u, z, strength);
    }
    return result;
}

void PictureFlowState::writeColumn(int x, const QImage &surface, int row, int z, int strength)
{
    const int h = m_frameImage.height();
    const int columns = surface.width();
    // dy is the sample step per frame row in 10-bit fixed point. A facing slide with cy 0 has z
    // near h * 1024, giving one sample per row.
    const int dy = z / h;
    // Sampling starts mid-row, at picture row 200 for slide height 300, and walks both ways from
    // the frame's two middle rows.
    int upper = (columns / 2) * 1024 - dy / 2;
    int lower = (columns / 2) * 1024 + dy / 2;
    const int middle = h / 2;
    if (middle + 1 >= h || upper < 0)
        return;
    const auto *samples = reinterpret_cast<const uint16_t *>(surface.constScanLine(row));
    auto *frame = reinterpret_cast<uint16_t *>(m_frameImage.bits());
    const long pitch = m_frameImage.bytesPerLine() / 2;
    auto shade = [strength](uint16_t p) { return strength == 256 ? p : darken(p, strength); };
    for (int j = 0;; ++j) {
        const int top = middle - j;
        const int bottom = middle + 1 + j;
        frame[long(top) * pitch + x] = shade(samples[upper >> 10]);
        // With the upper sample at exactly 0 the lower one lies just past
        // the row: that pixel is left as it is.
        if ((lower >> 10) < columns)
            frame[long(bottom) * pitch + x] = shade(samples[lower >> 10]);
        if (top == 0 || bottom == h - 1 || upper - dy < 0)
            break;
        upper -= dy;
        lower += dy;
    }
}

void PictureFlowState::startAnimation()
{
    // While ticks run, a new target is left to animationTick, which reverses the direction when
    // needed.
    if (m_tickTimer.isActive())
        return;
    m_direction = m_targetIndex < m_middleIndex ? -1 : 1;
    m_tickTimer.start(tickMilliseconds, m_owner);
}

void PictureFlowState::animationTick()
{
    const int dir = m_direction;
    if (dir == 0)
        return;
    const int distance = cut32(std::llabs(int64_t(m_animPosition) - int64_t(m_targetIndex) * 65536));
    // Two or more slides from the target, a tick moves (1023 + 1056) * 16 = 33264. It slows to
    // 16944 at one slide away and to (-1024 + 1056) * 16 = 512 near the target, so no tick stands
    // still.
    const int step = distance >= 131072 ? 256 : ((distance - 65536) / 256) & 1023;
    m_animPosition += dir * (sine(step) + 1056) * 16;

    // Moving right, the middle changes when the position reaches the next whole slide; moving
    // left, it changes when the position drops below it. The position then snaps to that slide.
    const int index = dir < 0 ? (m_animPosition >> 16) + 1 : m_animPosition >> 16;
    const int pos = m_animPosition & 0xFFFF;
    m_blend = pos >> 8;
    // tick is the progress away from the middle; moving left from 5, at 4.75 it is 16384.
    const int tick = dir > 0 ? pos : 65536 - pos;
    if (index != m_middleIndex) {
        m_animPosition = index * 65536;
        m_middleIndex = index;
        renumberSlides(index);
    }

    const int64_t tickSteps = tick >> 6;
    // At half way (tickSteps 512) the middle slide is turned by half the side angle and sits at
    // half the side distance and depth.
    m_middlePose.angle = (dir * m_sideAngle * tick) >> 16;
    m_middlePose.cx = -dir * cut32((int64_t(m_sideDistance) * tickSteps) >> 10);
    m_middlePose.cy = cut32((int64_t(m_sideDepth) * tickSteps) >> 10);

    // On arrival the standard layout returns, m_blend goes back to 256 and the next render uses
    // the still strengths.
    if (m_targetIndex == m_middleIndex) {
        layOutSlides();
        m_tickTimer.stop();
        triggerRender();
        m_blend = 256;
        m_direction = 0;
        return;
    }

    for (int i = 0; i < sideSlides; ++i) {
        const int base = m_sideDistance + i * m_sideGap * 1024;
        const int shift = dir * m_sideGap * int(tickSteps);
        m_leftPoses[size_t(i)] = {m_leftPoses[size_t(i)].slideIndex, m_sideAngle, -(base + shift), m_sideDepth};
        m_rightPoses[size_t(i)] = {m_rightPoses[size_t(i)].slideIndex, -m_sideAngle, base - shift, m_sideDepth};
    }
    // The slide coming into the middle turns towards the viewer.
    const int q = dir < 0 ? pos : 65536 - pos;
    // At the start of the step q is 65536, which is the side pose; as q falls to 0 the slide comes
    // to face the viewer at the centre.
    const int64_t qSteps = q >> 6;
    const int incomingCx = cut32((int64_t(m_sideDistance) * qSteps) >> 10);
    const int incomingCy = cut32((int64_t(m_sideDepth) * qSteps) >> 10);
    if (dir < 0) {
        SlidePose &incoming = m_leftPoses[0];
        incoming.angle = (q * m_sideAngle) >> 16;
        incoming.cx = -incomingCx;
        incoming.cy = incomingCy;
    } else {
        SlidePose &incoming = m_rightPoses[0];
        incoming.angle = (-(m_sideAngle * q)) >> 16;
        incoming.cx = incomingCx;
        incoming.cy = incomingCy;
    }

    // A target now behind the middle reverses the direction for the next tick.
    if (m_targetIndex < index && dir > 0)
        m_direction = -1;
    if (m_targetIndex > index && dir < 0)
        m_direction = 1;
    triggerRender();
}
