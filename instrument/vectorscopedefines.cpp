#include "instrument/vectorscopedefines.h"

#include "datamodel/enumitems.h"

namespace {

const EnumItemRecord<VectorscopeGridLine> gridLineItems[] = {
    {VectorscopeGridLineFine, "VectorscopeGridLineFine", "fine"},
    {VectorscopeGridLineNormal, "VectorscopeGridLineNormal", "coarse"},
};

const EnumItemRecord<VectorscopeGridType> gridTypeItems[] = {
    {VectorscopeGridTypeLR, "VectorscopeGridTypeLR", "L/R"},
    {VectorscopeGridTypeMS, "VectorscopeGridTypeMS", "M/S"},
};

const EnumItemRecord<VectorscopeAgc> agcItems[] = {
    {VectorscopeAgcFast, "VectorscopeAgcFast", "fast"},
    {VectorscopeAgcSlow, "VectorscopeAgcSlow", "slow"},
};

const EnumItemRecord<VectorscopeChannelMode> channelModeItems[] = {
    {VectorscopeChannelMode2, "VectorscopeChannelMode2", "2 Channel"},
    {VectorscopeChannelMode4, "VectorscopeChannelMode4", "4 Channel"},
};

} // namespace

void initVectorscopeDefines()
{
    addEnumItems(gridLineItems, "VectorscopeGridLine");
    addEnumItems(gridTypeItems, "VectorscopeGridType");
    addEnumItems(agcItems, "VectorscopeAgc");
    addEnumItems(channelModeItems, "VectorscopeChannelMode");
}
