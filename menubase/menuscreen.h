#ifndef MENUBASE_MENUSCREEN_H
#define MENUBASE_MENUSCREEN_H

#include <QString>
#include <QStringList>

#include "menubase/channelcombinationchoices.h"

#include <memory>
#include <vector>

class Attribute;
class BoolAttribute;
class ChannelCombinationChoices;
class DetailContentWidget;
class Group;
class IdentifierColorAttribute;
class InstrumentColorAttribute;
class MenuButton;
struct NumberSliderInfo;
class RadioButtonList;
class StringAttribute;
class Subtitle;
class Widget;
template <class T>
class DataAttribute;
template <class T>
class EnumAttribute;
template <class T>
class NumericAttribute;

// Base of every menu page. A page builds its whole content afresh into the
// menu frame's window whenever it is shown: a main column of fields, a
// detail area where the open field's editor sits, and buttons of its own in
// the local toolbar. Between two builds it keeps only its own state, above
// all the active field: the attribute whose editor is open, which the next
// build opens again. The widgets belong to the frame; the page keeps plain
// pointers into them, which the frame clears when it deletes the widgets.
class MenuScreen
{
public:
    MenuScreen();
    virtual ~MenuScreen();
    MenuScreen(const MenuScreen &) = delete;
    MenuScreen &operator=(const MenuScreen &) = delete;

    virtual QString getFieldHelpName(Attribute *field);
    virtual void show() = 0;
    virtual QString getTitle() = 0;
    virtual QString getHelpName() = 0;
    virtual QString getHelpFolder();
    virtual void createMainSubtitle(Group *column);
    virtual bool isPageValid();
    virtual bool onBack();
    virtual bool onSave();
    virtual bool onCancel();
    virtual QString getCancelText();
    virtual QString getSaveText();
    virtual QString getBackText();
    virtual void updateMainButtons();

    void createMainAndDetailContent(bool separatorLine);
    void setMainSubtitle(const QString &text);
    void setDetailSubtitle(const QString &text);
    void startLocalToolbarAdd();
    // Posts a rebuild of this page; returns at once.
    void showThis();
    // The frame deleted the widgets of its window: every pointer into them
    // is dropped.
    void forgetWidgets();
    static QString getKeysText();
    static NumberSliderInfo createNumberSliderInfo(NumericAttribute<int> *attribute, float step,
                                                   bool showRangeLabels, bool offAllowed);
    static NumberSliderInfo createNumberSliderInfo(NumericAttribute<float> *attribute, float step,
                                                   bool showRangeLabels, bool offAllowed);

    // Field builders: each binds one live setting to one field and returns
    // its button.
    void newRow();
    void addEmptyCompactFieldRow();
    // Empty cells after the given count of compact fields until their row is
    // full.
    void padCompactFieldRow(int cells);
    void finishContent();
    MenuButton *addField(StringAttribute *attribute, int keyboardType);
    MenuButton *addCompactFieldRow(StringAttribute *attribute, int keyboardType);
    MenuButton *addIpField(StringAttribute *attribute);
    MenuButton *addNumericField(NumericAttribute<int> *attribute);
    MenuButton *addCompactNumericFieldRow(NumericAttribute<int> *attribute);
    MenuButton *addField(NumericAttribute<int> *attribute);
    MenuButton *addCompactFieldRow(NumericAttribute<int> *attribute, bool rebuildOnChange);
    MenuButton *addField(NumericAttribute<float> *attribute, float step, bool showRangeLabels);
    MenuButton *addCompactFieldRow(NumericAttribute<float> *attribute, float step, bool showValue);
    MenuButton *addField(BoolAttribute *attribute, const QString &onText, const QString &offText);
    MenuButton *addCompactFieldRow(BoolAttribute *attribute, const QString &onText, const QString &offText);
    MenuButton *addField(StringAttribute *attribute, const QStringList &items, bool rebuildOnSelect, int columns);
    MenuButton *addCompactFieldRow(StringAttribute *attribute, const QStringList &items, bool rebuildOnSelect);
    MenuButton *addScaleField(StringAttribute *attribute, const QStringList &scaleNames, bool rebuildOnSelect,
                              int columns);
    MenuButton *addCompactScaleFieldRow(StringAttribute *attribute, const QStringList &scaleNames,
                                        bool rebuildOnSelect);
    // The index of one of an audio group's channel combinations (a
    // ChannelCombination list of an AudioGroup), labelled for that group.
    template <class AudioGroupT, class CombinationT>
    MenuButton *addCompactFieldRow(AudioGroupT *audioGroup, NumericAttribute<int> *attribute,
                                   const std::vector<CombinationT> &combinations);
    MenuButton *addColorsButtonRow(const std::vector<InstrumentColorAttribute *> &attributes, const QString &label);
    MenuButton *addIdentifierColorField(IdentifierColorAttribute *attribute);
    MenuButton *addInstrumentColorField(InstrumentColorAttribute *attribute);
    MenuButton *addInfoButton(const QString &label, const QString &text);
    void addShortField(StringAttribute *attribute, const QStringList &items);
    void addShortField(BoolAttribute *attribute, Widget *parent);

