/*
 * Runs the vectorscope of a stereo or surround group: display settings, the choice between one
 * channel pair and four-channel mode, and the control-bar keys that change them. The constructor
 * asks the group's channel mode for its selectable channel pairs and caps InputIndex to them.
 * During setupDsp the processor controller binds a processor through setVscDsp and setTraceIndex,
 * and startDspConfig drops that binding. Key handlers change a setting, push it to the bound
 * processor through writeConfig and redraw the control bar, which has two pages: the main keys,
 * and a pair-selection page opened by the input-select key.
 */
#include "instrument/vectorscopeinstrument.h"

#include "config/channelmode/channelmode.h"
#include "datamodel/enumitems.h"
#include "dsp/dspcontroller.h"
#include "dsp/vscdsp.h"
#include "instrument/groupbase.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/instrumentscreenservices.h"

#include <QCoreApplication>

VectorscopeInstrument::VectorscopeInstrument(AudioGroup *group)
    : Instrument(instrumentGroupOf(group)),
      m_audioGroup(group),
      m_groupChannels(group)
{
    WaveformColorIndex.init(this, "WaveformColorIndex", QT_TRANSLATE_NOOP("Settings", "Signal"), 31);
    GridColorIndex.init(this, "GridColorIndex", QT_TRANSLATE_NOOP("Settings", "Grid"), 30);
    GridLine.init(this, "GridLine", QT_TRANSLATE_NOOP("Settings", "Grid Line"), enumItems<VectorscopeGridLine>(),
                  VectorscopeGridLineFine);
    GridType.init(this, "GridType", QT_TRANSLATE_NOOP("Settings", "Grid"), enumItems<VectorscopeGridType>(),
                  VectorscopeGridTypeLR);
    Agc.init(this, "Agc", QT_TRANSLATE_NOOP("Settings", "AGC"), enumItems<VectorscopeAgc>(), VectorscopeAgcFast);
    ChannelMode.init(this, "ChannelMode", QT_TRANSLATE_NOOP("Settings", "Channel Mode"),
                     enumItems<VectorscopeChannelMode>(),
                     VectorscopeChannelMode2);
    // InputIndex starts at 0; its maximum is set below once the pairs are known.
    InputIndex.init(this, "InputIndex", QT_TRANSLATE_NOOP("Settings", "Input"), 0, 0, 0, 0, QString());

    m_inputSelectAction = std::make_shared<Action>(this, "InputSelect", QT_TRANSLATE_NOOP("Settings", "Input\nSelect"));
    m_modeAction = std::make_shared<Action>(this, "Mode", QT_TRANSLATE_NOOP("Settings", "Mode"));
    m_gridAction = std::make_shared<Action>(this, "Grid", QT_TRANSLATE_NOOP("Settings", "Grid Type"));
    m_closeAction = std::make_shared<Action>(this, "Close", QT_TRANSLATE_NOOP("Settings", "Close"));
    m_inputSelectAction->m_userAssignable = false;

    // Without a channel mode there are no pairs and both control-bar lists stay empty; a mode
    // offering three pairs gives InputIndex a maximum of 2.
    if (const ::ChannelMode *mode = channelModeOfGroup())
        m_channelCombinations = mode->getVectorscopeChannelCombinations(&m_groupChannels);
    // A stored pair index outside this mode's pairs would otherwise be held
    // to 0 when a preset is read.
    if (!m_channelCombinations.empty())
        InputIndex.maximum = int(m_channelCombinations.size()) - 1;
}

VectorscopeInstrument::~VectorscopeInstrument()
{
    // The view reads the settings while it goes.
    removeViews();
}

// Stereo groups and surround channel modes pass; a missing query service or group gives false, and
// the loudness type is ignored.
bool VectorscopeInstrument::isAllowed(const AudioGroup *group, const LoudnessType *)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    if (!queries || !group)
        return false;
    const ::ChannelMode *mode = queries->getChannelMode(group);
    return queries->isStereo(group) || (mode && mode->isSurround());
}

QString VectorscopeInstrument::getLabel() const
{
    return QCoreApplication::translate("VectorscopeInstrument", "Vectorscope");
}

int VectorscopeInstrument::getMinPixelWidth()
{
    return 150;
}

int VectorscopeInstrument::getMinPixelHeight()
{
    return 150;
}

Widget *VectorscopeInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

// After the base, the binding is cleared: no processor, and the trace slot back to 2 until
// setTraceIndex sets it again.
void VectorscopeInstrument::startDspConfig()
{
    Instrument::startDspConfig();
    m_vscDsp = nullptr;
    m_dualDspSlot = 2;
}

// After binding, the input-select key is active only in four-channel mode; onMode keeps it in step
// afterwards.
void VectorscopeInstrument::setupDsp()
{
    dspControllerInstance().setupVsc(this);
    m_inputSelectAction->m_active = ChannelMode.getValue() == VectorscopeChannelMode4;
}

