#ifndef MENUBASE_NUMBERSLIDER_H
#define MENUBASE_NUMBERSLIDER_H

#include "menubase/event.h"
#include "menubase/slider.h"
#include "menubase/valueslider.h"

#include <QString>

#include <memory>

class Group;
class MenuButton;
class NumberSlider;

// Reports a value chosen on a number slider: the slider writes m_value and
// runs the event at once. Users derive their own.
class NumberChangeEvent : public Event
{
public:
    float m_value = 0.0f;
};

// The track of a number slider: the range ends written over the end ticks
// (and "off, <minimum>" over the extra tick left of the minimum when the
// value may be switched off); a tap sets the nearest step value.
class NumberSliderContent : public ValueSliderContent
{
public:
    NumberSliderContent(Widget *parent, const QString &label, int minValue, int maxValue, int markerCount,
                        NumberSlider *slider, const QString &unit, bool showRangeLabels, bool offAllowed);

    bool mousePressed(int x, int y) override;
    int getMarkerCount() override;
    QString getMarkerText(int i) override;

    QString m_minLabel;
    QString m_maxLabel;
    int m_markerCount;
    NumberSlider *m_slider;
    QString m_unit;
    bool m_showRangeLabels;
    bool m_offAllowed;
};

// A slider over a range of numbers in steps; a value that may be switched
// off (minus infinity) gets one more position left of the minimum. Every
// change is reported at once to the change event, which the slider owns.
class NumberSlider : public Slider
{
public:
    static NumberSlider *create(Widget *parent, const QString &label, float value, float minValue, float maxValue,
                                float defaultValue, float step, int markerCount, const QString &unit,
                                bool showRangeLabels, bool offAllowed);
    ~NumberSlider() override;

    void onFastLeft() override;
    void onLeft() override;
    void onDefault() override;
    void onRight() override;
    void onFastRight() override;
    void createComponent() override;

    // Clamps to the range (off excepted), moves the knob, shows the value and
    // fires the change event, changed or not.
    void setValue(float value);
    // The step value nearest to a per-mille track position.
    void setNearProMillValue(int position);
    void setMinValueLabel(const QString &text);
    void setMaxValueLabel(const QString &text);

    QString m_label;
    float m_value;
    float m_minValue;
    float m_maxValue;
    float m_defaultValue;
    float m_step;
    int m_markerCount;
    QString m_unit;
    bool m_showRangeLabels;
    bool m_offAllowed;
    NumberSliderContent *m_content;
    NumberChangeEvent *m_numberChangeEvent;

private:
    explicit NumberSlider(Widget *parent);
    // The left end of the track: one below the minimum when off is allowed.
    float lower() const;
};

// What a number field edits: label, range, default, step, ticks, unit.
struct NumberSliderInfo
{
    QString label;
    float minValue = 0.0f;
    float maxValue = 0.0f;
    float defaultValue = 0.0f;
    float step = 1.0f;
    int markerCount = 1;
    QString unit;
    bool showRangeLabels = true;
    bool offAllowed = false;
};

// The editor of a number field: an event attached to the field button that
// opens a number slider at the bottom of the detail area. Subclasses bind it
// to a value. Made with make_shared: the field button holds it.
class NumberEdit : public Event, public std::enable_shared_from_this<NumberEdit>
{
public:
    NumberEdit(Group *parent, Widget *detail, const NumberSliderInfo &info);

    void process() override;
    virtual void setValue(float value) = 0;
    virtual QString getText() = 0;
    virtual QString getButtonText();
    virtual float getValue() = 0;
    virtual void onActivate() {}

    // Builds the field button (labelled or plain) in the parent, attaches
    // this edit to it (the button owns it from then on) and, when selected,
    // selects it and opens the slider at once.
    MenuButton *init(bool selected, bool labelled);

    Group *m_parent;
    Widget *m_detail;
    NumberSliderInfo m_info;
    MenuButton *m_button;
};

#endif
