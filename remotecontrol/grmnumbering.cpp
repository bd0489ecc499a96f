/*
 * Maps meter indexes to types, per-type numbers, display names and remote parameter numbers
 * through one table of index ranges. rowOf finds the row whose range holds an index, falling back
 * to the subgroup row, and the other functions read that row. A type outside the table gives 1 or
 * an empty name. An index outside 1 to 65 gives number 1 and the first subgroup parameter.
 */
#include "remotecontrol/grmnumbering.h"

namespace {

// One row per meter type, in GrmType order: its meter indexes, name and
// the parameter number of its first meter (the others follow on).
struct GrmTypeRow
{
    uint32_t firstIndex;
    uint32_t count;
    const char *name;
    int32_t firstParameter;
};

const GrmTypeRow grmTypes[] = {
    {1, 8, "Subgroup", 51}, {9, 1, "PrgA", 1},  {10, 1, "PrgB", 2}, {11, 1, "Rec", 3},
    {12, 1, "5.1A", 64},    {13, 1, "5.1B", 65}, {14, 48, "N-X", 301}, {62, 4, "Aux", 20},
};
const uint32_t grmTypeCount = sizeof grmTypes / sizeof grmTypes[0];

// The row of the index's type, the first subgroup meter's for any other index.
const GrmTypeRow &rowOf(uint32_t index, int32_t *type = nullptr)
{
    for (uint32_t t = 0; t < grmTypeCount; ++t) {
        // The unsigned subtraction wraps for indexes below firstIndex, so one comparison checks
        // both ends. For example, index 5 against Subgroup gives 4 < 8, while index 0 wraps to a
        // huge value.
        if (index - grmTypes[t].firstIndex < grmTypes[t].count) {
            if (type)
                *type = int32_t(t);
            return grmTypes[t];
        }
    }
    if (type)
        *type = GrmTypeSubgroup;
    return grmTypes[GrmTypeSubgroup];
}

bool knownIndex(uint32_t index)
{
    // The same wrap test covers indexes 1 to 65; the last is Aux 4 at 62 + 3.
    return index - 1 < 65;
}

} // namespace

int32_t getGrmType(int32_t index)
{
    int32_t type = GrmTypeSubgroup;
    rowOf(uint32_t(index), &type);
    return type;
}

int32_t getGrmIndex(int32_t type, int32_t number)
{
    if (uint32_t(type) >= grmTypeCount)
        return 1;
    const GrmTypeRow &row = grmTypes[type];
    // Single-meter types ignore number. For the others, number 1 is the first index: N-X number 3
    // gives 14 - 1 + 3 = 16.
    return row.count == 1 ? int32_t(row.firstIndex) : int32_t(row.firstIndex - 1 + uint32_t(number));
}

bool isGrmType(int32_t index, int32_t type)
{
    return getGrmType(index) == type;
}

bool isGrmNumbered(int32_t index)
{
    return rowOf(uint32_t(index)).count > 1;
}

int32_t getGrmNumber(int32_t index)
{
    if (!knownIndex(uint32_t(index)))
        return 1;
    return int32_t(uint32_t(index) - rowOf(uint32_t(index)).firstIndex) + 1;
}

int32_t getGrmTypeCount(int32_t type)
{
    return uint32_t(type) < grmTypeCount ? int32_t(grmTypes[type].count) : 1;
}

int32_t getGrmParameterNumber(int32_t index)
{
    const GrmTypeRow &row = rowOf(uint32_t(index));
    if (!knownIndex(uint32_t(index)))
        return row.firstParameter;
    // Parameters follow on within a type: Aux index 63 gives 20 + (63 - 62) = 21.
    return row.firstParameter + int32_t(uint32_t(index) - row.firstIndex);
}

QString getGrmTypeName(int32_t type)
{
    return uint32_t(type) < grmTypeCount ? QString::fromLatin1(grmTypes[type].name) : QString();
}

QString getGrmName(int32_t index)
{
    const QString name = getGrmTypeName(getGrmType(index));
    // For example, index 3 gives "Subgroup 3" and index 9 gives "PrgA".
    return isGrmNumbered(index) ? name + QLatin1Char(' ') + QString::number(getGrmNumber(index)) : name;
}
