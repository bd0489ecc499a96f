#include "config/instrumentgroup/instrumentgroupfactory.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "datamodel/configxmlnode.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/domains.h"
#include "instrument/barattribute.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrument/programmeterinstrument.h"

namespace {

// The board's first AES3 domain, else its first domain; null without one.
// Other domains answer digital too (the standard mainboard lists its S/PDIF
// inputs first): the built-in preset listens to the AES3 inputs.
Domain *defaultDomain()
{
    for (int index = 0; index < boardControllerInstance.getDomainCount(); ++index) {
        if (auto *aes = dynamic_cast<DigitalDomain *>(boardControllerInstance.getDomain(index)))
            return aes;
    }
    return boardControllerInstance.getDomainCount() > 0 ? boardControllerInstance.getDomain(0) : nullptr;
}

// The programme meter shows the channels' levels only.
void withoutLoudnessBars(Instrument *instrument)
{
    if (auto *meter = dynamic_cast<ProgramMeterInstrument *>(instrument)) {
        if (LoudnessBarConfig *bars = meter->getLoudnessBarConfig()) {
            for (BarAttribute *bar : bars->getBarAttributes())
                bar->BargraphEnabled.setValue(false);
        }
    }
}

// The correlator lies as a bar across the strip below the meter: upright it
// would need more height than the strip has.
void lyingDown(Instrument *instrument)
{
    if (auto *correlator = dynamic_cast<MulticorrelatorInstrument *>(instrument))
        correlator->BarOrientation.setValue(BarOrientationHorizontal);
}

// The built-in preset's instruments, where the layout puts each and how each
// is set up.
struct DefaultInstrument
{
    const char *className;
    QRect DefaultPresetLayout::*cells;
    void (*setUp)(Instrument *instrument);
};

const DefaultInstrument defaultInstruments[] = {
    {"ProgramMeterInstrument", &DefaultPresetLayout::programMeter, &withoutLoudnessBars},
    {"MulticorrelatorInstrument", &DefaultPresetLayout::multicorrelator, &lyingDown},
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

bool InstrumentGroupFactory::isLoadable(ConfigXmlNode *element) const
{
    return element->content != QLatin1String("AudioGroup") || AudioGroup::findsModeAndDomain(element);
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
            entry.setUp(instrument);
            group->addInstrument(instrument);
        }
    }
    return group;
}
