#ifndef MENUBASE_ITEMSLIDER_H
#define MENUBASE_ITEMSLIDER_H

#include "menubase/event.h"
#include "menubase/slider.h"
#include "menubase/valueslider.h"

#include <QStringList>

class ItemSlider;

// Reports the index chosen on an item slider: the slider writes m_index and
// runs the event at once.
class ItemChangeEvent : public Event
{
public:
    int m_index = 0;
};

// The track of an item slider: one tick per item, its name above it.
class ItemSliderContent : public ValueSliderContent
{
public:
    ItemSliderContent(ItemSlider *slider, const QString &label, const QStringList &items);

    bool mousePressed(int x, int y) override;
    int getMarkerCount() override { return int(m_items.size()); }
    QString getMarkerText(int i) override { return m_items.value(i); }

    ItemSlider *m_slider;
    QStringList m_items;
};

// A slider over a list of texts: the knob stands on the chosen item.
class ItemSlider : public Slider
{
public:
    static ItemSlider *create(Widget *parent, const QString &label, const QStringList &items, int index,
                              int defaultIndex);
    ~ItemSlider() override;

    void onFastLeft() override { setItemIndex(0); }
    void onLeft() override { setItemIndex(m_index - 1); }
    void onDefault() override { setItemIndex(m_defaultIndex); }
    void onRight() override { setItemIndex(m_index + 1); }
    void onFastRight() override { setItemIndex(int(m_items.size()) - 1); }
    void createComponent() override;

    // Clamps to the list, moves the knob and fires the change event.
    void setItemIndex(int index);
    // The item nearest to a per-mille track position.
    void setNearProMillValue(int position);

    QString m_label;
    QStringList m_items;
    int m_index;
    int m_defaultIndex;
    ItemSliderContent *m_content;
    ItemChangeEvent *m_itemChangeEvent;

private:
    explicit ItemSlider(Widget *parent);
};

#endif
