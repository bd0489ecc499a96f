/*
 * Implements the correlator instrument on its SsaMcInstrument base: sizes, icon and help names
 * that differ between a stereo group and any other, the Memory, Reset Memory and Normal/LFE keys,
 * and a minimum hold on correlator 0 of a stereo group. The key callbacks set m_memory,
 * m_memoryMinimum and Mode. getSsaCorrDat folds each read into the minimum and returns that
 * minimum while Memory is held. The mode key asks the screen to rebuild the control bar, whose
 * Normal/LFE label getCurrentControlbarActions rewrites to match Mode.
 */
#include "instrument/multicorrelatorinstrument.h"

#include "config/channelmode/channelmode.h"
#include "datamodel/enumitems.h"
#include "datamodel/latin1text.h"
#include "datamodel/stringattribute.h"
#include "dsp/dspcontroller.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/instrumentscreenservices.h"

#include <cstdio>

namespace {

// A 24-bit correlation word as a signed value that compares correctly.
int signedWord(int word)
{
    // Moving the 24-bit word into the top of 32 bits makes its bit 23 the int's sign bit: 0x7FFFFF
    // (+1) becomes 0x7FFFFF00, positive, while 0x800000 becomes INT_MIN, so plain < orders
    // correlations from -1 to +1.
    return int(uint32_t(word) << 8);
}

} // namespace

MulticorrelatorInstrument::MulticorrelatorInstrument(AudioGroup *group)
    : SsaMcInstrument(group)
{
    // Normal is the starting mode; the choices are the registry's two items.
    Mode.init(this, "Mode", QT_TRANSLATE_NOOP("Settings", "Mode"), enumItems<MulticorrelatorMode>(),
              MulticorrelatorModeNormal);
    m_memoryAction = std::make_shared<Action>(this, "Memory", QT_TRANSLATE_NOOP("Settings", "Memory"));
    m_resetMemoryAction = std::make_shared<Action>(this, "ResetMemory", QT_TRANSLATE_NOOP("Settings", "Reset\nMemory"));
    m_normalLfeAction = std::make_shared<Action>(this, "NormalLfe", QT_TRANSLATE_NOOP("Settings", "Normal\nLFE"));
}

MulticorrelatorInstrument::~MulticorrelatorInstrument()
{
    // The view reads the memory and the mode while it goes.
    removeViews();
}

// Only a stereo group qualifies; without the group queries or a group the answer is false. The
// loudness type is ignored.
bool MulticorrelatorInstrument::isAllowed(const AudioGroup *group, const LoudnessType *)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && group && queries->isStereo(group);
}

// Null when there are no group queries or no group, which hasLfe and getLabel treat as "no LFE"
// and the generic label.
const ChannelMode *MulticorrelatorInstrument::channelMode() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && audioGroup() ? queries->getChannelMode(audioGroup()) : nullptr;
}

bool MulticorrelatorInstrument::hasLfe() const
{
    const ChannelMode *mode = channelMode();
    return mode && mode->hasLfe();
}

QString MulticorrelatorInstrument::getLabel() const
{
    const ChannelMode *mode = channelMode();
    return Latin1Text::translate(QStringLiteral("MulticorrelatorInstrument"),
                                 mode ? mode->getCorrelatorLabel() : QStringLiteral("Multicorrelator"));
}

// A non-stereo layout needs 100 pixels; a stereo bar needs 60 when it lies horizontally and 20
// when it stands upright.
int MulticorrelatorInstrument::getMinPixelWidth()
{
    if (!isStereo())
        return 100;
    return BarOrientation.getValue() == BarOrientationHorizontal ? 60 : 20;
}

int MulticorrelatorInstrument::getMinPixelHeight()
{
    // Only a horizontal stereo bar can be as flat as 15 pixels; everything else needs 100.
    return isStereo() && BarOrientation.getValue() == BarOrientationHorizontal ? 15 : 100;
}

int MulticorrelatorInstrument::getDefaultPixelWidth()
{
    return 100;
}

int MulticorrelatorInstrument::getDefaultPixelHeight()
{
    return 100;
}

QString MulticorrelatorInstrument::getIconFilename() const
{
    // The icon path is "../icons/" plus the name, the orientation suffix and ".png".
    const QString name = isStereo() ? QStringLiteral("StereocorrelatorInstrument")
                                    : QStringLiteral("MulticorrelatorInstrument");
    return QStringLiteral("../icons/") + name + getOrientationSuffix() + QStringLiteral(".png");
}

