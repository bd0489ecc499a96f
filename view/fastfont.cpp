/*
 * Builds a point-list font of 256 Latin-1 glyphs for one pixel size and draws it into RGB565
 * buffers through the screen rotation. The glyphs are read back from a per-size cache file, or
 * rendered once with Qt and then written to that file. The text calls clamp their start to the app
 * area, stop at a newline and go through drawRun, which works out the device steps once and hands
 * each glyph to drawGlyphAt. drawTextInBox fits one line to a width with alignment and elides it
 * with dots, and drawMultiLineText stacks such lines. makeBitmaps writes every glyph as a 1-bit
 * picture into a caller's buffer and points each glyph at its picture.
 */
#include "view/fastfont.h"

#include "platform/atomicfile.h"
#include "view/fastchar.h"
#include "view/linuxfbdev.h"
#include "view/rotation.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstring>

FastFont *fastFont10 = nullptr;
FastFont *fastFont14 = nullptr;
FastFont *fastFont18 = nullptr;
FastFont *fastFont48 = nullptr;
FastFont *fastFonts[4] = {nullptr, nullptr, nullptr, nullptr};

namespace {

// A pixel offset in the cache is x + offsetRowStride x y.
const int offsetRowStride = 640;

// Assembles four bytes, least significant first, so the cache reads the same on any host byte
// order; the caller must have four bytes left at p.
int32_t readInt32(const uchar *p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16
                   | uint32_t(p[3]) << 24);
}

// Writes the value least significant byte first, the layout readInt32 reads back.
void appendInt32(QByteArray *out, int32_t value)
{
    const uint32_t v = uint32_t(value);
    const char bytes[4] = {char(v & 255), char((v >> 8) & 255), char((v >> 16) & 255),
                           char((v >> 24) & 255)};
    out->append(bytes, 4);
}

// Braces take no width in getTextWidth.
bool isBrace(unsigned char c)
{
    return c == '{' || c == '}';
}

} // namespace

// A cache that checks out is used as is; otherwise the glyphs are rendered and the cache is
// written for the next start.
FastFont::FastFont(int pixelSize)
    : m_pixelSize(pixelSize)
{
    if (load()) {
        qDebug("font for size %i loaded from disk", m_pixelSize);
        return;
    }
    build();
    qDebug("font for size %i created", m_pixelSize);
    save();
}

// All 256 glyphs are owned by the font.
FastFont::~FastFont()
{
    for (FastChar *&glyph : m_glyphs) {
        delete glyph;
        glyph = nullptr;
    }
}

// Size 14, for example, gives cacheFolder followed by "/fastfont14.bin".
std::string FastFont::cachePath(int pixelSize)
{
    char path[64];
    std::snprintf(path, sizeof(path), "%s/fastfont%i.bin", cacheFolder, pixelSize);
    return path;
}

