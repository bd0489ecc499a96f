#ifndef INSTRUMENTVIEW_MOVINGCOILFRAME_H
#define INSTRUMENTVIEW_MOVINGCOILFRAME_H

#include "view/widget.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class MovingCoilInstrument;
class QPainter;
class VramSprite;

// The whole picture of one needle dial (the dial bitmap with the scale drawn
// onto it), kept in video memory: blitted in full-screen repaints, and every
// frame copied back over the places where needles were drawn on the page
// being drawn, so the needles move without the dial being repainted.
class MovingCoilFrame : public Widget
{
public:
    // A rectangle to restore, in any corner order (screen coordinates).
    struct RestoreRect
    {
        int x1;
        int y1;
        int x2;
        int y2;
    };

    MovingCoilFrame(MovingCoilInstrument *instrument, int x, int y, int width, int height,
                    Widget *parent);
    ~MovingCoilFrame() override;

    // A painter on a fresh copy of the dial picture, for the scale.
    QPainter *startBackgroundImage();
    // Puts the picture into video memory (the same memory every time).
    void finishBackgroundImage();
    // Restored on the page being drawn when it is drawn again.
    void addRestoreBackgroundRect(int x1, int y1, int x2, int y2);

    void paintDynamic() override;
    void paintUpdate() override;

    // The dial bitmap of the instrument's mode.
    static QString dialFileName(bool vu);

    VramSprite *m_picture = nullptr;
    int m_pictureXOffset;
    int m_pictureYOffset;
    int m_leftMargin;
    int m_topMargin;
    int m_innerWidth;
    int m_innerHeight;
    std::array<std::vector<RestoreRect>, 3> m_restoreLists;
    MovingCoilInstrument *m_instrument;
    uint16_t *m_vram = nullptr;
    QImage m_dialImage;
    int m_pictureWidth;
    int m_pictureHeight;

private:
    void restore(const RestoreRect &rect);
};

#endif
