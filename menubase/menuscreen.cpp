/*
 * Builds the content of a menu page and binds each setting to an editor widget.
 * createMainAndDetailContent rebuilds the window's content as a main column and a detail column,
 * and the add* builders then place one editor per attribute into the main list or the current
 * compact row. An editor opens when its attribute is m_activeField. Selecting a field sets that
 * field, posts a ShowThisMenuEvent and so rebuilds the page. startLocalToolbarAdd must run before
 * any builder that ends in finishField, because finishField adds each button to m_radioGroup.
 * finishContent ends a build by padding both columns and laying out the window.
 */
#include "menubase/menuscreen.h"

#include "datamodel/attribute.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "menubase/attributecoloredit.h"
#include "menubase/boolonoffmenu.h"
#include "menubase/colorsmenu.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/eventsink.h"
#include "menubase/group.h"
#include "menubase/intlistmenu.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menumetrics.h"
#include "menubase/menuwindow.h"
#include "menubase/numbereditmenu.h"
#include "menubase/intmenuitem.h"
#include "menubase/textmenuitem.h"
#include "datamodel/numericattribute.h"
#include "menubase/onoffedit.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/shortmenuitemlist.h"
#include "menubase/showthismenuevent.h"
#include "menubase/spacer.h"
#include "menubase/stringlistmenu.h"
#include "menubase/subtitle.h"
#include "datamodel/boolattribute.h"
#include "datamodel/stringattribute.h"
#include "view/linuxfbdev.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

// Margin of every layout this page builds, used on all four sides.
const int contentBorder = 6;
// Width of the vertical line drawn between the columns in landscape.
const int separatorWidth = 2;

// The inline list of addShortField: the items of a text setting, one button
// each, in the page's main list.
class StringAttributeEdit : public ShortMenuItemList
{
public:
    // The attribute is held as a raw pointer, so it must outlive this widget.
    StringAttributeEdit(Group *parent, const QString &label, MenuScreen *screen, StringAttribute *attribute,
                        const QStringList &items)
        : ShortMenuItemList(parent, label), m_screen(screen), m_attribute(attribute), m_items(items)
    {
    }
    int getItemCount() override { return m_items.size(); }
    QString getItemText(int i) override { return i >= 0 && i < m_items.size() ? m_items.at(i) : QString(); }
    // indexOf returns -1 when the stored value is not among the items, so a value such as "x"
    // outside the list marks item 0 as current.
    int getCurrentIndex() override { return std::max(0, int(m_items.indexOf(m_attribute->getValue()))); }
    void select(int i) override
    {
        // An index outside the list leaves the attribute unchanged.
        if (i >= 0 && i < m_items.size())
            m_attribute->setValue(m_items.at(i));
    }
    // Clears the detail column, because an inline list has no detail editor. It then makes this
    // attribute the active one and posts a rebuild, which redraws the page with the new value.
    void afterSelect() override
    {
        m_screen->setDetailSubtitle(QString());
        if (m_screen->m_detailContent)
            m_screen->m_detailContent->removeAllChildren();
        // Writes a member of MenuScreen directly; the next build reads it to decide which editor
        // opens.
        m_screen->m_activeField = m_attribute;
        m_screen->showThis();
    }

    MenuScreen *m_screen;
    StringAttribute *m_attribute;
    QStringList m_items;
};

// The inline on/off switch of addShortField.
class BoolEditMenu : public OnOffEdit
{
public:
    BoolEditMenu(Widget *parent, const QString &label, MenuScreen *screen, BoolAttribute *attribute)
        : OnOffEdit(parent, label), m_screen(screen), m_attribute(attribute)
    {
    }
    // Reads the value member directly, while writes go through setValue.
    bool getValue() override { return m_attribute->value; }
    void setValue(bool value) override { m_attribute->setValue(value); }
    // Unlike the string list, this leaves the detail content in place and only clears its
    // subtitle.
    void afterSelect() override
    {
        m_screen->setDetailSubtitle(QString());
        m_screen->m_activeField = m_attribute;
        m_screen->showThis();
    }

    MenuScreen *m_screen;
    BoolAttribute *m_attribute;
};

} // namespace