QFont FastFont::renderFont(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

// The cache comes from outside the program: every size, count and offset is
// checked against the glyph box before anything is used, and a damaged file
// is rebuilt instead of trusted.
bool FastFont::load()
{
    // A missing file, or one that cannot be opened, is a plain cache miss and leads to a rebuild.
    QFile file(QString::fromStdString(cachePath(m_pixelSize)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    const long long size = bytes.size();
    // For size 10: box 20, at most 400 pixels per glyph and an advance of at most 80.
    const int box = 2 * m_pixelSize;
    const int maxCount = box * box;
    // Glyphs are built in this local table and copied into m_glyphs only when the whole file
    // checks out, so a damaged file leaves the font untouched.
    FastChar *glyphs[256] = {};
    long long pos = 0;
    bool valid = true;
    for (int code = 0; code < 256 && valid; ++code) {
        // Each record is an advance and a count (8 bytes) followed by count 4-byte offsets, and
        // 256 records must follow one another.
        if (size - pos < 8) {
            valid = false;
            break;
        }
        const int advance = readInt32(p + pos);
        const int count = readInt32(p + pos + 4);
        pos += 8;
        if (advance < 0 || advance > 4 * box || count < 0 || count > maxCount
            || size - pos < 4LL * count) {
            valid = false;
            break;
        }
        // The glyph is stored before its pixels are checked, so the cleanup below frees it too.
        FastChar *glyph = new FastChar(m_pixelSize, advance);
        glyphs[code] = glyph;
        for (int i = 0; i < count; ++i, pos += 4) {
            const int offset = readInt32(p + pos);
            // Undoes save's encoding: offset 3203 gives x 3 and y 5.
            const int x = offset % offsetRowStride;
            const int y = offset / offsetRowStride;
            if (offset < 0 || x >= box || y >= box) {
                valid = false;
                break;
            }
            glyph->addPixel(x, y);
        }
    }
    // Bytes left over after the 256th record also count as damage.
    if (!valid || pos != size) {
        for (FastChar *glyph : glyphs)
            delete glyph;
        std::printf("warning: FastFont::load: damaged font cache %s, rebuilding\n",
                    cachePath(m_pixelSize).c_str());
        return false;
    }
    // Hands ownership of all 256 glyphs to the font.
    std::memcpy(m_glyphs, glyphs, sizeof(m_glyphs));
    return true;
}

void FastFont::build()
{
    const int s = m_pixelSize;
    const int box = 2 * s;
    // Control codes get empty glyphs of advance 0, so every byte has a glyph that getTextWidth and
    // drawRun can read.
    for (int code = 0; code < 32; ++code)
        m_glyphs[code] = new FastChar(s, 0);
    // Each glyph is rendered into a 2s x 2s box; ink that falls outside the box is lost.
    QImage image(box, box, QImage::Format_RGB32);
    // A point-list glyph is one bit deep: rendered with grey edges, the thin
    // stems of small sizes fall below the lit threshold and letters lose
    // them ("n" becomes "r" at 10 pixels). Rendered without anti-aliasing,
    // every stroke is whole.
    QFont font = renderFont(s);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    for (int code = 32; code < 256; ++code) {
        const QString text(QChar::fromLatin1(char(code)));
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::white);
            // The baseline sits at s - 1 from the top of the box.
            painter.drawText(0, s - 1, text);
        }
        // The advance comes from the font metrics, not from the lit pixels.
        FastChar *glyph = new FastChar(s, metrics.horizontalAdvance(text));
        for (int y = 0; y < box; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < box; ++x) {
                // Only the green channel is tested, since white ink on black leaves all three
                // channels equal.
                if (qGreen(row[x]) > 128)
                    glyph->addPixel(x, y);
            }
        }
        m_glyphs[code] = glyph;
    }
}

// Written to a temporary file and renamed over the old cache, so a crash or
// a full disk never leaves a half-written cache behind (and says so). Without
// a cache folder nothing is written: the font works from memory.
void FastFont::save() const
{
    const QString path = QString::fromStdString(cachePath(m_pixelSize));
    // Checks the folder, not the file: when the folder is missing, no cache is kept.
    if (!QFileInfo(path).absoluteDir().exists())
        return;
    QByteArray out;
    // Uses the record layout that load expects: advance, count, then x + offsetRowStride x y for
    // each pixel.
    for (const FastChar *glyph : m_glyphs) {
        appendInt32(&out, glyph->advance());
        appendInt32(&out, glyph->count());
        for (int i = 0; i < glyph->count(); ++i)
            appendInt32(&out, glyph->xs()[i] + offsetRowStride * glyph->ys()[i]);
    }
    if (AtomicFile::writeWhole(QFile::encodeName(path).toStdString(), out.constData(), size_t(out.size())))
        qDebug("font for size %i saved", m_pixelSize);
}

// code & 255 maps any int, negative ones included, onto the table.
int FastFont::getCharWidth(int code) const
{
    return m_glyphs[code & 255]->advance();
}

// Sums advances up to the end of the string or its first newline, so only the first line is
// measured.
int FastFont::getTextWidth(const char *text) const
{
    if (!text)
        return 0;
    int width = 0;
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c && *c != '\n';
         ++c) {
        if (!isBrace(*c))
            width += m_glyphs[*c]->advance();
    }
    return width;
}

// Glyph pixels go through the rotation like setPixelInBuffer, with the
// mapping worked out once per glyph: a glyph box wholly inside the buffer
// needs no test per pixel, one at an edge is cut pixel by pixel.
void FastFont::drawGlyph(int x, int y, uint16_t color, const FastChar *glyph, uint16_t *buffer,
                         BufferDims dims) const
{
    // The rotation maps the logical point and the unit steps to device coordinates of a buffer of
    // size dims.
    const Rotation rotation(screenRotation, dims.width, dims.height);
    drawGlyphAt(rotation.toDevice(Point{x, y}), rotation.stepToDevice({1, 0}),
                rotation.stepToDevice({0, 1}), color, glyph, buffer, dims);
}

