/*
 * Registers the item lists of the vectorscope's four enumerations with the enum registry; each
 * record pairs a value, in enum order, with its stored name and a label translated in that
 * enumeration's own context.
 */
#include "instrument/vectorscopedefines.h"

#include "datamodel/enumitems.h"

namespace {

// The stored name and the shown word differ here: VectorscopeGridLineNormal is stored, while the
// menu shows "coarse".
const EnumItemRecord<VectorscopeGridLine> gridLineItems[] = {
    {VectorscopeGridLineFine, "VectorscopeGridLineFine", QT_TRANSLATE_NOOP("SettingsVectorscopeGridLine", "fine")},
    {VectorscopeGridLineNormal, "VectorscopeGridLineNormal",
     QT_TRANSLATE_NOOP("SettingsVectorscopeGridLine", "coarse")},
};

const EnumItemRecord<VectorscopeGridType> gridTypeItems[] = {
    {VectorscopeGridTypeLR, "VectorscopeGridTypeLR", QT_TRANSLATE_NOOP("SettingsVectorscopeGridType", "L/R")},
    {VectorscopeGridTypeMS, "VectorscopeGridTypeMS", QT_TRANSLATE_NOOP("SettingsVectorscopeGridType", "M/S")},
};

const EnumItemRecord<VectorscopeAgc> agcItems[] = {
    {VectorscopeAgcFast, "VectorscopeAgcFast", QT_TRANSLATE_NOOP("SettingsVectorscopeAgc", "fast")},
    {VectorscopeAgcSlow, "VectorscopeAgcSlow", QT_TRANSLATE_NOOP("SettingsVectorscopeAgc", "slow")},
};

const EnumItemRecord<VectorscopeChannelMode> channelModeItems[] = {
    {VectorscopeChannelMode2, "VectorscopeChannelMode2",
     QT_TRANSLATE_NOOP("SettingsVectorscopeChannelMode", "2 Channel")},
    {VectorscopeChannelMode4, "VectorscopeChannelMode4",
     QT_TRANSLATE_NOOP("SettingsVectorscopeChannelMode", "4 Channel")},
};

} // namespace

// Each list is registered under its own enumeration's name; an attribute built with enumItems<E>()
// reads whatever the registry holds at that moment.
void initVectorscopeDefines()
{
    addEnumItems(gridLineItems, "VectorscopeGridLine");
    addEnumItems(gridTypeItems, "VectorscopeGridType");
    addEnumItems(agcItems, "VectorscopeAgc");
    addEnumItems(channelModeItems, "VectorscopeChannelMode");
}
