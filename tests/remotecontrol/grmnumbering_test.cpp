/*
 * Checks the GRM numbering, which maps a flat index to a type, a number within that type, a
 * display name and a parameter number, and maps a type and number back to the index. Indices
 * outside 1–65 answer as index 1 does. The per-type counts add up to 65, and a type outside 0–7
 * has no name.
 */
#include "remotecontrol/grmnumbering.h"

#include <gtest/gtest.h>

namespace {

// Indices run 1–8 for the subgroups (parameters 51–58), 9–13 for the single types, 14–61 for N-X
// 1–48 (parameters 301–348) and 62–65 for Aux 1–4 (parameters 20–23).
TEST(GrmNumbering, EveryIndexByTypeNumberNameAndParameter)
{
    const struct
    {
        int32_t index;
        int32_t type;
        int32_t number;
        const char *name;
        int32_t parameter;
    } cases[] = {
        {1, GrmTypeSubgroup, 1, "Subgroup 1", 51},
        {8, GrmTypeSubgroup, 8, "Subgroup 8", 58},
        {9, GrmTypePrgA, 1, "PrgA", 1},
        {10, GrmTypePrgB, 1, "PrgB", 2},
        {11, GrmTypeRec, 1, "Rec", 3},
        {12, GrmType51A, 1, "5.1A", 64},
        {13, GrmType51B, 1, "5.1B", 65},
        {14, GrmTypeNX, 1, "N-X 1", 301},
        {61, GrmTypeNX, 48, "N-X 48", 348},
        {62, GrmTypeAux, 1, "Aux 1", 20},
        {65, GrmTypeAux, 4, "Aux 4", 23},
        {0, GrmTypeSubgroup, 1, "Subgroup 1", 51},
        {66, GrmTypeSubgroup, 1, "Subgroup 1", 51},
        {-1, GrmTypeSubgroup, 1, "Subgroup 1", 51},
        {INT32_MIN, GrmTypeSubgroup, 1, "Subgroup 1", 51},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(getGrmType(c.index), c.type);
        EXPECT_TRUE(isGrmType(c.index, c.type));
        EXPECT_EQ(getGrmNumber(c.index), c.number);
        EXPECT_EQ(getGrmName(c.index), QLatin1String(c.name));
        EXPECT_EQ(getGrmParameterNumber(c.index), c.parameter);
        // Only these three types have more than one member, and only their names carry a number.
        const bool numbered = c.type == GrmTypeSubgroup || c.type == GrmTypeNX || c.type == GrmTypeAux;
        EXPECT_EQ(isGrmNumbered(c.index), numbered);
        // The round trip is checked only inside 1–65: an out-of-range index answers as index 1, so
        // mapping it back gives 1 and not the index itself.
        if (c.index >= 1 && c.index <= 65) {
            EXPECT_EQ(getGrmIndex(c.type, c.number), c.index);
        }
    }
}

TEST(GrmNumbering, TypesCountsAndNames)
{
    // The counts sum to 65, which is the last valid index.
    const int32_t counts[] = {8, 1, 1, 1, 1, 1, 48, 4};
    const char *names[] = {"Subgroup", "PrgA", "PrgB", "Rec", "5.1A", "5.1B", "N-X", "Aux"};
    for (int32_t type = 0; type < 8; ++type) {
        EXPECT_EQ(getGrmTypeCount(type), counts[type]);
        EXPECT_EQ(getGrmTypeName(type), QLatin1String(names[type]));
    }
    // The type just past the last one still reports a count of 1, but it has an empty name.
    EXPECT_EQ(getGrmTypeCount(8), 1);
    EXPECT_EQ(getGrmTypeName(8), QString());
    EXPECT_EQ(getGrmTypeName(-1), QString());
    EXPECT_EQ(getGrmIndex(6, 48), 61);
    EXPECT_EQ(getGrmIndex(7, 1), 62);
    // A type outside 0–7 maps to index 1, whatever the number.
    EXPECT_EQ(getGrmIndex(9, 5), 1);
    EXPECT_EQ(getGrmIndex(-1, 5), 1);
    // Rec has one member, so a number past its count still gives its only index.
    EXPECT_EQ(getGrmIndex(GrmTypeRec, 40), 11);
}

} // namespace
