/*
 * Number fields and their slider. NumberEdit::init builds the field button and attaches the edit
 * to its presses, and a press runs process, which fills the detail area with a NumberSlider. That
 * slider's change event writes each chosen value back through setValue and refreshes the button
 * text. The slider maps its value onto a per-mille track from 0 to 1000, and when off is allowed
 * the track starts one unit below the minimum. Taps, arrow keys and the default all end in
 * setValue.
 */
#include "menubase/numberslider.h"

#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/spacer.h"
#include "view/widgetpointer.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {

bool isOff(float value)
{
    // Only minus infinity lies below the lowest finite float, so this tests for off; NaN compares
    // false and is not off.
    return value < -std::numeric_limits<float>::max();
}

} // namespace

// --- content ------------------------------------------------------------------

NumberSliderContent::NumberSliderContent(Widget *parent, const QString &label, int minValue, int maxValue,
                                         int markerCount, NumberSlider *slider, const QString &unit,
                                         bool showRangeLabels, bool offAllowed)
    : ValueSliderContent(parent, label),
      m_minLabel(QString::number(minValue)),
      m_maxLabel(QString::number(maxValue)),
      m_markerCount(markerCount),
      m_slider(slider),
      m_unit(unit),
      m_showRangeLabels(showRangeLabels),
      m_offAllowed(offAllowed)
{
    // With a unit the ends read, for example, 0 % and 100 % for a range 0 to 100 with unit %.
    if (!showRangeLabels) {
        m_minLabel.clear();
        m_maxLabel.clear();
    } else if (!unit.isEmpty()) {
        m_minLabel += QLatin1Char(' ') + unit;
        m_maxLabel += QLatin1Char(' ') + unit;
    }
}

bool NumberSliderContent::mousePressed(int x, int y)
{
    if (!isInside(x, y))
        return false;
    m_slider->setNearProMillValue(getProMillValueByPosition(x));
    return true;
}

int NumberSliderContent::getMarkerCount()
{
    // Off adds one tick left of the minimum, so 5 markers become 6.
    return m_offAllowed ? m_markerCount + 1 : m_markerCount;
}

QString NumberSliderContent::getMarkerText(int i)
{
    // The index of the tick showing the maximum: with off and 5 markers, ticks run 0 to 5 and tick
    // 0 reads off and the minimum together; with one marker and no off, last is 0 and that tick
    // shows the minimum.
    const int last = m_offAllowed ? m_markerCount : m_markerCount - 1;
    if (i == 0 && m_offAllowed)
        return QCoreApplication::translate("NumberSliderContent", "off, %1").arg(m_minLabel);
    if (i == 0)
        return m_minLabel;
    if (i == last)
        return m_maxLabel;
    return QString();
}

// --- slider -------------------------------------------------------------------

NumberSlider::NumberSlider(Widget *parent)
    : Slider(parent, QCoreApplication::translate("Menu", "choose default value")),
      m_value(0.0f),
      m_minValue(0.0f),
      m_maxValue(0.0f),
      m_defaultValue(0.0f),
      m_step(1.0f),
      m_markerCount(0),
      m_showRangeLabels(true),
      m_offAllowed(false),
      m_content(nullptr),
      m_numberChangeEvent(nullptr)
{
}

NumberSlider *NumberSlider::create(Widget *parent, const QString &label, float value, float minValue, float maxValue,
                                   float defaultValue, float step, int markerCount, const QString &unit,
                                   bool showRangeLabels, bool offAllowed)
{
    auto *slider = new NumberSlider(parent);
    slider->m_label = label;
    slider->m_value = value;
    slider->m_minValue = minValue;
    slider->m_maxValue = maxValue;
    slider->m_defaultValue = defaultValue;
    slider->m_step = step;
    slider->m_markerCount = markerCount;
    slider->m_unit = unit;
    slider->m_showRangeLabels = showRangeLabels;
    slider->m_offAllowed = offAllowed;
    slider->init();
    return slider;
}

NumberSlider::~NumberSlider()
{
    delete m_numberChangeEvent;
}

void NumberSlider::createComponent()
{
    m_content = new NumberSliderContent(this, m_label, int(m_minValue), int(m_maxValue), m_markerCount, this, m_unit,
                                        m_showRangeLabels, m_offAllowed);
    setValue(m_value);
}

float NumberSlider::lower() const
{
    return m_offAllowed ? m_minValue - 1.0f : m_minValue;
}

void NumberSlider::setValue(float value)
{
    m_value = value;
    const float low = lower();
    int position = 0;
    if (isOff(value)) {
        m_value = -std::numeric_limits<float>::infinity();
    } else {
        // NaN is set to the left end, like a value below it.
        if (std::isnan(m_value) || m_value < low)
            m_value = low;
        if (m_value > m_maxValue)
            m_value = m_maxValue;
        // A range of no length (or an inverted one) has no knob position but 0.
        const float range = m_maxValue - low;
        if (range > 0.0f)
            position = int((m_value - low) / range * 1000.0f);
    }
    m_content->setValue(QString::number(double(m_value), 'g', 6) + QLatin1Char(' ') + m_unit);
    m_content->setProMillValue(position);
    if (m_numberChangeEvent) {
        m_numberChangeEvent->m_value = m_value;
        m_numberChangeEvent->process();
    }
}

