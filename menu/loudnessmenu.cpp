/*
 * Builds an audio group's loudness page: a pick list of the standards at the top and, once the
 * group has a type, the fields that type adds through addMenuFields, which call back into the add
 * methods here. A choice in the list installs a new type made by createLoudnessType. Configure
 * rows and the local toolbar button push sub-pages for time and gate, channel weights, labels and
 * defaults, clearing the active field first. Add methods that need a particular type subclass skip
 * quietly when the cast fails.
 */
#include "menu/loudnessmenu.h"

#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "config/meterscalemanager.h"
#include "menu/loudnesschannelweightingsmenu.h"
#include "menu/loudnessdefaultmenu.h"
#include "menu/loudnesslabelmenu.h"
#include "menu/loudnesstimemenu.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuitemlist.h"
#include "menubase/menumetrics.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

#include <memory>

namespace {

const int scaleColumns = 2;

// The loudness standards as the list offers them.
const char *const registeredTypes[] = {"SPL", "ITU_BS_1771", "EBU", "ATSC", "ARIB", "Custom"};
// The count is derived from the array, so a name added to registeredTypes extends the pick list
// with no other change.
const int registeredTypeCount = int(sizeof(registeredTypes) / sizeof(registeredTypes[0]));

// The pick list of the standards. A choice, also of the standard already
// set, replaces the type by a fresh one of that standard.
class LoudnessTypeMenuList : public MenuItemList
{
public:
    LoudnessTypeMenuList(Group *parent, Widget *detail, LoudnessMenu *screen, AudioGroup *group)
        : MenuItemList(parent, detail, LoudnessMenu::tr("Loudness Type")), m_screen(screen), m_audioGroup(group)
    {
    }
    int getItemCount() override { return registeredTypeCount; }
    QString getItemText(int i) override
    {
        if (i < 0 || i >= registeredTypeCount)
            return QString();
        // Each label is read from a throwaway type built for that name with no group and freed on
        // return; the call dereferences the result, so createLoudnessType must give a type for
        // every listed name.
        const std::unique_ptr<LoudnessType> sample(createLoudnessType(QLatin1String(registeredTypes[i]), nullptr));
        return sample->getLabel();
    }
    int getCurrentIndex() override
    {
        // Returns -1 when the group has no type or its name isn't listed, so no entry is marked.
        const LoudnessType *type = m_audioGroup->getLoudnessType();
        if (!type)
            return -1;
        for (int i = 0; i < registeredTypeCount; ++i) {
            if (type->name.getValue() == QLatin1String(registeredTypes[i]))
                return i;
        }
        return -1;
    }
    void setActiveField() override { m_screen->m_activeField = &m_audioGroup->LoudnessType; }
    void updateSubtitle() override { m_screen->setDetailSubtitle(LoudnessMenu::tr("Selection: Loudness Type")); }
    void select(int i) override
    {
        if (i < 0 || i >= registeredTypeCount)
            return;
        // The first choice for a group without a type goes back a page; later choices rebuild this
        // page so the new type's fields appear.
        const bool hadType = m_audioGroup->getLoudnessType() != nullptr;
        m_audioGroup->setLoudnessType(createLoudnessType(QLatin1String(registeredTypes[i]), m_audioGroup));
        if (hadType)
            menuFrame->showMenuScreen(m_screen);
        else
            menuFrame->onBackButton();
    }

    LoudnessMenu *m_screen;
    AudioGroup *m_audioGroup;
};

} // namespace

LoudnessMenu::LoudnessMenu(AudioGroup *group) : LoudnessBaseMenu(group) {}

QString LoudnessMenu::getTitle()
{
    return tr("Select Loudness");
}

QString LoudnessMenu::getHelpName()
{
    return QStringLiteral("LoudnessMenu");
}

bool LoudnessMenu::isPageValid()
{
    return getLoudnessType() != nullptr;
}

void LoudnessMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    m_detailContent->removeAllChildren();
    m_detailContent->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    // The list is added before the type's fields, keeping it at the top of the column.
    addLoudnessTypeField();
    if (LoudnessType *type = getLoudnessType()) {
        new Subtitle(m_mainList, tr("Loudness Parameters"));
        type->addMenuFields(this);
    }
    new ExpandingSpacer(m_mainList);
    m_mainList->doLayout();
    m_mainList->repaint();
}

void LoudnessMenu::addLoudnessTypeField()
{
    auto *list = new LoudnessTypeMenuList(m_mainList, m_detailContent, this, m_audioGroup);
    const bool hasType = getLoudnessType() != nullptr;
    // Passes true when the list was the active field before the rebuild or when the group has no
    // type yet.
    MenuButton *button = list->init(m_activeField == &m_audioGroup->LoudnessType || !hasType, true);
    button->m_reselectClosesField = true;
    m_radioGroup->addButton(button);
    // Once the group has instruments, the standard can't change; the button stays visible but
    // disabled.
    if (!m_audioGroup->getInstruments().empty())
        button->m_enabled = false;
    // A group without a type makes the list the active field right away.
    if (!hasType)
        list->setActiveField();
}

