/*
 * Runs the AES status instrument. It sizes its view from a table of minimum page sizes per
 * mainboard kind. It also creates the eight control-bar actions, binds each to a handler and keeps
 * the page mode, shown channel and active/data choice that the view reads. Page and channel
 * handlers change that state and then refresh the control bar, whose action set depends on the
 * mode. Each DSP configuration first clears the programme-meter processor; setPpmDsp then hands
 * over the new one, and getPpmMovingBits reads its moving-bits row.
 */
#include "instrument/aesebustatusinstrument.h"

#include "datamodel/enumitems.h"
#include "datamodel/stringattribute.h"
#include "dsp/dspcontroller.h"
#include "dsp/ppmdsp.h"
#include "hardware/mainboard.h"
#include "instrument/groupbase.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/instrumentscreenservices.h"
#include "view/linuxfbdev.h"

#include <QSize>

#include <QCoreApplication>

namespace {

// The smallest view that holds each page whole at the smallest glyphs (10
// pixels), by mainboard. The decoded page of the professional format is the
// tallest: its rows stand in one column in portrait and in two beside each
// other in landscape, whose height holds no more. The header of the
// alternative mainboards takes a line more; the SDI mainboard decodes fewer
// rows. The audio page's bits are the widest one column holds.
enum class StatusMainboard { Standard, Sdi, Alternative };

struct StatusPageMinimum
{
    StatusMainboard mainboard;
    QSize portrait;
    QSize landscape;
};

// Each of the three mainboard kinds appears once, so the lookup in statusPageMinimum always finds
// an entry.
const StatusPageMinimum statusPageMinimums[] = {
    {StatusMainboard::Standard, QSize(210, 210), QSize(370, 132)},
    {StatusMainboard::Sdi, QSize(210, 132), QSize(210, 132)},
    {StatusMainboard::Alternative, QSize(210, 220), QSize(370, 142)},
};

QSize statusPageMinimum()
{
    // A board that is neither standard nor SDI counts as alternative. Standard is tested first, so
    // a board reporting both gets the standard sizes.
    const StatusMainboard mainboard = isStandardMainboard() ? StatusMainboard::Standard
                                      : isSdiMainboard()    ? StatusMainboard::Sdi
                                                            : StatusMainboard::Alternative;
    for (const StatusPageMinimum &minimum : statusPageMinimums) {
        if (minimum.mainboard == mainboard)
            return isPortraitRotation(screenRotation) ? minimum.portrait : minimum.landscape;
    }
    return QSize();
}

void updateControlbar()
{
    // Without installed screen services the refresh is skipped, but the state change has already
    // been made.
    if (InstrumentScreenServices *screen = InstrumentScreenServices::instance())
        screen->updateControlbar();
}

} // namespace

AesEbuStatusInstrument::AesEbuStatusInstrument(AudioGroup *group)
    : Instrument(instrumentGroupOf(group)),
      m_audioGroup(group)
{
    // All actions are created here because initActionCallbacks and the control-bar methods
    // dereference them without a check.
    m_channelStatusAction = std::make_shared<Action>(this, "ChannelStatus",
                                                     QT_TRANSLATE_NOOP("Settings", "Channel Status"));
    m_channelBinaryAction = std::make_shared<Action>(this, "ChannelBinary",
                                                     QT_TRANSLATE_NOOP("Settings", "Channel Binary"));
    m_commonAction = std::make_shared<Action>(this, "Common", QT_TRANSLATE_NOOP("Settings", "Common"));
    m_audioAction = std::make_shared<Action>(this, "Audio", QT_TRANSLATE_NOOP("Settings", "Audio"));
    m_activeAction = std::make_shared<Action>(this, "Active", QT_TRANSLATE_NOOP("Settings", "Active"));
    m_dataAction = std::make_shared<Action>(this, "Data", QT_TRANSLATE_NOOP("Settings", "Data"));
    m_nextChannelAction = std::make_shared<Action>(this, "NextChannel", QT_TRANSLATE_NOOP("Settings", "Next\nChannel"));
    m_prevChannelAction = std::make_shared<Action>(this, "PrevChannel", QT_TRANSLATE_NOOP("Settings", "Prev\nChannel"));
    // The page mode is a saved attribute and starts on the common page.
    m_mode.init(this, "Mode", QT_TRANSLATE_NOOP("Settings", "Mode"), enumItems<AesEbuStatusMode>(),
                AesEbuStatusModeCommon);
}

AesEbuStatusInstrument::~AesEbuStatusInstrument()
{
    // The view reads the page and the channel while it goes.
    removeViews();
}

bool AesEbuStatusInstrument::isAllowed(const AudioGroup *group, const LoudnessType *)
{
    const InstrumentGroup *base = instrumentGroupOf(group);
    // A group that has no instrument group base is never allowed.
    return base && InstrumentGroupQueries::instance()->isDigital(base);
}

QString AesEbuStatusInstrument::getLabel() const
{
    return QCoreApplication::translate("AesEbuStatusInstrument", "AES Status");
}

int AesEbuStatusInstrument::getMinPixelWidth()
{
    return statusPageMinimum().width();
}

int AesEbuStatusInstrument::getMinPixelHeight()
{
    return statusPageMinimum().height();
}

Widget *AesEbuStatusInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

void AesEbuStatusInstrument::setupDsp()
{
    dspControllerInstance().setupAesEbuStatus(this);
}

MenuScreen *AesEbuStatusInstrument::createMenu()
{
    return makeMenu();
}