void NumberSlider::setNearProMillValue(int position)
{
    const float low = lower();
    // span is the position's share of the track in value units; adding half a step before cutting
    // rounds to the nearest step above the left end. For example, low 0, maximum 100, step 5 and
    // position 333 give span 33.3 and steps (2.5 + 33.3) / 5 = 7.16, cut to 7, so the value is 35.
    const float span = (m_maxValue - low) / 1000.0f * float(position);
    float value = low + span;
    // Without a step there is no grid: the position itself is the value.
    if (m_step > 0.0f) {
        const float steps = (m_step * 0.5f + span) / m_step;
        // Beyond the int range a float has no fraction left to cut.
        value = m_step * (std::fabs(steps) < 1e9f ? std::trunc(steps) : steps) + low;
    }
    // The extra unit left of the minimum means off: with minimum 0, maximum 9 and step 1, position
    // 40 gives span 0.4, 0 steps and value -1, which becomes off.
    if (m_offAllowed && value < m_minValue)
        value = -std::numeric_limits<float>::infinity();
    setValue(value);
}

void NumberSlider::setMinValueLabel(const QString &text)
{
    m_content->m_minLabel = text;
}

void NumberSlider::setMaxValueLabel(const QString &text)
{
    m_content->m_maxLabel = text;
}

void NumberSlider::onFastLeft()
{
    setValue(m_offAllowed ? -std::numeric_limits<float>::infinity() : m_minValue);
}

void NumberSlider::onLeft()
{
    const float value = m_value - m_step;
    // The 0.001 margin keeps a value that float rounding puts just under the minimum from turning
    // off. From off, minus infinity minus a step stays minus infinity, so the slider stays off.
    if (m_offAllowed && value < m_minValue - 0.001f)
        setValue(-std::numeric_limits<float>::infinity());
    else
        setValue(value);
}

void NumberSlider::onDefault()
{
    setValue(m_defaultValue);
}

void NumberSlider::onRight()
{
    // From off, one step right lands on the minimum, not one step above the left end.
    setValue(isOff(m_value) ? m_minValue : m_value + m_step);
}

void NumberSlider::onFastRight()
{
    setValue(m_maxValue);
}

// --- field editor -------------------------------------------------------------

namespace {

// Writes a value chosen on the slider into the edit and shows it on the
// field button. The slider may outlive the field button and with it the
// edit (the button holds it): both are followed, not kept.
class NumberEditChangeEvent : public NumberChangeEvent
{
public:
    NumberEditChangeEvent(MenuButton *button, const std::weak_ptr<NumberEdit> &edit)
        : m_button(button), m_edit(edit)
    {
    }
    void process() override
    {
        // The lock fails once the field button holding the edit is gone, and the event then does
        // nothing.
        const std::shared_ptr<NumberEdit> edit = m_edit.lock();
        if (!edit)
            return;
        edit->setValue(m_value);
        if (auto *button = static_cast<MenuButton *>(m_button.get())) {
            button->setText(edit->getButtonText());
            button->repaint();
        }
    }

    WidgetPointer m_button;
    std::weak_ptr<NumberEdit> m_edit;
};

} // namespace

NumberEdit::NumberEdit(Group *parent, Widget *detail, const NumberSliderInfo &info)
    : m_parent(parent), m_detail(detail), m_info(info), m_button(nullptr)
{
}

QString NumberEdit::getButtonText()
{
    return getText();
}

MenuButton *NumberEdit::init(bool selected, bool labelled)
{
    if (labelled)
        m_button = (new LabeledButton(m_info.label, getButtonText(), m_parent))->m_button;
    else
        m_button = new MenuButton(m_parent, getButtonText());
    // The button holds the edit from here on.
    if (const std::shared_ptr<NumberEdit> self = weak_from_this().lock())
        m_button->m_pressedEvents.addEvent(self);
    if (selected) {
        m_button->setSelected(true);
        process();
    }
    return m_button;
}

void NumberEdit::process()
{
    onActivate();
    m_detail->removeAllChildren();
    m_detail->setLayout(new VerticalLayout(6, 6, 6, 6));
    new ExpandingSpacer(m_detail);
    NumberSlider *slider = NumberSlider::create(m_detail, m_info.label, getValue(), m_info.minValue, m_info.maxValue,
                                                m_info.defaultValue, m_info.step, m_info.markerCount, m_info.unit,
                                                m_info.showRangeLabels, m_info.offAllowed);
    // The event keeps the edit only weakly, so the slider does not keep the edit alive.
    slider->m_numberChangeEvent = new NumberEditChangeEvent(m_button, weak_from_this());
    m_detail->doLayout();
    m_detail->repaint();
}