void LoudnessMenu::addLoudnessScaleField()
{
    LoudnessType *type = getLoudnessType();
    // The type is dereferenced without a check, so this is meant for calls made while the type
    // adds its own fields; the scale names offered depend on the type's name.
    addScaleField(&type->ScaleName, meterScaleManagerInstance.getScaleNamesForLoudness(type->name.getValue()), true,
                  scaleColumns);
}

void LoudnessMenu::addFilterField(const std::vector<::WeightingFilter> &values)
{
    addField<::WeightingFilter>(&getLoudnessType()->WeightingFilter, values, false);
}

void LoudnessMenu::addTargetField()
{
    // Only programme-loudness types have a target level; any other type gets no row.
    if (auto *type = dynamic_cast<LoudnessLoudnessType *>(getLoudnessType()))
        addField(&type->TargetLevel);
}

void LoudnessMenu::addReferenceField()
{
    // Only SPL types have a reference level or an SPL integration; other types get no row.
    if (auto *type = dynamic_cast<SplLoudnessType *>(getLoudnessType()))
        addField(&type->ReferenceLevel);
}

void LoudnessMenu::addSplIntegrationField()
{
    if (auto *type = dynamic_cast<SplLoudnessType *>(getLoudnessType()))
        addField<::SplIntegration>(&type->SplIntegration, false);
}

void LoudnessMenu::addConfigureField(const QString &label, const QString &text, void (LoudnessMenu::*handler)())
{
    auto *row = new LabeledButton(label, text, m_mainList);
    // The row's button joins the page's radio group like the other fields.
    row->addEvent(LoudnessMenuEvent::createEvent(this, handler));
    m_radioGroup->addButton(row->m_button);
}

void LoudnessMenu::addTimeConfigureField()
{
    addConfigureField(tr("Time & Gate"), getTimeButtonText(), &LoudnessMenu::onTime);
}

void LoudnessMenu::addChannelWeightingsConfigureField()
{
    ::ChannelMode *mode = m_audioGroup->getChannelMode();
    // The row is offered only when the group has a channel mode that allows weighting.
    if (mode && mode->isChannelWeightingPossible())
        addConfigureField(tr("Channel Weighting"), getChannelWeightingsButtonText(),
                          &LoudnessMenu::onChannelWeightings);
}

void LoudnessMenu::addLabelConfigureField()
{
    addConfigureField(tr("Label"), tr("Configure"), &LoudnessMenu::onLabel);
}

// The Custom standard's nine rows need more than its column holds (195 of
// 155 pixels at 480 x 272, 178 of 149 at 272 x 480), and a last row below
// the column is cut by the frame's toolbars. The defaults are offered in the
// local toolbar instead, which this page leaves empty otherwise, so that
// every row keeps its place.
void LoudnessMenu::addSetToDefaultField()
{
    MenuButton *button = menuFrame->createLocalToolbarButton();
    button->setText(tr("Set to default"));
    m_radioGroup->addButton(button);
    button->m_pressedEvents.addEvent(LoudnessMenuEvent::createEvent(this, &LoudnessMenu::onSetToDefault));
}

QString LoudnessMenu::getTimeButtonText() const
{
    const LoudnessType *type = getLoudnessType();
    const auto *loudness = dynamic_cast<const LoudnessLoudnessType *>(type);
    // Shows Configure when the type is customizable, has an editable short time, or is a
    // programme-loudness type with a nonzero gate edit mode; otherwise, and with no type at all,
    // it shows Display.
    const bool configurable = type
        && (type->isCustomizable() || type->isShortTimeEditable() || (loudness && loudness->getGateEditMode() != 0));
    return configurable ? tr("Configure") : tr("Display");
}

QString LoudnessMenu::getChannelWeightingsButtonText() const
{
    const LoudnessType *type = getLoudnessType();
    return type && type->isCustomizable() ? tr("Configure") : tr("Display");
}

void LoudnessMenu::pushPage(MenuScreen *page)
{
    // Cleared before the push, so no field of this page is still active when the new page takes
    // over.
    m_activeField = nullptr;
    menuFrame->showMenuScreenAndAddToHistory(page);
}

void LoudnessMenu::onTime()
{
    pushPage(new LoudnessTimeMenu(m_audioGroup));
}

void LoudnessMenu::onChannelWeightings()
{
    pushPage(new LoudnessChannelWeightingsMenu(m_audioGroup));
}

void LoudnessMenu::onLabel()
{
    pushPage(new LoudnessLabelMenu(m_audioGroup));
}

void LoudnessMenu::onSetToDefault()
{
    pushPage(new LoudnessDefaultMenu(m_audioGroup));
}
