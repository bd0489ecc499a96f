#ifndef TESTS_INSTRUMENT_PROGRAMMETERFIXTURE_H
#define TESTS_INSTRUMENT_PROGRAMMETERFIXTURE_H

#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "fedoutputdata.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/tracklayout.h"
#include "instrumentworld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Programme meters on groups of the instrument world, fed by output data the
// test sets.
class ProgramMeterFixture : public ::testing::Test
{
protected:
    void TearDown() override { dspControllerInstance().startConfig(); }

    // A group of `channels` channels; stereo for two, with an EBU loudness
    // type unless `loudness` is empty.
    AudioGroup *group(int channels, bool digital, const QString &loudness = "EBU")
    {
        GroupRecord *record = world.addGroup();
        record->digital = digital;
        record->stereo = channels == 2;
        static const char *const labels[] = {"L", "R", "C", "LFE", "LS", "RS", "LC", "RC"};
        record->labels.clear();
        for (int i = 0; i < channels && i < 8; ++i)
            record->labels << labels[i];
        if (channels == 6) {
            for (const char *name : {"5.1 SMPTE.TV", "5.1 SMPTE.FILM"})
                record->trackLayouts.push_back(TrackLayout::getByName(name));
        }
        if (!loudness.isEmpty()) {
            types.emplace_back(createLoudnessType(loudness, nullptr));
            record->loudnessType = types.back().get();
            record->splLoudnessType = loudness == "SPL";
        }
        return InstrumentWorld::audioGroup(record);
    }

    // One fed output per channel in the PPM list and in the loudness list.
    std::vector<FedOutputData *> feed(ProgramMeterInstrument &meter, int channels)
    {
        std::vector<FedOutputData *> outputs;
        for (int i = 0; i < channels; ++i) {
            auto *ppm = new FedOutputData;
            auto *loudness = new FedOutputData;
            meter.addPpmBalOutputData(ppm);
            meter.addSplOutputData(loudness);
            outputs.push_back(ppm);
            outputs.push_back(loudness);
        }
        return outputs;
    }

    static void enableBars(BarConfig *config, std::initializer_list<int> enabled)
    {
        for (BarAttribute *bar : config->getBarAttributes())
            bar->BargraphEnabled.setValue(false);
        for (int index : enabled)
            config->barAttributeAt(index)->BargraphEnabled.setValue(true);
    }

    InstrumentWorld world;
    std::vector<std::unique_ptr<LoudnessType>> types;
};

#endif // TESTS_INSTRUMENT_PROGRAMMETERFIXTURE_H
