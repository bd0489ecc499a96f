#include "menu/dialnormmenu.h"

#include "menubase/group.h"

#include "instrument/dialnorminstrument.h"
#include "instrument/ppmbarconfig.h"

#include <QCoreApplication>

// Edits a dialnorm instrument's timing, mode and channel selection. The selection is held in a
// PpmBarConfig of the page's own; its enabled flags mirror SelectedChannels. onSave turns the
// flags back into an index list and runs on Back, on Save and on every validity check, and the
// page never reports itself invalid.
DialnormMenu::DialnormMenu(DialnormInstrument *dialnorm)
    : InstrumentMenu(dialnorm), m_dialnorm(dialnorm), m_channelConfig(new PpmBarConfig(dialnorm->getAudioGroup()))
{
    m_channelConfig->configByGroup(dialnorm->getAudioGroup());
    m_channelConfigAttribute.init(nullptr, QString(), QString());
    m_channelConfigAttribute.setObject(m_channelConfig);
    // Every bar is cleared first, so only the listed indices end up set.
    const int bars = m_channelConfig->getBarCount();
    for (int i = 0; i < bars; ++i)
        m_channelConfig->getBarEnabled(i)->value = false;
    // Indices beyond the group's channels are dropped at the first
    // write-back.
    for (int index : m_dialnorm->SelectedChannels) {
        if (index >= 0 && index < bars)
            m_channelConfig->getBarEnabled(index)->value = true;
    }
}

DialnormMenu::~DialnormMenu() = default;

QString DialnormMenu::getTitle()
{
    return m_dialnorm->getLabel();
}

QString DialnormMenu::getHelpName()
{
    return QStringLiteral("DialnormMenu");
}

bool DialnormMenu::isPageValid()
{
    onSave();
    return true;
}

bool DialnormMenu::onBack()
{
    return onSave();
}

bool DialnormMenu::onSave()
{
    // The written list is ascending and free of duplicates, whatever the stored order. For
    // example, {3, 1, 1} with four bars becomes {1, 3}.
    std::vector<int> selected;
    for (int i = 0; i < m_channelConfig->getBarCount(); ++i) {
        if (m_channelConfig->getBarEnabled(i)->value)
            selected.push_back(i);
    }
    m_dialnorm->SelectedChannels = selected;
    return true;
}

void DialnormMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addField(&m_dialnorm->Hour);
    addField(&m_dialnorm->Minute);
    addField(&m_dialnorm->Second);
    addField(&m_dialnorm->Mode, false);
    addActiveField(&m_channelConfigAttribute, QCoreApplication::translate("DialnormMenu", "Selected channels"),
                   static_cast<BarConfig *>(nullptr));
    addButtonsRow(true);
    finishContent();
}
