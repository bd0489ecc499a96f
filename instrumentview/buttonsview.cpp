/*
 * Provides an instrument's touch key panel. While the object exists, its rectangle is registered
 * with the host singleton as a button area, and it is removed in the destructor. repaint asks the
 * instrument to update its buttons and passes all of the instrument's actions to addActions, with
 * the orientation from the panel config, before the base repaint. The paint hooks draw nothing
 * themselves.
 */
#include "instrumentview/buttonsview.h"

#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "instrumentview/instrumentviewhost.h"

ButtonsView::ButtonsView(int x, int y, int width, int height, Instrument *instrument,
                         ButtonsConfig *buttonsConfig)
    : InstrumentView(x, y, width, height, instrument)
    , m_buttonsConfig(buttonsConfig)
    , m_updating(false)
{
    if (InstrumentViewHost *host = InstrumentViewHost::instance())
        host->addButtonArea(this, x, y, width, height);
}

ButtonsView::~ButtonsView()
{
    if (InstrumentViewHost *host = InstrumentViewHost::instance())
        host->removeButtonArea(this);
}

void ButtonsView::repaint()
{
    // Updating the keys may ask for a repaint again; once is enough.
    if (m_updating)
        return;
    // The flag is cleared only after the base repaint, so nested repaint calls made during it also
    // return at once.
    m_updating = true;
    if (m_instrument) {
        m_instrument->updateButtons();
        addActions(m_instrument->getAllActions(),
                   m_buttonsConfig ? m_buttonsConfig->Orientation.getValue() : 0);
    }
    InstrumentView::repaint();
    m_updating = false;
}

bool ButtonsView::isFocusable()
{
    return false;
}

QString ButtonsView::iconFile() const
{
    // Looks at the instrument's own panel config, not m_buttonsConfig.
    const ButtonsConfig *panel = m_instrument ? m_instrument->getButtonsConfig() : nullptr;
    if (panel && panel->Visible.value)
        return panel->getIconFilename();
    return InstrumentView::iconFile();
}

bool ButtonsView::isTooSmall()
{
    // Without a panel config the panel is never reported as too small.
    if (!m_buttonsConfig)
        return false;
    return getWidth() < m_buttonsConfig->getMinPixelWidth()
        || getHeight() < m_buttonsConfig->getMinPixelHeight();
}
