/*
 * Builds colour fields. init() makes a labelled button painted in the current colour and attaches
 * the edit as the button's press event. process() clears the detail area and fills it with a
 * spacer and a palette slider. The slider's change event writes each chosen index back through
 * setValue and repaints the button. The instrument and identifier variants supply only the colour
 * lookup and the kind of slider.
 */
#include "menubase/coloredit.h"

#include "config/configmanager.h"
#include "menubase/colorselectionslider.h"
#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/spacer.h"
#include "view/widgetpointer.h"

namespace {

// Writes a colour chosen on the slider into the edit and paints the field
// button in it. The slider may outlive the field button and with it the
// edit (the button holds it): both are followed, not kept.
class ColorEditChangeEvent : public ColorChangeEvent
{
public:
    ColorEditChangeEvent(MenuButton *button, const std::weak_ptr<ColorEdit> &edit) : m_button(button), m_edit(edit)
    {
    }
    void process() override
    {
        // The edit is held weakly, so it can be gone by now; a choice made then is dropped.
        const std::shared_ptr<ColorEdit> edit = m_edit.lock();
        if (!edit)
            return;
        edit->setValue(m_colorIndex);
        // The button is checked apart from the edit, so a destroyed button is not repainted even
        // while the edit still lives.
        if (auto *button = static_cast<MenuButton *>(m_button.get())) {
            button->setBackgroundColor(edit->paletteColor(m_colorIndex));
            button->repaint();
        }
    }

    WidgetPointer m_button;
    std::weak_ptr<ColorEdit> m_edit;
};

} // namespace

ColorEdit::ColorEdit(Group *parent, Widget *detail, const QString &label)
    : m_parent(parent), m_detail(detail), m_label(label), m_button(nullptr)
{
}

MenuButton *ColorEdit::init(bool selected)
{
    m_button = (new LabeledButton(m_label, QString(), m_parent))->m_button;
    // weak_from_this only locks for an edit owned by a shared_ptr. An edit made any other way
    // still gets its button but attaches nothing, so pressing it opens no slider.
    if (const std::shared_ptr<ColorEdit> self = weak_from_this().lock())
        m_button->m_pressedEvents.addEvent(self);
    if (selected)
        m_button->setSelected(true);
    // The button shows the stored colour from the start, before any slider opens.
    m_button->setBackgroundColor(paletteColor(getValue()));
    return m_button;
}

void ColorEdit::process()
{
    // The subclass hook runs before the detail area is cleared and rebuilt.
    onActivate();
    m_detail->removeAllChildren();
    m_detail->setLayout(new VerticalLayout(6, 6, 6, 6));
    // The spacer comes before the slider and pushes it to the bottom of the detail area.
    new ExpandingSpacer(m_detail);
    ColorSelectionSlider *slider = createSlider(m_detail, getValue(), getDefaultValue());
    // The event is attached only after create() returns, so only later choices reach setValue. It
    // holds the edit weakly, so the slider does not keep the edit alive.
    slider->m_colorChangeEvent = new ColorEditChangeEvent(m_button, weak_from_this());
    m_detail->doLayout();
    m_detail->repaint();
}

QColor InstrumentColorEdit::paletteColor(int index)
{
    return ConfigManager::getQtInstrumentColor(index);
}

ColorSelectionSlider *InstrumentColorEdit::createSlider(Widget *detail, int selectedIndex, int defaultIndex)
{
    return InstrumentColorSelectionSlider::create(detail, selectedIndex, defaultIndex);
}

QColor IdentifierColorEdit::paletteColor(int index)
{
    return ConfigManager::getQtIdentifierColor(index);
}

ColorSelectionSlider *IdentifierColorEdit::createSlider(Widget *detail, int selectedIndex, int defaultIndex)
{
    return IdentifierColorSelectionSlider::create(detail, selectedIndex, defaultIndex);
}