// All widget pointers stay null until createMainAndDetailContent runs, and m_radioGroup stays
// empty until startLocalToolbarAdd.
MenuScreen::MenuScreen()
    : m_mainList(nullptr),
      m_mainSubtitle(nullptr),
      m_detailContent(nullptr),
      m_detailSubtitle(nullptr),
      m_activeField(nullptr),
      m_currentRow(nullptr)
{
}

MenuScreen::~MenuScreen() = default;

// By default the help name of a field is its attribute key.
QString MenuScreen::getFieldHelpName(Attribute *field)
{
    return field->key;
}

// By default the help folder is the page's own help name.
QString MenuScreen::getHelpFolder()
{
    return getHelpName();
}

void MenuScreen::createMainSubtitle(Group *column)
{
    m_mainSubtitle = new Subtitle(column, QString());
}

// The page-level checks and hooks below answer true by default; pages override them.
bool MenuScreen::isPageValid()
{
    return true;
}

bool MenuScreen::onBack()
{
    return true;
}

bool MenuScreen::onSave()
{
    return true;
}

bool MenuScreen::onCancel()
{
    return true;
}

QString MenuScreen::getCancelText()
{
    return QCoreApplication::translate("Menu", "Cancel");
}

QString MenuScreen::getSaveText()
{
    return QCoreApplication::translate("Menu", "Save");
}

QString MenuScreen::getBackText()
{
    return QCoreApplication::translate("Menu", "Back");
}

// Shows Back only when this page is valid and Save only when every page in the frame is valid.
void MenuScreen::updateMainButtons()
{
    if (!menuFrame || !menuFrame->m_saveButton || !menuFrame->m_backButton)
        return;
    menuFrame->m_backButton->setVisible(isPageValid());
    menuFrame->m_saveButton->setVisible(menuFrame->isAllPageValid());
    menuFrame->m_helpButton->setVisible(true);
    menuFrame->m_cancelButton->setVisible(true);
}

// Deletes the previous content and builds an empty two-column frame for the builders to fill. It
// must run before any add* call, because those calls use m_mainList, m_currentRow and
// m_detailContent.
void MenuScreen::createMainAndDetailContent(bool separatorLine)
{
    Group *content = menuFrame->m_menuWindow->m_content;
    // Drops the page's pointers before removeAllChildren deletes the widgets, so that no builder
    // writes into a deleted widget. This also clears m_currentRow, so newRow must run again before
    // any compact builder.
    forgetWidgets();
    content->removeAllChildren();
    // In portrait the columns go in a FirstNeedsLayout, in landscape side by side in a
    // HorizontalLayout.
    const bool portrait = isPortraitRotation(screenRotation);
    if (portrait)
        content->setLayout(new FirstNeedsLayout(contentBorder, contentBorder, contentBorder, contentBorder));
    else
        content->setLayout(new HorizontalLayout(contentBorder, contentBorder, contentBorder, contentBorder));

    auto *mainColumn = new Group(content);
    mainColumn->setLayout(new VerticalLayout(0, 0, 0, 0));
    // Virtual: a page may put its own header widget here instead of the plain subtitle.
    createMainSubtitle(mainColumn);
    m_mainList = new Group(mainColumn);
    m_mainList->setLayout(new VerticalLayout(contentBorder, contentBorder, contentBorder, contentBorder));

    // The separator appears only in landscape, and only when asked for.
    if (separatorLine && !portrait)
        new VerticalLine(separatorWidth, content);

    auto *detailColumn = new Group(content);
    detailColumn->setLayout(new VerticalLayout(0, 0, 0, 0));
    m_detailSubtitle = new Subtitle(detailColumn, QString());
    m_detailContent = new DetailContentWidget(detailColumn);
    m_detailContent->setLayout(new VerticalLayout(contentBorder, contentBorder, contentBorder, contentBorder));
}

void MenuScreen::setMainSubtitle(const QString &text)
{
    if (!m_mainSubtitle)
        return;
    m_mainSubtitle->setText(text);
    m_mainSubtitle->repaint();
}

void MenuScreen::setDetailSubtitle(const QString &text)
{
    if (!m_detailSubtitle)
        return;
    m_detailSubtitle->setText(text);
    m_detailSubtitle->repaint();
}

