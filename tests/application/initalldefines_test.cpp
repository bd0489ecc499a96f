#include "application/initalldefines.h"
#include "config/globalconfigdefines.h"
#include "menubase/action.h"
#include "utility/dspvalueformat.h"

#include <gtest/gtest.h>

namespace {

// Start-up builds the tables of every layer through this one call; a second
// call must not append any item list again.
TEST(InitAllDefines, BuildsTheTablesOfEveryLayerOnce)
{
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
    };
    for (const auto &list : lists)
        EXPECT_EQ(list.items, list.expected) << list.type;
    EXPECT_TRUE(dspValueFormat.isInitialized());
}

} // namespace
