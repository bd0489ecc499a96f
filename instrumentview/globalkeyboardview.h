#ifndef INSTRUMENTVIEW_GLOBALKEYBOARDVIEW_H
#define INSTRUMENTVIEW_GLOBALKEYBOARDVIEW_H

#include "instrumentview/instrumentview.h"

class GlobalKeyboardInstrument;

// The global keyboard's keys as a row or a column of buttons, rebuilt at
// every repaint from the keys shown in the view. Its rectangle is a button
// area, so touches there are presses and not gestures.
class GlobalKeyboardView : public InstrumentView
{
public:
    GlobalKeyboardView(int x, int y, int width, int height, GlobalKeyboardInstrument *keyboard);
    ~GlobalKeyboardView() override;

    void paintStaticBackground() override;
    void paintDynamic() override;
    void paintUpdateFramebuffer() override;
    void repaint() override;

private:
    GlobalKeyboardInstrument *m_keyboard;
    bool m_inRepaint;
};

#endif // INSTRUMENTVIEW_GLOBALKEYBOARDVIEW_H
