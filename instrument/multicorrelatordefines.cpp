#include "instrument/multicorrelatordefines.h"

#include "datamodel/enumitems.h"

namespace {

const EnumItemRecord<MulticorrelatorMode> multicorrelatorModeItems[] = {
    {MulticorrelatorModeNormal, "MulticorrelatorModeNormal", "Normal"},
    {MulticorrelatorModeLfe, "MulticorrelatorModeLfe", "LFE"},
};

} // namespace

void initMulticorrelatorDefines()
{
    addEnumItems(multicorrelatorModeItems, "MulticorrelatorMode");
}