MenuScreen *VectorscopeInstrument::createMenu()
{
    return makeMenu();
}

QString VectorscopeInstrument::getClassName() const
{
    return QStringLiteral("VectorscopeInstrument");
}

const ::ChannelMode *VectorscopeInstrument::channelModeOfGroup() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && m_audioGroup ? queries->getChannelMode(m_audioGroup) : nullptr;
}

bool VectorscopeInstrument::isStereoGroup() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && m_audioGroup && queries->isStereo(m_audioGroup);
}

bool VectorscopeInstrument::isFourChannelPossible() const
{
    const ::ChannelMode *mode = channelModeOfGroup();
    return mode && mode->isFourChannelVectorscopePossible();
}

// The braced entry follows the setting: GridType M/S gives "Grid\nL/R {M/S}", two-channel mode
// gives "Mode\n{2 Ch} 4 Ch".
void VectorscopeInstrument::labelKeys()
{
    const bool four = ChannelMode.getValue() == VectorscopeChannelMode4;
    m_modeAction->m_label.setValue(four ? QT_TRANSLATE_NOOP("Settings", "Mode\n2 Ch {4 Ch}")
                                        : QT_TRANSLATE_NOOP("Settings", "Mode\n{2 Ch} 4 Ch"));
    const bool ms = GridType.getValue() == VectorscopeGridTypeMS;
    m_gridAction->m_label.setValue(ms ? QT_TRANSLATE_NOOP("Settings", "Grid\nL/R {M/S}")
                                      : QT_TRANSLATE_NOOP("Settings", "Grid\n{L/R} M/S"));
}

std::vector<ActionPtr> VectorscopeInstrument::getCurrentControlbarActions()
{
    std::vector<ActionPtr> actions;
    if (!channelModeOfGroup())
        return actions;
    // Page 1 builds a fresh toggle key per two-channel pair, labelled from the user channel labels
    // such as "L/R", on for the pair at InputIndex and wired to onInputChannelCombination with its
    // index, then Close. Pairs of another size are skipped but keep their index, so a key always
    // selects the combination it was made from.
    if (m_controlbarPage == 1) {
        for (size_t i = 0; i < m_channelCombinations.size(); ++i) {
            const std::vector<int> &channels = m_channelCombinations[i].getChannelIndices();
            if (channels.size() != 2)
                continue;
            const QString text = getUserChannelLabel(channels[0]) + QLatin1Char('/')
                + getUserChannelLabel(channels[1]);
            auto action = std::make_shared<Action>(nullptr, text, text);
            action->m_toggles = true;
            action->m_toggleState = InputIndex.value == int(i);
            action->addPressedEvent(VectorscopeInstrumentIntEvent::createIntEvent(
                this, &VectorscopeInstrument::onInputChannelCombination, int(i)));
            actions.push_back(action);
        }
        actions.push_back(m_closeAction);
        return actions;
    }
    // Page 0: input select only with two or more pairs, mode only when the channel mode allows
    // four channels, grid only on a stereo group.
    labelKeys();
    if (m_channelCombinations.size() >= 2)
        actions.push_back(m_inputSelectAction);
    if (isFourChannelPossible())
        actions.push_back(m_modeAction);
    if (isStereoGroup())
        actions.push_back(m_gridAction);
    return actions;
}

// Unlike the current list, input select is included on every non-stereo group whatever the pair
// count, and neither Close nor the pair keys appear.
std::vector<ActionPtr> VectorscopeInstrument::getAllActions()
{
    std::vector<ActionPtr> actions;
    if (!channelModeOfGroup())
        return actions;
    labelKeys();
    const bool stereo = isStereoGroup();
    if (!stereo)
        actions.push_back(m_inputSelectAction);
    if (isFourChannelPossible())
        actions.push_back(m_modeAction);
    if (stereo)
        actions.push_back(m_gridAction);
    return actions;
}

// Must follow the constructor, which creates these four actions; the pair keys of page 1 get their
// events when they are made.
void VectorscopeInstrument::initActionCallbacks()
{
    m_inputSelectAction->addPressedEvent(
        VectorscopeInstrumentEvent::createEvent(this, &VectorscopeInstrument::onInputSelect));
    m_modeAction->addPressedEvent(
        VectorscopeInstrumentEvent::createEvent(this, &VectorscopeInstrument::onMode));
    m_gridAction->addPressedEvent(
        VectorscopeInstrumentEvent::createEvent(this, &VectorscopeInstrument::onGridType));
    m_closeAction->addPressedEvent(
        VectorscopeInstrumentEvent::createEvent(this, &VectorscopeInstrument::onClose));
}

void VectorscopeInstrument::updateControlbar()
{
    if (InstrumentScreenServices *screen = InstrumentScreenServices::instance())
        screen->updateControlbar();
}

