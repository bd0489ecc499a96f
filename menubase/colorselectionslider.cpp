/*
 * Draws a palette as rows of clickable swatches above the slider buttons and keeps one swatch
 * selected. A swatch touch and every slider button lead to selectColorRect, which clamps the
 * index, reframes the swatches, repaints and runs the owned change event. The instrument and
 * identifier subclasses supply only the colour count and the colour lookup, through ConfigManager.
 */
#include "menubase/colorselectionslider.h"

#include "config/configmanager.h"
#include "menubase/group.h"
#include "menubase/layout.h"
#include "menubase/menupalette.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace {

// A palette index i lies in row i/16 at position i%16; for example, index 20 is in row 1 at
// position 4.
constexpr int swatchesPerRow = 16;

QString defaultColorCaption()
{
    return QCoreApplication::translate("Menu", "Choose Default Color");
}

} // namespace

// --- swatch -------------------------------------------------------------------

ColorRect::ColorRect(Widget *row, const QColor &color, int index, ColorSelectionSlider *slider)
    : Widget(0, 0, 0, menuPalette().m_rowHeight * menuScale, row),
      m_color(color),
      m_index(index),
      m_slider(slider),
      m_selected(false)
{
    // Every swatch has the same fixed height, one menu row, and the same horizontal factor.
    m_expandVertical = 0;
    m_horizontalFactor = 1.0f;
}

void ColorRect::paint(QPainter *painter)
{
    if (!intersectsClipping(painter))
        return;
    const int x = getScreenX0();
    const int y = getScreenY0();
    const int w = m_width;
    const int h = m_height;
    // The colour is inset by 3 pixels on each side. A swatch of 6 pixels or less in either
    // dimension shows no colour fill.
    if (w > 6 && h > 6)
        painter->fillRect(x + 3, y + 3, w - 6, h - 6, m_color);
    if (!m_selected)
        return;
    // The 3-pixel frame covers the margin that the colour fill leaves empty.
    const QColor frame = menuPalette().m_buttonLightColor;
    painter->fillRect(x, y, w, 3, frame);
    painter->fillRect(x, y, 3, h, frame);
    painter->fillRect(x + w - 3, y, 3, h, frame);
    painter->fillRect(x, y + h - 3, w, 3, frame);
}

bool ColorRect::mousePressed(int x, int y)
{
    // A press outside the swatch is refused so that other widgets can take it.
    if (!isInside(x, y))
        return false;
    // The press goes through the slider, so the other swatches lose their frame and the change
    // event fires.
    m_slider->selectColorRect(m_index);
    return true;
}

// --- slider -------------------------------------------------------------------

ColorSelectionSlider::ColorSelectionSlider(Widget *parent, int selectedIndex, int defaultIndex)
    : Slider(parent, defaultColorCaption()),
      m_selectedIndex(selectedIndex),
      m_defaultIndex(defaultIndex),
      m_colorChangeEvent(nullptr)
{
}

ColorSelectionSlider::~ColorSelectionSlider()
{
    // The slider owns its change event, and a replaced event must be deleted by whoever replaces
    // it.
    delete m_colorChangeEvent;
}

void ColorSelectionSlider::createComponent()
{
    Group *row = nullptr;
    const int count = getColorCount();
    for (int i = 0; i < count; ++i) {
        if (i % swatchesPerRow == 0) {
            row = new Group(this);
            row->setLayout(new HorizontalLayout(0, 0, 0, 0));
        }
        auto *rect = new ColorRect(row, getColor(i), i, this);
        // The starting index is not clamped here, so an index outside the palette frames no
        // swatch.
        rect->m_selected = i == m_selectedIndex;
        m_colorRects.push_back(rect);
    }
}

void ColorSelectionSlider::selectColorRect(int index)
{
    const int count = int(m_colorRects.size());
    // An empty palette has nothing to select.
    if (count == 0)
        return;
    // Clamps the index into the palette: with 10 colours, 12 becomes 9 and -1 becomes 0.
    m_selectedIndex = std::max(index, 0);
    if (m_selectedIndex >= count)
        m_selectedIndex = count - 1;
    for (int i = 0; i < count; ++i)
        m_colorRects[size_t(i)]->m_selected = i == m_selectedIndex;
    repaint();
    // Fires even when the index did not change; at index 0, onLeft still reports 0.
    if (m_colorChangeEvent) {
        m_colorChangeEvent->m_colorIndex = m_selectedIndex;
        m_colorChangeEvent->process();
    }
}

void ColorSelectionSlider::selectColorRectDefault(int index)
{
    // Only onDefault reads this value later.
    m_defaultIndex = index;
}

void ColorSelectionSlider::onFastLeft()
{
    selectColorRect(0);
}

void ColorSelectionSlider::onLeft()
{
    selectColorRect(m_selectedIndex - 1);
}

void ColorSelectionSlider::onDefault()
{
    selectColorRect(m_defaultIndex);
}

void ColorSelectionSlider::onRight()
{
    selectColorRect(m_selectedIndex + 1);
}

void ColorSelectionSlider::onFastRight()
{
    // An empty palette gives -1, which selectColorRect ignores because there is nothing to select.
    selectColorRect(int(m_colorRects.size()) - 1);
}

InstrumentColorSelectionSlider *InstrumentColorSelectionSlider::create(Widget *parent, int selectedIndex,
                                                                       int defaultIndex)
{
    auto *slider = new InstrumentColorSelectionSlider(parent, selectedIndex, defaultIndex);
    // Construction and init() are two steps, so init() runs with the derived object complete and
    // its overrides of getColorCount and getColor reachable.
    slider->init();
    return slider;
}

int InstrumentColorSelectionSlider::getColorCount()
{
    return ConfigManager::getInstrumentColorCount();
}

QColor InstrumentColorSelectionSlider::getColor(int index)
{
    return ConfigManager::getQtInstrumentColor(index);
}

IdentifierColorSelectionSlider *IdentifierColorSelectionSlider::create(Widget *parent, int selectedIndex,
                                                                       int defaultIndex)
{
    auto *slider = new IdentifierColorSelectionSlider(parent, selectedIndex, defaultIndex);
    slider->init();
    return slider;
}

int IdentifierColorSelectionSlider::getColorCount()
{
    return ConfigManager::getIdentifierColorCount();
}

QColor IdentifierColorSelectionSlider::getColor(int index)
{
    return ConfigManager::getQtIdentifierColor(index);
}
