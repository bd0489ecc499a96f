/*
 * Gives the processor configuration its view of the loaded preset: the groups with their DSP
 * instruments, and counts of instruments by kind. Each count comes from countInstruments, which
 * walks the preset manager's InstrumentGroups with a predicate. Each instrument's kind and DSP
 * side come from the installed GroupInstruments; without it, no instrument matches. The preset
 * flags are read from globals of the same names.
 */
#include "config/instrumentgroup/presetdspconfiguration.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/groupinstruments.h"
#include "config/presetinstrument.h"

namespace {

InstrumentGroup *instrumentGroup(PresetGroup *group)
{
    return dynamic_cast<InstrumentGroup *>(group);
}

// Builds the predicate for one PresetInstrument kind; an instrument with no preset-side view never
// matches.
std::function<bool(Instrument *)> isKind(PresetInstrument::Kind kind)
{
    return [kind](Instrument *instrument) {
        const GroupInstruments *instruments = GroupInstruments::instance();
        const PresetInstrument *preset = instruments ? instruments->presetInstrument(instrument) : nullptr;
        return preset && preset->kind() == kind;
    };
}

} // namespace

QList<DspConfiguration::Group> PresetDspConfiguration::instrumentGroups()
{
    QList<Group> groups;
    const GroupInstruments *instruments = GroupInstruments::instance();
    for (PresetGroup *presetGroup : configManager.instrumentGroups()) {
        InstrumentGroup *group = instrumentGroup(presetGroup);
        if (!group)
            continue;
        // Non-audio groups are listed too, with a null audio group and whatever DSP instruments
        // they hold.
        Group entry{dynamic_cast<AudioGroup *>(group), {}};
        for (Instrument *instrument : group->getInstruments()) {
            // Instruments with no DSP side are left out of the entry.
            if (DspInstrument *dspInstrument = instruments ? instruments->dspInstrument(instrument) : nullptr)
                entry.instruments << dspInstrument;
        }
        groups << entry;
    }
    return groups;
}

bool PresetDspConfiguration::hasTimecodeReader()
{
    return countInstruments(isKind(PresetInstrument::TimecodeReaderInstrument)) > 0;
}

bool PresetDspConfiguration::hasLtcTimecodeReader()
{
    return countInstruments([](Instrument *instrument) {
               const GroupInstruments *instruments = GroupInstruments::instance();
               return instruments && instruments->isLtcTimecodeReader(instrument);
           })
        > 0;
}

bool PresetDspConfiguration::hasMonitoringInstrument()
{
    return countInstruments(isKind(PresetInstrument::MonitoringInstrument)) > 0;
}

int PresetDspConfiguration::vectorscopeCount()
{
    return countInstruments(isKind(PresetInstrument::VectorscopeInstrument));
}

bool PresetDspConfiguration::calibrationPresetLoaded()
{
    // The leading :: reaches the global flag; without it, the name would refer to this member
    // function.
    return ::calibrationPresetLoaded;
}

bool PresetDspConfiguration::analogSpdifPresetLoaded()
{
    return ::analogSpdifPresetLoaded;
}

bool PresetDspConfiguration::auxInAesPresetLoaded()
{
    return ::auxInAesPresetLoaded;
}

int PresetDspConfiguration::countInstruments(const std::function<bool(Instrument *)> &test) const
{
    int count = 0;
    for (PresetGroup *presetGroup : configManager.instrumentGroups()) {
        if (const InstrumentGroup *group = instrumentGroup(presetGroup)) {
            for (Instrument *instrument : group->getInstruments())
                count += test(instrument) ? 1 : 0;
        }
    }
    return count;
}
