/*
 * Creates the five page keys of the hardware status instrument and records the selected page:
 * whether SDI is shown, and the first channel of the chosen SDI group pair. All five actions
 * always exist, but keyCount exposes and wires only the first one unless the mainboard is the SDI
 * mainboard. The views read the selection through isSdiSelected and getSdiChannelOffset.
 */
#include "instrument/hardwarestatusinstrument.h"

#include "hardware/mainboard.h"

#include <QCoreApplication>

namespace {

// The keys in creation order with the page each selects.
struct HardwareStatusKey
{
    const char *name;
    const char *label;
    void (HardwareStatusInstrument::*callback)();
};

// Order matters. The constructor, getAllActions and initActionCallbacks index this table by
// position, and entry 0 (Digital) is the only key kept on a non-SDI mainboard.
const HardwareStatusKey hardwareStatusKeys[] = {
    {"Digital", QT_TRANSLATE_NOOP("Settings", "Digital"), &HardwareStatusInstrument::onDigital},
    {"Grp12", QT_TRANSLATE_NOOP("Settings", "SDI GRP\nI/II"), &HardwareStatusInstrument::onSdiGroup12},
    {"Grp34", QT_TRANSLATE_NOOP("Settings", "SDI GRP\nIII/IV"), &HardwareStatusInstrument::onSdiGroup34},
    {"Grp56", QT_TRANSLATE_NOOP("Settings", "SDI GRP\nV/VI"), &HardwareStatusInstrument::onSdiGroup56},
    {"Grp78", QT_TRANSLATE_NOOP("Settings", "SDI GRP\nVII/VIII"), &HardwareStatusInstrument::onSdiGroup78},
};

} // namespace

HardwareStatusInstrument::HardwareStatusInstrument(InstrumentGroup *group)
    : Instrument(group)
{
    // All five are built whatever the mainboard, so getAllActions can hand out a prefix of m_keys.
    for (int i = 0; i < 5; ++i) {
        const HardwareStatusKey &key = hardwareStatusKeys[i];
        m_keys[i] = std::make_shared<Action>(this, key.name, key.label);
    }
}

HardwareStatusInstrument::~HardwareStatusInstrument()
{
    removeViews();
}

bool HardwareStatusInstrument::isAllowed(const NonAudioGroup *)
{
    return true;
}

QString HardwareStatusInstrument::getLabel() const
{
    return QCoreApplication::translate("HardwareStatusInstrument", "Hardware Status");
}

// The headings at the smallest glyphs (10 pixels) need the width; the height
// holds the digital inputs of the standard mainboard (the view leaves off
// the rows that pass its lower edge).
int HardwareStatusInstrument::getMinPixelWidth()
{
    return 256;
}

int HardwareStatusInstrument::getMinPixelHeight()
{
    return 170;
}

Widget *HardwareStatusInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

MenuScreen *HardwareStatusInstrument::createMenu()
{
    return makeMenu();
}

QString HardwareStatusInstrument::getClassName() const
{
    return QStringLiteral("HardwareStatusInstrument");
}

int HardwareStatusInstrument::keyCount() const
{
    return isSdiMainboard() ? 5 : 1;
}

std::vector<ActionPtr> HardwareStatusInstrument::getAllActions()
{
    // A prefix of m_keys: only Digital, or all five on the SDI mainboard.
    return std::vector<ActionPtr>(m_keys, m_keys + keyCount());
}

std::vector<ActionPtr> HardwareStatusInstrument::getCurrentControlbarActions()
{
    return getAllActions();
}

void HardwareStatusInstrument::initActionCallbacks()
{
    for (int i = 0; i < keyCount(); ++i) {
        m_keys[i]->addPressedEvent(
            HardwareStatusInstrumentEvent::createEvent(this, hardwareStatusKeys[i].callback));
    }
}

// Each SDI key steps the offset by eight channels per group pair: Grp34 gives 8 and Grp78 gives
// 24. Digital clears the SDI flag and resets the offset to 0.
void HardwareStatusInstrument::select(bool sdi, int offset)
{
    m_sdiSelected = sdi;
    m_sdiChannelOffset = offset;
}

void HardwareStatusInstrument::onDigital()
{
    select(false, 0);
}

void HardwareStatusInstrument::onSdiGroup12()
{
    select(true, 0);
}

void HardwareStatusInstrument::onSdiGroup34()
{
    select(true, 8);
}

void HardwareStatusInstrument::onSdiGroup56()
{
    select(true, 16);
}

void HardwareStatusInstrument::onSdiGroup78()
{
    select(true, 24);
}
