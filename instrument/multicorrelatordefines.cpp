#include "instrument/multicorrelatordefines.h"

#include "datamodel/enumitems.h"

namespace {

const EnumItemRecord<MulticorrelatorMode> modeItems[] = {
    {MulticorrelatorModeNormal, "MulticorrelatorModeNormal", "Normal"},
    {MulticorrelatorModeLfe, "MulticorrelatorModeLfe", "LFE"},
};

} // namespace

void initMulticorrelatorDefines()
{
    addEnumItems(modeItems, "MulticorrelatorMode");
}
