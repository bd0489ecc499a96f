#include "application/initalldefines.h"
#include "config/globalconfigdefines.h"
#include "config/integrationtime.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "config/meterscalemanager.h"
#include "instrument/barinstrument.h"
#include "instrument/buttonsconfig.h"
#include "instrument/programmeterdefines.h"
#include "instrument/tracklayout.h"
#include "menubase/action.h"
#include "utility/dspvalueformat.h"

#include <gtest/gtest.h>

namespace {

// Start-up builds the tables of every layer through this one call; a second
// call must not append any item list again.
TEST(InitAllDefines, BuildsTheTablesOfEveryLayerOnce)
{
    // As in a fresh program, whatever scales an earlier test read.
    meterScaleManagerInstance.clear();
    initAllDefines();
    initAllDefines();
    const struct
    {
        const char *type;
        size_t items;
        size_t expected;
    } lists[] = {
        {"ColorScheme", enumItems<ColorScheme>().size(), 2},
        {"SyncRef", enumItems<SyncRef>().size(), 11},
        {"RemotePin", enumItems<RemotePin>().size(), 6},
        {"KeyFunction", enumItems<KeyFunction>().size(), 3},
        {"IntegrationTime", enumItems<IntegrationTime>().size(), 7},
        {"WeightingFilter", enumItems<WeightingFilter>().size(), 5},
        {"MomentaryIntegrationTime", enumItems<MomentaryIntegrationTime>().size(), 17},
        {"SplIntegration", enumItems<SplIntegration>().size(), 2},
        {"BarOrientation", enumItems<BarOrientation>().size(), 2},
        {"BarDesign", enumItems<BarDesign>().size(), 3},
        {"BarStyle", enumItems<BarStyle>().size(), 6},
        {"PeakholdFallbackTime", enumItems<PeakholdFallbackTime>().size(), 8},
        {"SumDiffMode", enumItems<SumDiffMode>().size(), 2},
        {"ButtonsOrientation", enumItems<ButtonsOrientation>().size(), 2},
        {"TrackLayout", TrackLayout::getTrackLayouts().size(), 8},
    };
    for (const auto &list : lists)
        EXPECT_EQ(list.items, list.expected) << list.type;
    EXPECT_TRUE(dspValueFormat.isInitialized());
    // The scales come last; here without a scale folder: the built-in ones.
    EXPECT_EQ(meterScaleManagerInstance.getScales().size(), 8u);
}

} // namespace
