/*
 * Fills the registry's item list for MulticorrelatorMode, so enumItems<MulticorrelatorMode>() is
 * empty until initMulticorrelatorDefines has run; the Mode attribute draws its choices from that
 * list.
 */
#include "instrument/multicorrelatordefines.h"

#include "datamodel/enumitems.h"

namespace {

const EnumItemRecord<MulticorrelatorMode> multicorrelatorModeItems[] = {
    {MulticorrelatorModeNormal, "MulticorrelatorModeNormal",
     QT_TRANSLATE_NOOP("SettingsMulticorrelatorMode", "Normal")},
    {MulticorrelatorModeLfe, "MulticorrelatorModeLfe", QT_TRANSLATE_NOOP("SettingsMulticorrelatorMode", "LFE")},
};

} // namespace

void initMulticorrelatorDefines()
{
    // Items are appended in array order, so Normal comes before LFE in every list built from the
    // registry.
    addEnumItems(multicorrelatorModeItems, "MulticorrelatorMode");
}