void MenuScreen::startLocalToolbarAdd()
{
    // Starts a fresh radio group, and every later finishField adds its button to it.
    m_radioGroup = RadioButtonList::create();
}

void MenuScreen::showThis()
{
    // When there is no event sink, nothing is posted and the page is not rebuilt.
    if (EventSink *sink = EventSink::instance())
        sink->postEvent(std::make_shared<ShowThisMenuEvent>(this));
}

void MenuScreen::forgetWidgets()
{
    m_mainList = nullptr;
    m_mainSubtitle = nullptr;
    m_detailContent = nullptr;
    m_detailSubtitle = nullptr;
    m_currentRow = nullptr;
}

QString MenuScreen::getKeysText()
{
    return QCoreApplication::translate("MenuScreen", "Keys");
}

// --- rows ----------------------------------------------------------------------

void MenuScreen::newRow()
{
    // Later compact builders add their fields to this row until newRow is called again.
    m_currentRow = new Group(m_mainList);
    m_currentRow->setLayout(new HorizontalLayout(0, 0, 0, 0));
}

void MenuScreen::addEmptyCompactFieldRow()
{
    new ExpandingSpacer(m_currentRow);
}

// Counts on from cells until it reaches a multiple of compactFieldsPerRow. If that were 3, cells =
// 4 would add two spacers and cells = 6 none. With cells = 0 no spacer is added.
void MenuScreen::padCompactFieldRow(int cells)
{
    for (; cells % compactFieldsPerRow != 0; ++cells)
        addEmptyCompactFieldRow();
}

// The trailing spacers take up the spare height, so the fields stay at the top of both columns.
void MenuScreen::finishContent()
{
    new ExpandingSpacer(m_mainList);
    new ExpandingSpacer(m_detailContent);
    menuFrame->m_menuWindow->doLayout();
    menuFrame->m_menuWindow->repaint();
}

MenuButton *MenuScreen::finishField(MenuButton *button)
{
    // Pressing the button of an open field again closes that field.
    button->m_reselectClosesField = true;
    // m_radioGroup must exist at this point, so startLocalToolbarAdd has to run first.
    m_radioGroup->addButton(button);
    return button;
}

// --- list fields -------------------------------------------------------------------

MenuButton *MenuScreen::addStringList(StringAttribute *attribute, const QStringList &items, bool compact,
                                      bool rebuildOnSelect, int columns, bool scaleNames)
{
    // A compact field goes into the current row with its label inside the button. A full field
    // gets its own line in the main list.
    auto *editor = new StringListMenu(compact ? m_currentRow : m_mainList, m_detailContent, attribute->getLabel());
    editor->m_items = items;
    editor->m_screen = this;
    editor->m_attribute = attribute;
    editor->m_rebuildOnSelect = rebuildOnSelect;
    editor->m_labelInButton = compact;
    editor->m_showScaleNames = scaleNames;
    editor->m_columns = columns;
    // The editor opens when its attribute is the active field. The second flag is true only for
    // full-width fields.
    return finishField(editor->init(attribute == m_activeField, !compact));
}

MenuButton *MenuScreen::addField(StringAttribute *attribute, const QStringList &items, bool rebuildOnSelect,
                                 int columns)
{
    return addStringList(attribute, items, false, rebuildOnSelect, columns, false);
}

MenuButton *MenuScreen::addCompactFieldRow(StringAttribute *attribute, const QStringList &items,
                                           bool rebuildOnSelect)
{
    // Compact lists always use 2 columns.
    return addStringList(attribute, items, true, rebuildOnSelect, 2, false);
}

MenuButton *MenuScreen::addScaleField(StringAttribute *attribute, const QStringList &scaleNames,
                                      bool rebuildOnSelect, int columns)
{
    return addStringList(attribute, scaleNames, false, rebuildOnSelect, columns, true);
}

MenuButton *MenuScreen::addCompactScaleFieldRow(StringAttribute *attribute, const QStringList &scaleNames,
                                                bool rebuildOnSelect)
{
    return addStringList(attribute, scaleNames, true, rebuildOnSelect, 2, true);
}

