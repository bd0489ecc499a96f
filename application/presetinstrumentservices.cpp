/*
 * Drives the instruments of the config manager's groups for the application core, and installs a
 * file-local instance as the instrument services. Each per-group call walks the groups the config
 * manager lists and uses only those that are instrument groups. The pin, start-up and name calls
 * pass straight to the config manager.
 */
#include "application/presetinstrumentservices.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "instrument/instrument.h"

#include <functional>

namespace {

PresetInstrumentServices presetInstrumentServices;

// Runs step on each listed group that is an InstrumentGroup; the dynamic_cast gives null for any
// other kind of group, so those are skipped.
void forEachGroup(const std::function<void(InstrumentGroup *)> &step)
{
    // Taken as a copy of the list, so the loop walks the groups as they were listed at the call.
    const QList<PresetGroup *> groups = configManager.instrumentGroups();
    for (PresetGroup *presetGroup : groups) {
        if (auto *group = dynamic_cast<InstrumentGroup *>(presetGroup))
            step(group);
    }
}

} // namespace

void PresetInstrumentServices::updateInstruments()
{
    forEachGroup([](InstrumentGroup *group) {
        for (Instrument *instrument : group->getInstruments())
            instrument->update();
    });
}

void PresetInstrumentServices::updateInstrumentsInThread()
{
    forEachGroup([](InstrumentGroup *group) {
        // Same walk as updateInstruments, but calls each instrument's updateInThread, for the
        // instruments-update thread.
        for (Instrument *instrument : group->getInstruments())
            instrument->updateInThread();
    });
}

void PresetInstrumentServices::updateOutputPeakHolds()
{
    forEachGroup([](InstrumentGroup *group) {
        // Only audio groups hold output peak holds; other instrument groups are passed over.
        if (auto *audioGroup = dynamic_cast<AudioGroup *>(group))
            audioGroup->updateOutputPeakHolds();
    });
}

void PresetInstrumentServices::pressRemotePin(int pin)
{
    configManager.pressRemotePin(pin);
}

void PresetInstrumentServices::releaseRemotePin(int pin)
{
    configManager.releaseRemotePin(pin);
}

void PresetInstrumentServices::initPresetManager()
{
    configManager.init();
}

QStringList PresetInstrumentServices::presetNames() const
{
    // The built-in preset is always there, so a safe start's "DEFAULT"
    // stays the start preset.
    QStringList names = configManager.getPresetNames(true, -1);
    const QString builtIn = QStringLiteral("DEFAULT");
    // Appended only when missing, so the name never appears twice and keeps its place if the
    // manager already lists it.
    if (!names.contains(builtIn))
        names.append(builtIn);
    return names;
}

void connectPresetInstrumentServices()
{
    InstrumentServices::install(&presetInstrumentServices);
}
