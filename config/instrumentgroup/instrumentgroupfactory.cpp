#include "config/instrumentgroup/instrumentgroupfactory.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/instrument.h"

namespace {

// The board's first digital domain, else its first domain; null without one.
Domain *defaultDomain()
{
    for (int index = 0; index < boardControllerInstance.getDomainCount(); ++index) {
        if (boardControllerInstance.getDomain(index)->isDigital())
            return boardControllerInstance.getDomain(index);
    }
    return boardControllerInstance.getDomainCount() > 0 ? boardControllerInstance.getDomain(0) : nullptr;
}

// The built-in preset's instruments and where the layout puts each.
struct DefaultInstrument
{
    const char *className;
    QRect DefaultPresetLayout::*cells;
};

const DefaultInstrument defaultInstruments[] = {
    {"ProgramMeterInstrument", &DefaultPresetLayout::programMeter},
    {"MulticorrelatorInstrument", &DefaultPresetLayout::multicorrelator},
};

void place(Instrument *instrument, const QRect &cells)
{
    instrument->RasterX0.value = cells.x();
    instrument->RasterY0.value = cells.y();
    instrument->RasterWidth.value = cells.width();
    instrument->RasterHeight.value = cells.height();
    instrument->Visible.setValue(true);
}

} // namespace

PresetGroup *InstrumentGroupFactory::createByType(const QString &typeName)
{
    return InstrumentGroup::createByType(typeName);
}

PresetGroup *InstrumentGroupFactory::createDefaultGroup(const DefaultPresetLayout &layout)
{
    Domain *domain = defaultDomain();
    if (!domain)
        return nullptr;
    AudioGroup *group = new AudioGroup;
    group->setChannelMode(channelModeRegistry().getChannelModeByName(QStringLiteral("stereo")));
    group->setDomain(domain);
    group->setLoudnessType(new SplLoudnessType(group));
    for (const DefaultInstrument &entry : defaultInstruments) {
        if (Instrument *instrument = group->createInstrument(QString::fromLatin1(entry.className))) {
            place(instrument, layout.*entry.cells);
            group->addInstrument(instrument);
        }
    }
    return group;
}