MenuButton *MenuScreen::addBool(BoolAttribute *attribute, const QString &onText, const QString &offText,
                                bool compact)
{
    // Every bool editor rebuilds the page on select, whether compact or not.
    auto *editor = new BoolOnOffMenu(compact ? m_currentRow : m_mainList, m_detailContent, attribute->getLabel());
    editor->m_onText = onText;
    editor->m_offText = offText;
    editor->m_screen = this;
    editor->m_attribute = attribute;
    editor->m_rebuildOnSelect = true;
    editor->m_labelInButton = compact;
    return finishField(editor->init(attribute == m_activeField, !compact));
}

MenuButton *MenuScreen::addField(BoolAttribute *attribute, const QString &onText, const QString &offText)
{
    return addBool(attribute, onText, offText, false);
}

MenuButton *MenuScreen::addCompactFieldRow(BoolAttribute *attribute, const QString &onText,
                                           const QString &offText)
{
    return addBool(attribute, onText, offText, true);
}

MenuButton *MenuScreen::addChannelCombinations(NumericAttribute<int> *attribute,
                                               std::unique_ptr<ChannelCombinationChoices> combinations)
{
    // Always placed in the current row, so newRow must have been called first.
    auto *editor = new IntListMenu(m_currentRow, m_detailContent, attribute->getLabel(), std::move(combinations));
    editor->m_screen = this;
    editor->m_attribute = attribute;
    return finishField(editor->init(attribute == m_activeField, false));
}

// --- colour fields -----------------------------------------------------------------

MenuButton *MenuScreen::addColorsButtonRow(const std::vector<InstrumentColorAttribute *> &attributes,
                                           const QString &label)
{
    // The colours menu opens when any one of its attributes is the active field.
    const bool open = std::find(attributes.begin(), attributes.end(), m_activeField) != attributes.end();
    auto *menu = new ColorsMenu(label, m_currentRow, m_detailContent, attributes, this);
    return finishField(menu->init(open));
}

MenuButton *MenuScreen::addIdentifierColorField(IdentifierColorAttribute *attribute)
{
    auto edit = std::make_shared<AttributeIdentifierColorEdit>(m_mainList, m_detailContent, this, attribute);
    return finishField(edit->init(attribute == m_activeField));
}

MenuButton *MenuScreen::addInstrumentColorField(InstrumentColorAttribute *attribute)
{
    auto edit = std::make_shared<AttributeInstrumentColorEdit>(m_mainList, m_detailContent, this, attribute);
    return finishField(edit->init(attribute == m_activeField));
}

MenuButton *MenuScreen::addInfoButton(const QString &label, const QString &text)
{
    // The info button is disabled and does not go through finishField, so it never joins the radio
    // group.
    auto *row = new LabeledButton(label, text, m_mainList);
    row->m_button->m_reselectClosesField = true;
    row->m_button->m_enabled = false;
    return row->m_button;
}

void MenuScreen::addShortField(StringAttribute *attribute, const QStringList &items)
{
    // Short fields neither return a button nor join the radio group; they draw their choices
    // inline.
    auto *editor = new StringAttributeEdit(m_mainList, attribute->getLabel(), this, attribute, items);
    editor->init();
}

void MenuScreen::addShortField(BoolAttribute *attribute, Widget *parent)
{
    // Unlike the string version, this one goes into the parent the caller supplies.
    auto *editor = new BoolEditMenu(parent, attribute->getLabel(), this, attribute);
    editor->init();
}

// --- text and number fields ----------------------------------------------------------

namespace {

// The keyboard layouts of the text fields: digits with the point for
// addresses, digits only for numbers.
const int ipKeyboard = 2;
const int digitKeyboard = 3;

// Copies the attribute's bounds, default, unit and label into slider parameters as floats.
template <class T>
NumberSliderInfo numberSliderInfo(NumericAttribute<T> *attribute, float step, bool showRangeLabels,
                                  bool offAllowed, int markerCount)
{
    NumberSliderInfo info;
    info.label = attribute->getLabel();
    info.minValue = float(attribute->minimum);
    info.maxValue = float(attribute->maximum);
    info.defaultValue = float(attribute->defaultValue);
    info.step = step;
    info.markerCount = markerCount;
    info.unit = attribute->unit;
    info.showRangeLabels = showRangeLabels;
    info.offAllowed = offAllowed;
    return info;
}

} // namespace