    template <class T>
    class EnumItemListMenu;
    template <class T>
    MenuButton *addField(EnumAttribute<T> *attribute, bool rebuildOnSelect);
    template <class T>
    MenuButton *addField(EnumAttribute<T> *attribute, const std::vector<T> &values, bool rebuildOnSelect);
    template <class T>
    MenuButton *addCompactFieldRow(EnumAttribute<T> *attribute, bool rebuildOnSelect = false);
    template <class T>
    MenuButton *addCompactFieldRow(EnumAttribute<T> *attribute, const std::vector<T> &values,
                                   bool rebuildOnSelect = false);

    // Bar-configuration fields of a setting that holds a bar block (T is a
    // BarBlock); the availability block, when given, limits the bars offered.
    template <class T>
    MenuButton *addActiveField(DataAttribute<T> *attribute, const QString &label, T *availability);
    template <class T>
    MenuButton *addCompactActiveFieldRow(DataAttribute<T> *attribute, const QString &label, T *availability);
    template <class T>
    MenuButton *addCompactColorFieldRow(DataAttribute<T> *attribute);
    template <class T>
    MenuButton *addColorField(DataAttribute<T> *attribute);

    Group *m_mainList;
    Subtitle *m_mainSubtitle;
    DetailContentWidget *m_detailContent;
    Subtitle *m_detailSubtitle;
    std::shared_ptr<RadioButtonList> m_radioGroup;
    Attribute *m_activeField;
    Group *m_currentRow;

private:
    // The common end of a builder: the button closes its open field when
    // pressed again and joins the page's radio group.
    MenuButton *finishField(MenuButton *button);
    MenuButton *addStringList(StringAttribute *attribute, const QStringList &items, bool compact,
                              bool rebuildOnSelect, int columns, bool scaleNames);
    MenuButton *addText(StringAttribute *attribute, int keyboardType, bool compact);
    MenuButton *addTypedNumber(NumericAttribute<int> *attribute, bool compact);
    template <class T>
    MenuButton *addNumber(NumericAttribute<T> *attribute, const NumberSliderInfo &info, bool compact,
                          bool showValue, bool rebuildOnChange);
    MenuButton *addBool(BoolAttribute *attribute, const QString &onText, const QString &offText, bool compact);
    MenuButton *addChannelCombinations(NumericAttribute<int> *attribute,
                                       std::unique_ptr<ChannelCombinationChoices> combinations);
    template <class T>
    MenuButton *addEnum(EnumAttribute<T> *attribute, const std::vector<T> &values, bool compact,
                        bool rebuildOnSelect);
};

template <class AudioGroupT, class CombinationT>
MenuButton *MenuScreen::addCompactFieldRow(AudioGroupT *audioGroup, NumericAttribute<int> *attribute,
                                           const std::vector<CombinationT> &combinations)
{
    return addChannelCombinations(
        attribute, std::make_unique<ChannelCombinationsFor<AudioGroupT, CombinationT>>(audioGroup, combinations));
}

#include "menubase/enumitemlistmenu.h"
#include "menubase/menuscreenbarconfigactivefield.h"

#endif