void FastFont::drawGlyphAt(Point origin, Point right, Point down, uint16_t color,
                           const FastChar *glyph, uint16_t *buffer, BufferDims dims) const
{
    const int box = 2 * m_pixelSize;
    const int n = glyph->count();
    if (!buffer || n == 0)
        return;
    const int *xs = glyph->xs();
    const int *ys = glyph->ys();
    const int width = dims.width;
    const int height = dims.height;
    // far is the device corner opposite origin; the mapping is linear, so when both corners are in
    // range the whole box is.
    const Point far = origin + Point{(box - 1) * (right.x + down.x), (box - 1) * (right.y + down.y)};
    const bool inside = std::min(origin.x, far.x) >= 0 && std::max(origin.x, far.x) < width
                        && std::min(origin.y, far.y) >= 0 && std::max(origin.y, far.y) < height;
    // Index steps: with no turn and width 480, right gives 1 and down gives 480.
    const long stepI = right.x + long(right.y) * width;
    const long stepJ = down.x + long(down.y) * width;
    if (inside) {
        // Fast path: one store per pixel, using the offsets the glyph caches for these steps.
        uint16_t *start = buffer + long(origin.y) * width + origin.x;
        const long *offsets = glyph->deviceOffsets(stepI, stepJ);
        for (int k = 0; k < n; ++k)
            start[offsets[k]] = color;
        return;
    }
    // Edge path: each pixel is mapped and tested on its own, and those off the buffer are dropped.
    for (int k = 0; k < n; ++k) {
        const int px = origin.x + xs[k] * right.x + ys[k] * down.x;
        const int py = origin.y + xs[k] * right.y + ys[k] * down.y;
        if (px >= 0 && py >= 0 && px < width && py < height)
            buffer[long(py) * width + px] = color;
    }
}

// Draws exactly length bytes as glyphs, braces and newlines included, moving the pen along the
// rotated right step by each advance.
void FastFont::drawRun(int x, int y, uint16_t color, const char *text, int length,
                       uint16_t *buffer, BufferDims dims) const
{
    const unsigned char *c = reinterpret_cast<const unsigned char *>(text);
    const Rotation rotation(screenRotation, dims.width, dims.height);
    const Point right = rotation.stepToDevice({1, 0});
    const Point down = rotation.stepToDevice({0, 1});
    Point origin = rotation.toDevice(Point{x, y});
    for (int i = 0; i < length; ++i) {
        const FastChar *glyph = m_glyphs[c[i]];
        drawGlyphAt(origin, right, down, color, glyph, buffer, dims);
        const int advance = glyph->advance();
        origin = origin + Point{advance * right.x, advance * right.y};
    }
}

// Clamps the start to the app area, then draws the text up to its first newline.
void FastFont::drawText(int x, int y, uint16_t color, const char *text, uint16_t *buffer,
                        BufferDims dims) const
{
    if (!text)
        return;
    int length = 0;
    while (text[length] && text[length] != '\n')
        ++length;
    drawRun(std::clamp(x, 0, appWidth - 1), std::clamp(y, 0, appHeight - 1), color, text, length,
            buffer, dims);
}

// Clamps like drawText; code & 255 picks the glyph.
void FastFont::drawChar(int x, int y, uint16_t color, int code, uint16_t *buffer,
                        BufferDims dims) const
{
    drawGlyph(std::clamp(x, 0, appWidth - 1), std::clamp(y, 0, appHeight - 1), color,
              m_glyphs[code & 255], buffer, dims);
}