NumberSliderInfo MenuScreen::createNumberSliderInfo(NumericAttribute<int> *attribute, float step,
                                                    bool showRangeLabels, bool offAllowed)
{
    // One tick per integer of the range; a range wider than an int counts
    // saturated (the slider caps its ticks).
    const long long count = (long long)attribute->maximum - attribute->minimum + 1;
    // Clamps the 64-bit count into the int range. With minimum -2147483648 and maximum 2147483647
    // the count is 4294967296, which gives INT_MAX ticks.
    const int markerCount = int(std::max<long long>(std::min<long long>(count, std::numeric_limits<int>::max()),
                                                    std::numeric_limits<int>::min()));
    return numberSliderInfo(attribute, step, showRangeLabels, offAllowed, markerCount);
}

NumberSliderInfo MenuScreen::createNumberSliderInfo(NumericAttribute<float> *attribute, float step,
                                                    bool showRangeLabels, bool offAllowed)
{
    // Inclusive span plus one, as a float: a range of 0 to 1 passes 2.0f to saturatedInt.
    const int markerCount = saturatedInt(attribute->maximum - attribute->minimum + 1.0f);
    return numberSliderInfo(attribute, step, showRangeLabels, offAllowed, markerCount);
}

MenuButton *MenuScreen::addText(StringAttribute *attribute, int keyboardType, bool compact)
{
    auto *editor = new TextMenuItem(this, compact ? m_currentRow : m_mainList, attribute, compact, keyboardType);
    return finishField(editor->init());
}

MenuButton *MenuScreen::addField(StringAttribute *attribute, int keyboardType)
{
    return addText(attribute, keyboardType, false);
}

MenuButton *MenuScreen::addCompactFieldRow(StringAttribute *attribute, int keyboardType)
{
    return addText(attribute, keyboardType, true);
}

MenuButton *MenuScreen::addIpField(StringAttribute *attribute)
{
    return addText(attribute, ipKeyboard, false);
}

MenuButton *MenuScreen::addNumericField(NumericAttribute<int> *attribute)
{
    return addTypedNumber(attribute, false);
}

MenuButton *MenuScreen::addCompactNumericFieldRow(NumericAttribute<int> *attribute)
{
    return addTypedNumber(attribute, true);
}

MenuButton *MenuScreen::addTypedNumber(NumericAttribute<int> *attribute, bool compact)
{
    // Integer entry always uses the digits-only keyboard layout.
    auto *editor = new IntMenuItem(this, compact ? m_currentRow : m_mainList, attribute, compact, digitKeyboard);
    return finishField(editor->init());
}

template <class T>
MenuButton *MenuScreen::addNumber(NumericAttribute<T> *attribute, const NumberSliderInfo &info, bool compact,
                                  bool showValue, bool rebuildOnChange)
{
    // The editor opens when its attribute is the active field. The last flag is true only for
    // full-width fields.
    auto editor = std::make_shared<NumberEditMenu<T>>(compact ? m_currentRow : m_mainList, m_detailContent, info,
                                                      this, attribute, compact, showValue, rebuildOnChange);
    return finishField(editor->init(attribute == m_activeField, !compact));
}

MenuButton *MenuScreen::addField(NumericAttribute<int> *attribute)
{
    // Integer sliders move in steps of 1, show their range labels and never offer "off".
    return addNumber(attribute, createNumberSliderInfo(attribute, 1.0f, true, false), false, true, false);
}

MenuButton *MenuScreen::addCompactFieldRow(NumericAttribute<int> *attribute, bool rebuildOnChange)
{
    return addNumber(attribute, createNumberSliderInfo(attribute, 1.0f, true, false), true, true, rebuildOnChange);
}

MenuButton *MenuScreen::addField(NumericAttribute<float> *attribute, float step, bool showRangeLabels)
{
    // Whether "off" is offered comes from the attribute itself.
    return addNumber(attribute, createNumberSliderInfo(attribute, step, showRangeLabels, attribute->offAllowed),
                     false, true, false);
}

MenuButton *MenuScreen::addCompactFieldRow(NumericAttribute<float> *attribute, float step, bool showValue)
{
    // In the compact form the one flag showValue controls both the value display and the range
    // labels.
    return addNumber(attribute, createNumberSliderInfo(attribute, step, showValue, attribute->offAllowed), true,
                     showValue, false);
}