QString AesEbuStatusInstrument::getClassName() const
{
    return QStringLiteral("AesEbuStatusInstrument");
}

void AesEbuStatusInstrument::startDspConfig()
{
    // Cleared at the start of each DSP configuration, so getPpmMovingBits returns 0 until
    // setPpmDsp hands over the new processor.
    m_ppmDsp = nullptr;
}

DspAudioGroup *AesEbuStatusInstrument::dspAudioGroup() const
{
    return getDspAudioGroup();
}

void AesEbuStatusInstrument::setPpmDsp(PpmDsp *dsp)
{
    m_ppmDsp = dsp;
}

int AesEbuStatusInstrument::getPpmMovingBits(int index) const
{
    // index runs 0 to 31 across both halves of the row. For example, index 20 reads the
    // sample-bits word of input 4.
    if (!m_ppmDsp || index < 0 || index >= MovingBitsWords)
        return 0;
    return m_ppmDsp->getData(MovingBitsRow, index);
}

int AesEbuStatusInstrument::getChannelCount() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    // With no queries service or no group there are zero channels; channel stepping then stays at
    // 0.
    return queries && m_audioGroup ? queries->getChannelCount(m_audioGroup) : 0;
}

std::vector<ActionPtr> AesEbuStatusInstrument::getAllActions()
{
    return {m_channelStatusAction, m_channelBinaryAction, m_commonAction,   m_audioAction,
            m_activeAction,        m_dataAction,          m_nextChannelAction, m_prevChannelAction};
}

std::vector<ActionPtr> AesEbuStatusInstrument::getCurrentControlbarActions()
{
    // On the control bar the page buttons get two-line labels. These replace the one-line labels
    // set at construction and stay on the actions.
    m_channelStatusAction->m_label.setValue(QT_TRANSLATE_NOOP("Settings", "Channel\nStatus"));
    m_channelBinaryAction->m_label.setValue(QT_TRANSLATE_NOOP("Settings", "Channel\nBinary"));
    std::vector<ActionPtr> pages = {m_channelStatusAction, m_channelBinaryAction, m_commonAction,
                                    m_audioAction};
    // The four page buttons always come first. The status and binary pages add channel stepping,
    // the audio page adds the active/data choice, and an unknown mode gives an empty bar.
    switch (getMode()) {
    case AesEbuStatusModeStatus:
    case AesEbuStatusModeBinary:
        pages.push_back(m_nextChannelAction);
        pages.push_back(m_prevChannelAction);
        return pages;
    case AesEbuStatusModeCommon:
        return pages;
    case AesEbuStatusModeAudio:
        pages.push_back(m_activeAction);
        pages.push_back(m_dataAction);
        return pages;
    default:
        return {};
    }
}

void AesEbuStatusInstrument::initActionCallbacks()
{
    using Callback = void (AesEbuStatusInstrument::*)();
    // Each press event calls the paired member function on this instrument.
    const std::pair<ActionPtr, Callback> bindings[] = {
        {m_channelStatusAction, &AesEbuStatusInstrument::onChannelStatus},
        {m_channelBinaryAction, &AesEbuStatusInstrument::onChannelBinary},
        {m_commonAction, &AesEbuStatusInstrument::onCommon},
        {m_audioAction, &AesEbuStatusInstrument::onAudio},
        {m_activeAction, &AesEbuStatusInstrument::onActive},
        {m_dataAction, &AesEbuStatusInstrument::onData},
        {m_nextChannelAction, &AesEbuStatusInstrument::onNextChannel},
        {m_prevChannelAction, &AesEbuStatusInstrument::onPrevChannel},
    };
    for (const auto &binding : bindings)
        binding.first->addPressedEvent(AesEbuStatusInstrumentEvent::createEvent(this, binding.second));
}

void AesEbuStatusInstrument::setMode(AesEbuStatusMode mode)
{
    m_mode.setValue(mode);
    // The control bar is refreshed after the mode changes, so it shows the new page's extra
    // actions.
    keysChanged();
}

void AesEbuStatusInstrument::keysChanged()
{
    updateControlbar();
}

void AesEbuStatusInstrument::onChannelStatus()
{
    setMode(AesEbuStatusModeStatus);
}

void AesEbuStatusInstrument::onChannelBinary()
{
    setMode(AesEbuStatusModeBinary);
}

void AesEbuStatusInstrument::onCommon()
{
    setMode(AesEbuStatusModeCommon);
}

void AesEbuStatusInstrument::onAudio()
{
    setMode(AesEbuStatusModeAudio);
}

void AesEbuStatusInstrument::onActive()
{
    // 1 selects the active bits and 0 the data bits; the view reads the choice through
    // getActiveBits.
    m_activeBits = 1;
    keysChanged();
}

void AesEbuStatusInstrument::onData()
{
    m_activeBits = 0;
    keysChanged();
}

void AesEbuStatusInstrument::onNextChannel()
{
    const int count = getChannelCount();
    // Wraps forward: with 4 channels, channel 3 steps to 0. With 0 channels, count - 1 is -1, so
    // the channel goes to 0.
    m_currentChannel = m_currentChannel < count - 1 ? m_currentChannel + 1 : 0;
    keysChanged();
}

void AesEbuStatusInstrument::onPrevChannel()
{
    const int count = getChannelCount();
    // Wraps backward: with 4 channels, 0 steps to 3. qMax keeps it at 0 when there are no
    // channels.
    m_currentChannel = m_currentChannel >= 1 ? m_currentChannel - 1 : qMax(count - 1, 0);
    keysChanged();
}
