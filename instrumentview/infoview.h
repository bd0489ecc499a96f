#ifndef INSTRUMENTVIEW_INFOVIEW_H
#define INSTRUMENTVIEW_INFOVIEW_H

#include "instrumentview/instrumentview.h"

class InfoInstrument;
class VramSprite;

// The maker's logo, scaled once into an off-screen picture, with the loaded
// preset's name under it. Never focused, never "too small".
class InfoView : public InstrumentView
{
public:
    InfoView(int x, int y, int width, int height, InfoInstrument *instrument);
    ~InfoView() override;

    void paintUpdate() override;
    void paintUpdateFramebuffer() override;
    bool isFocusable() override;
    bool isTooSmall() override;

    int logoHeight() const { return m_logoHeight; }
    int margin() const { return m_margin; }
    // "../icons/qy-logo.png" for the partner edition, else the maker's.
    static QString logoFileName();

private:
    int m_logoHeight;
    int m_margin;
    VramSprite *m_logo;
};

#endif // INSTRUMENTVIEW_INFOVIEW_H