// A key pressed while no processor serves the instrument (none was free at
// the set-up) changes the settings only.
void VectorscopeInstrument::writeConfig()
{
    if (m_vscDsp)
        m_vscDsp->writeConfig();
}

// Only in two-channel mode does the key open page 1; the screen's action index is reset before the
// redraw.
void VectorscopeInstrument::onInputSelect()
{
    if (ChannelMode.getValue() != VectorscopeChannelMode2)
        return;
    m_controlbarPage = 1;
    InstrumentScreenServices *screen = InstrumentScreenServices::instance();
    if (screen)
        screen->resetActionIndex();
    updateControlbar();
}

void VectorscopeInstrument::onMode()
{
    // four is true when the current mode is two-channel, so each press switches to the other mode
    // and the input-select key's activity follows it.
    const bool four = ChannelMode.getValue() != VectorscopeChannelMode4;
    ChannelMode.setValue(four ? VectorscopeChannelMode4 : VectorscopeChannelMode2);
    m_inputSelectAction->m_active = four;
    writeConfig();
    updateControlbar();
    if (InstrumentScreenServices *screen = InstrumentScreenServices::instance())
        screen->repaintAll();
}

void VectorscopeInstrument::onGridType()
{
    const bool ms = GridType.getValue() != VectorscopeGridTypeMS;
    GridType.setValue(ms ? VectorscopeGridTypeMS : VectorscopeGridTypeLR);
    updateControlbar();
    if (InstrumentScreenServices *screen = InstrumentScreenServices::instance())
        screen->repaintAll();
}

void VectorscopeInstrument::onClose()
{
    m_controlbarPage = 0;
    if (InstrumentScreenServices *screen = InstrumentScreenServices::instance())
        screen->resetActionIndex();
    updateControlbar();
}

// The page stays open; because page 1 rebuilds its keys from InputIndex, the redraw moves the
// toggle to the chosen pair.
void VectorscopeInstrument::onInputChannelCombination(int index)
{
    InputIndex.value = index;
    writeConfig();
    updateControlbar();
}

int VectorscopeInstrument::logicalChannel(const char *label) const
{
    const ::ChannelMode *mode = channelModeOfGroup();
    return mode ? mode->getLogicalChannelIndex(QLatin1String(label)) : -1;
}

// Uses the selected pair when InputIndex is in range and the pair has two channels, otherwise the
// channel mode's logical channel named by fallback, -1 without a mode. With InputIndex 1 and pair
// {2, 3}, L is 2 and R is 3.
int VectorscopeInstrument::pairChannel(int position, const char *fallback) const
{
    const int index = InputIndex.value;
    if (index >= 0 && index < int(m_channelCombinations.size())) {
        const std::vector<int> &channels = m_channelCombinations[size_t(index)].getChannelIndices();
        if (channels.size() == 2)
            return channels[size_t(position)];
    }
    return logicalChannel(fallback);
}

int VectorscopeInstrument::getLChannelIndex() const
{
    return pairChannel(0, "L");
}

int VectorscopeInstrument::getRChannelIndex() const
{
    return pairChannel(1, "R");
}

int VectorscopeInstrument::getLSChannelIndex() const
{
    return logicalChannel("LS");
}

int VectorscopeInstrument::getRSChannelIndex() const
{
    return logicalChannel("RS");
}

QString VectorscopeInstrument::getLChannelLabel() const
{
    return getUserChannelLabel(getLChannelIndex());
}

QString VectorscopeInstrument::getRChannelLabel() const
{
    return getUserChannelLabel(getRChannelIndex());
}

QString VectorscopeInstrument::getLSChannelLabel() const
{
    return getUserChannelLabel(getLSChannelIndex());
}

QString VectorscopeInstrument::getRSChannelLabel() const
{
    return getUserChannelLabel(getRSChannelIndex());
}

// An InputIndex outside the list falls back to a combination constructed from the group's channel
// mode alone.
ChannelCombination VectorscopeInstrument::getChannelCombination() const
{
    const int index = InputIndex.value;
    if (index >= 0 && index < int(m_channelCombinations.size()))
        return m_channelCombinations[size_t(index)];
    return ChannelCombination(channelModeOfGroup(), QString());
}

DspAudioGroup *VectorscopeInstrument::dspAudioGroup() const
{
    return getDspAudioGroup();
}

// The enum as an int for the processor side: two-channel is 0, four-channel 1.
int VectorscopeInstrument::channelMode() const
{
    return int(ChannelMode.getValue());
}

int VectorscopeInstrument::agc() const
{
    return int(Agc.getValue());
}

std::vector<int> VectorscopeInstrument::selectedChannels() const
{
    return getChannelCombination().getChannelIndices();
}

void VectorscopeInstrument::setVscDsp(VscDsp *processor)
{
    m_vscDsp = processor;
}

// Replaces the slot 2 that startDspConfig set.
void VectorscopeInstrument::setTraceIndex(int index)
{
    m_dualDspSlot = index;
}
