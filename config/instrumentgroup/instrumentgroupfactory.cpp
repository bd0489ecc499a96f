#include "config/instrumentgroup/instrumentgroupfactory.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "hardware/board/boardcontroller.h"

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

const char *const defaultInstrumentClasses[] = {"ProgramMeterInstrument", "MulticorrelatorInstrument"};

} // namespace

PresetGroup *InstrumentGroupFactory::createByType(const QString &typeName)
{
    return InstrumentGroup::createByType(typeName);
}

PresetGroup *InstrumentGroupFactory::createDefaultGroup(const DefaultPresetLayout &)
{
    Domain *domain = defaultDomain();
    if (!domain)
        return nullptr;
    AudioGroup *group = new AudioGroup;
    group->setChannelMode(channelModeRegistry().getChannelModeByName(QStringLiteral("stereo")));
    group->setDomain(domain);
    group->setLoudnessType(new SplLoudnessType(group));
    for (const char *className : defaultInstrumentClasses) {
        if (Instrument *instrument = group->createInstrument(QString::fromLatin1(className)))
            group->addInstrument(instrument);
    }
    return group;
}
