/*
 * Builds the correlator's page with at most two fields, chosen from its audio group: the bar
 * orientation only when the instrument is stereo, and the mode only when the group's channel mode
 * has an LFE channel.
 */
#include "menu/multicorrelatormenu.h"

#include "menubase/group.h"

#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrument/multicorrelatorinstrument.h"

#include <QCoreApplication>

MulticorrelatorMenu::MulticorrelatorMenu(MulticorrelatorInstrument *instrument) : InstrumentMenu(instrument), m_correlator(instrument) {}

QString MulticorrelatorMenu::getTitle()
{
    return m_correlator->getLabel();
}

QString MulticorrelatorMenu::getHelpName()
{
    AudioGroup *group = m_correlator->getAudioGroup();
    // A missing group counts as not stereo, so it gets the multicorrelator help name.
    return group && group->isStereo() ? QStringLiteral("CorrelatorMenu") : QStringLiteral("MulticorrelatorMenu");
}

void MulticorrelatorMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    if (m_correlator->isStereo())
        addField(&m_correlator->BarOrientation, false);
    AudioGroup *group = m_correlator->getAudioGroup();
    // Without a group or a channel mode, no LFE field is offered.
    ChannelMode *mode = group ? group->getChannelMode() : nullptr;
    if (mode && mode->hasLfe())
        addField(&m_correlator->Mode, false);
    addButtonsRow(true);
    finishContent();
}
