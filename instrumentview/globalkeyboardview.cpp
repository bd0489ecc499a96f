/*
 * Rebuilds the global keyboard's visible keys as buttons at each repaint, guarded against
 * re-entry. For the view's whole life its rectangle is registered with the view host, when there
 * is one, as a button area. Its own paint passes draw nothing.
 */
#include "instrumentview/globalkeyboardview.h"

#include "instrument/globalkeyboardinstrument.h"
#include "instrumentview/instrumentviewhost.h"

GlobalKeyboardView::GlobalKeyboardView(int x, int y, int width, int height,
                                       GlobalKeyboardInstrument *keyboard)
    : InstrumentView(x, y, width, height, keyboard),
      m_keyboard(keyboard),
      m_inRepaint(false)
{
    if (InstrumentViewHost *host = InstrumentViewHost::instance())
        host->addButtonArea(this, x, y, width, height);
}

GlobalKeyboardView::~GlobalKeyboardView()
{
    if (InstrumentViewHost *host = InstrumentViewHost::instance())
        host->removeButtonArea(this);
}

void GlobalKeyboardView::paintStaticBackground() {}

void GlobalKeyboardView::paintDynamic() {}

void GlobalKeyboardView::paintUpdateFramebuffer() {}

void GlobalKeyboardView::repaint()
{
    // The rebuild asks for a repaint again; once is enough.
    if (m_inRepaint)
        return;
    m_keyboard->updateButtons();
    m_inRepaint = true;
    // The keys are updated first, and only those flagged visible go to addActions, along with the
    // keyboard's orientation.
    std::vector<ActionPtr> shown;
    for (const ActionPtr &key : m_keyboard->getAllActions()) {
        if (key->m_globalButtonVisible.value)
            shown.push_back(key);
    }
    addActions(shown, int(m_keyboard->Orientation.getValue()));
    InstrumentView::repaint();
    m_inRepaint = false;
}
