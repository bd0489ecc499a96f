#ifndef INSTRUMENTVIEW_BUTTONSVIEW_H
#define INSTRUMENTVIEW_BUTTONSVIEW_H

#include "instrumentview/instrumentview.h"

class ButtonsConfig;

// The on-screen key panel of an instrument: one touch button per key, laid
// out as the panel settings say, and nothing else drawn. Its rectangle is a
// button area of the application while the panel exists.
class ButtonsView : public InstrumentView
{
public:
    ButtonsView(int x, int y, int width, int height, Instrument *instrument,
                ButtonsConfig *buttonsConfig);
    ~ButtonsView() override;

    void paintStaticBackground() override {}
    void paintDynamic() override {}
    void paintUpdateFramebuffer() override {}
    // Rebuilds the buttons from the instrument's keys, then repaints.
    void repaint() override;
    bool isFocusable() override;
    bool isTooSmall() override;
    // The key panel's icon file while the instrument's panel is set visible.
    QString iconFile() const override;

    ButtonsConfig *m_buttonsConfig;
    bool m_updating;
};

#endif