int MulticorrelatorInstrument::getOrientation() const
{
    // Only the stereo bar has an orientation; any other layout reports 0.
    return isStereo() ? SsaMcInstrument::getOrientation() : 0;
}

Widget *MulticorrelatorInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

void MulticorrelatorInstrument::setupDsp()
{
    dspControllerInstance().setupMulticorrelator(this);
}

MenuScreen *MulticorrelatorInstrument::createMenu()
{
    return makeMenu();
}

QString MulticorrelatorInstrument::getClassName() const
{
    return QStringLiteral("MulticorrelatorInstrument");
}

QString MulticorrelatorInstrument::getHelpName() const
{
    return isStereo() ? QStringLiteral("CorrelatorInstrument")
                      : QStringLiteral("MulticorrelatorInstrument");
}

int MulticorrelatorInstrument::getSsaCorrDat(int i)
{
    const int value = SsaMcInstrument::getSsaCorrDat(i);
    // Only correlator 0 of a stereo group is held; every other index and any non-stereo group pass
    // the processor's word through.
    if (i != 0 || !isStereo())
        return value;
    // The minimum is updated on every read, held or not, so pressing Memory shows the lowest value
    // since the last reset at once. Example: reads of +0.5, -0.2 and +0.8 leave the -0.2 word
    // stored.
    if (signedWord(value) < signedWord(m_memoryMinimum))
        m_memoryMinimum = value;
    return m_memory ? m_memoryMinimum : value;
}

std::vector<ActionPtr> MulticorrelatorInstrument::getCurrentControlbarActions()
{
    // The label is rewritten on every call, braces around the active mode's word, even when the
    // key is not returned.
    m_normalLfeAction->m_label.setValue(Mode.getValue() == MulticorrelatorModeNormal
                                            ? QT_TRANSLATE_NOOP("Settings", "{Normal}\nLFE")
                                            : QT_TRANSLATE_NOOP("Settings", "Normal\n{LFE}"));
    // The Normal/LFE key is offered only on a layout that has an LFE channel.
    if (hasLfe())
        return {m_normalLfeAction};
    return {};
}

std::vector<ActionPtr> MulticorrelatorInstrument::getAllActions()
{
    std::vector<ActionPtr> actions;
    // Memory and Reset Memory are offered only for the stereo bar, the one case getSsaCorrDat
    // holds.
    if (isStereo()) {
        actions.push_back(m_memoryAction);
        actions.push_back(m_resetMemoryAction);
    }
    if (hasLfe())
        actions.push_back(m_normalLfeAction);
    return actions;
}

void MulticorrelatorInstrument::initActionCallbacks()
{
    using Event = MulticorrelatorInstrumentEvent;
    // Memory acts while held: pressing sets the flag and releasing clears it.
    m_memoryAction->m_pressed.addEvent(
        Event::createEvent(this, &MulticorrelatorInstrument::onMemoryPressed));
    m_memoryAction->m_released.addEvent(
        Event::createEvent(this, &MulticorrelatorInstrument::onMemoryReleased));
    m_resetMemoryAction->addPressedEvent(
        Event::createEvent(this, &MulticorrelatorInstrument::onResetMemory));
    // The mode callback is hooked up only if the layout has an LFE channel when the callbacks are
    // set.
    if (hasLfe())
        m_normalLfeAction->addPressedEvent(
            Event::createEvent(this, &MulticorrelatorInstrument::onMode));
}

void MulticorrelatorInstrument::onMemoryPressed()
{
    m_memory = true;
}

void MulticorrelatorInstrument::onMemoryReleased()
{
    m_memory = false;
}

void MulticorrelatorInstrument::onResetMemory()
{
    // Back to the +1 word, so the next read, which can be no higher, becomes the new minimum.
    m_memoryMinimum = HighestCorrelation;
}

void MulticorrelatorInstrument::onMode()
{
    std::printf("onMode\n");
    // Flips between the two modes; the control bar is then rebuilt so its braced label shows the
    // new mode.
    Mode.setValue(Mode.getValue() == MulticorrelatorModeNormal ? MulticorrelatorModeLfe
                                                                : MulticorrelatorModeNormal);
    if (InstrumentScreenServices *screen = InstrumentScreenServices::instance())
        screen->updateControlbar();
}
