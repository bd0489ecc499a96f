#ifndef INSTRUMENTVIEW_MOVINGCOILLAMP_H
#define INSTRUMENTVIEW_MOVINGCOILLAMP_H

#include "utility/numericmemorycalculator.h"

#include <QColor>
#include <QString>

#include <cstdint>

class QPainter;
class VramGlyphFont;
class VramSprite;

// The colours of a needle dial's peak lamp and its read-out.
struct MovingCoilLampColors
{
    QColor text;
    QColor background;
    QColor unlit;
    QColor lit;
};

// A peak lamp of a needle dial with an optional numeric read-out above it:
// the read-out box at the lamp's screen position, the lamp one box height
// lower. Both lamp states are pictures in video memory; the read-out box is
// part of the dial picture, so a frame only blits and writes glyphs.
class MovingCoilLamp
{
public:
    // Paints the read-out box into the dial picture being built at
    // (pictureX, pictureY) when a read-out is shown, and makes both lamp
    // pictures.
    MovingCoilLamp(QPainter *painter, int pictureX, int pictureY, int screenX, int screenY,
                   int width, int height, float textSize, const QString &label,
                   VramGlyphFont *font, const QColor &border, bool numeric,
                   const MovingCoilLampColors &colors);
    ~MovingCoilLamp();
    MovingCoilLamp(const MovingCoilLamp &) = delete;
    MovingCoilLamp &operator=(const MovingCoilLamp &) = delete;

    // The same for a new dial picture: the lamp pictures are made again in
    // the video memory of those they replace.
    void rebuild(QPainter *painter, int pictureX, int pictureY, const QString &label,
                 const QColor &border, bool numeric, const MovingCoilLampColors &colors);
    // One frame: the lamp lit or not and, with a read-out, the text (or the
    // largest value since the last reset while memory is shown).
    void draw(bool lit, const char *text, int word, bool memory);
    void resetMemory();

    // The text the read-out shows for `text`: with units on a British scale
    // followed by " dB".
    QByteArray readoutText(const char *text) const;

    int m_screenX;
    int m_screenY;
    int m_width;
    int m_height;
    VramSprite *m_litImage = nullptr;
    VramSprite *m_unlitImage = nullptr;
    VramGlyphFont *m_font;
    bool m_numeric;
    MovingCoilLampColors m_colors;
    uint16_t m_background565 = 0;
    NumericMemoryCalculator m_memory;
    int m_textPixelSize;
    bool m_british = false;

private:
    void makePictures(QPainter *painter, int pictureX, int pictureY, const QString &label,
                      const QColor &border);
};

// A lamp picture of w x h on the key colour: a rounded frame in the border
// colour filled with a radial gradient of the lamp colour (lighter centre
// when lit, darker when not; none for a black lamp colour) and the text
// centred on it. Reuses `vram` when given.
VramSprite *createMovingCoilOverIndicator(const QColor &key, const QColor &textColor,
                                          const QColor &border, const QColor &lamp, int w, int h,
                                          bool lit, float textSize, const QString &text,
                                          uint16_t *vram);

// The read-out box painted into a dial picture.
void drawMovingCoilLampBackground(QPainter *painter, int x, int y, int w, int h);

#endif