void FastFont::drawTextInBox(int x, int y, int width, int height, uint16_t color, const char *text,
                             int align, uint16_t *buffer, BufferDims dims) const
{
    if (!text)
        return;
    const int s = m_pixelSize;
    // Centres the line in height: s = 14 and height 30 move y down by 8, and a negative height
    // moves it by s / 2.
    y = std::clamp(y, 0, appHeight - 1) + (height < 0 ? s / 2 : (height - s) / 2);
    x = std::clamp(x, 0, appWidth - 1);
    if (width < 0)
        width = 0;
    const int textWidth = getTextWidth(text);
    // When the text fits, it is placed within width according to its measured width.
    if (textWidth <= width) {
        int start = x;
        if (align == AlignCenter)
            start += (width - textWidth) / 2;
        else if (align == AlignRight)
            start += width - textWidth;
        drawText(start, y, color, text, buffer, dims);
        return;
    }
    // Too wide: the line is counted again in raw bytes up to its newline, because elision works
    // byte by byte.
    const unsigned char *c = reinterpret_cast<const unsigned char *>(text);
    int length = 0;
    while (c[length] && c[length] != '\n')
        ++length;
    const int dot = getCharWidth('.');
    int kept = 0;
    int keptWidth = 0;
    // Keeps leading characters while they and three dots still fit; with width 60 and a dot 4
    // wide, the kept characters total at most 48.
    while (kept < length && keptWidth + m_glyphs[c[kept]]->advance() + 3 * dot <= width) {
        keptWidth += m_glyphs[c[kept]]->advance();
        ++kept;
    }
    int dots = 3;
    // When not even one character fits beside the dots, fewer dots are drawn, down to none when a
    // single dot is wider than width.
    if (kept == 0) {
        while (dots > 0 && dots * dot > width)
            --dots;
    }
    // Alignment here places the kept characters and the dots together.
    int start = x;
    if (align == AlignCenter)
        start += (width - keptWidth - dots * dot) / 2;
    else if (align == AlignRight)
        start += width - dots * dot - keptWidth;
    start = std::clamp(start, 0, appWidth - 1);
    y = std::clamp(y, 0, appHeight - 1);
    drawRun(start, y, color, text, kept, buffer, dims);
    // The dots start right after the kept characters, at logical x plus their width.
    drawRun(start + keptWidth, y, color, "...", dots, buffer, dims);
}

void FastFont::drawMultiLineText(int x, int y, int width, int height, uint16_t color,
                                 const char *text, int align, uint16_t *buffer,
                                 BufferDims dims) const
{
    if (!text)
        return;
    // There is one line more than there are newlines, so a trailing newline adds an empty line.
    int lines = 1;
    for (const char *c = text; *c; ++c)
        lines += *c == '\n';
    // Centres the block: height 60 and two lines of 14 start 16 pixels lower.
    y += (height - lines * m_pixelSize) / 2;
    const char *line = text;
    while (true) {
        // Each line is boxed at one line's height, so drawTextInBox adds no further offset and
        // stops at that line's newline.
        drawTextInBox(x, y, width, m_pixelSize, color, line, align, buffer, dims);
        y += m_pixelSize;
        const char *next = std::strchr(line, '\n');
        if (!next)
            break;
        line = next + 1;
    }
}

// The buffer must hold 256 pictures of size x size / 8 bytes each, picture code at code x that
// stride; each glyph keeps a pointer into it.
void FastFont::makeBitmaps(uint8_t *buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    const int bytesPerGlyph = size * size / 8;
    // Up to 32 pixels the picture is plain rows of size / 8 bytes. Wider, it is split into 32 x 32
    // tiles of 128 bytes with 4 bytes per tile row, tiles placed left to right, then top to
    // bottom.
    const bool tiled = size > 32;
    const int tilesPerRow = size / 32;
    // Only whole tiles are used: size 48 gives one tile per row, so pixels from x or y 32 onward
    // are dropped.
    const int tileLimit = tilesPerRow * 32;
    m_bitmapSize = size;
    for (int code = 0; code < 256; ++code) {
        uint8_t *picture = buffer + long(code) * bytesPerGlyph;
        std::memset(picture, 0, size_t(bytesPerGlyph));
        FastChar *glyph = m_glyphs[code];
        glyph->setBitmap(picture);
        for (int k = 0; k < glyph->count(); ++k) {
            const int x = glyph->xs()[k];
            const int y = glyph->ys()[k];
            long index;
            if (!tiled) {
                if (x >= size || y >= size)
                    continue;
                // Size 16: pixel (10, 3) goes to byte 3 x 2 + 1 = 7, bit 0x80 >> 2.
                index = long(y) * (size / 8) + x / 8;
            } else {
                if (x >= tileLimit || y >= tileLimit)
                    continue;
                // Size 64: pixel (40, 5) lies in tile 1, so it goes to byte 128 + 5 x 4 + 1 = 149,
                // bit 0x80.
                index = long((y / 32) * tilesPerRow + x / 32) * 128 + (y % 32) * 4 + (x % 32) / 8;
            }
            // Within a byte, the leftmost pixel takes the most significant bit.
            if (index < bytesPerGlyph)
                picture[index] |= uint8_t(0x80 >> (x % 8));
        }
    }
}
