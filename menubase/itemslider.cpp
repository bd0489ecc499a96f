/*
 * Maps a list of texts onto a slider's per-mille track. Each index sits at an even step from 0 to
 * 1000, a touch is rounded to the nearest index, and every index change moves the knob and fires
 * the optional change event. setItemIndex writes through m_content, so it must not run before
 * createComponent has built the track.
 */
#include "menubase/itemslider.h"

#include <QCoreApplication>

#include <algorithm>

ItemSliderContent::ItemSliderContent(ItemSlider *slider, const QString &label, const QStringList &items)
    : ValueSliderContent(slider, label), m_slider(slider), m_items(items)
{
}

bool ItemSliderContent::mousePressed(int x, int y)
{
    if (!isInside(x, y))
        return false;
    m_slider->setNearProMillValue(getProMillValueByPosition(x));
    return true;
}

ItemSlider::ItemSlider(Widget *parent)
    : Slider(parent, QCoreApplication::translate("Menu", "choose default value")),
      m_index(0),
      m_defaultIndex(0),
      m_content(nullptr),
      m_itemChangeEvent(nullptr)
{
}

ItemSlider *ItemSlider::create(Widget *parent, const QString &label, const QStringList &items, int index,
                               int defaultIndex)
{
    auto *slider = new ItemSlider(parent);
    slider->m_label = label;
    slider->m_items = items;
    slider->m_defaultIndex = defaultIndex;
    slider->init();
    slider->setItemIndex(index);
    return slider;
}

ItemSlider::~ItemSlider()
{
    delete m_itemChangeEvent;
}

void ItemSlider::createComponent()
{
    m_content = new ItemSliderContent(this, m_label, m_items);
}

void ItemSlider::setItemIndex(int index)
{
    const int count = int(m_items.size());
    // Clamping to max(count - 1, 0) keeps an empty list at index 0 instead of giving an inverted
    // range. Example: with 5 items, index 3 puts the knob at 3 * 1000 / 4 = 750.
    m_index = std::clamp(index, 0, std::max(count - 1, 0));
    // A list of one item (or none) has no second end: the knob stays left.
    m_content->setProMillValue(count > 1 ? m_index * 1000 / (count - 1) : 0);
    if (m_itemChangeEvent) {
        m_itemChangeEvent->m_index = m_index;
        m_itemChangeEvent->process();
    }
}

void ItemSlider::setNearProMillValue(int position)
{
    const int count = int(m_items.size());
    // Rounds to the nearest item. Example: with 5 items, position 600 gives 4 / 1000 * 600 + 0.5 =
    // 2.9, which truncates to index 2.
    setItemIndex(int(float(count - 1) / 1000.0f * float(position) + 0.5f));
}
