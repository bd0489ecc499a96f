#include "instrument/rtadefines.h"

#include "datamodel/enumitems.h"

namespace {

const EnumItemRecord<RtaRange> rangeItems[] = {
    {RtaRangeLF, "RtaRangeLF", "LF"},
    {RtaRangeNorm, "RtaRangeNorm", "Norm"},
};

const EnumItemRecord<RtaFilter> filterItems[] = {
    {RtaFilter_1_3, "RtaFilter_1_3", "1/3 Oct"},
    {RtaFilter_1_6, "RtaFilter_1_6", "1/6 Oct"},
};

const EnumItemRecord<RtaBarOrganization> organizationItems[] = {
    {RtaBarOrganizationSingle, "RtaBarOrganizationSingle", "single"},
    {RtaBarOrganizationGroup, "RtaBarOrganizationGroup", "groups"},
    {RtaBarOrganizationBlock, "RtaBarOrganizationBlock", "blocks"},
};

const EnumItemRecord<RtaResolution> rtaResolutionItems[] = {
    {RtaResolution3dB, "RtaResolution3dB", "3 dB"},
    {RtaResolution6dB, "RtaResolution6dB", "6 dB"},
    {RtaResolution9dB, "RtaResolution9dB", "9 dB"},
};

const EnumItemRecord<RtaBallistics> ballisticsItems[] = {
    {RtaBallisticsImpulse, "RtaBallisticsImpulse", "impulse"},
    {RtaBallisticsFast, "RtaBallisticsFast", "fast"},
    {RtaBallisticsSlow, "RtaBallisticsSlow", "slow"},
    {RtaBallisticsPeak, "RtaBallisticsPeak", "peak"},
};

const EnumItemRecord<RtaWeightingFilter> weightingItems[] = {
    {RtaWeightingFilterLinear, "RtaWeightingFilterLinear", "linear"},
    {RtaWeightingFilterAwt, "RtaWeightingFilterAwt", "A"},
    {RtaWeightingFilterCwt, "RtaWeightingFilterCwt", "C"},
};

} // namespace

void initRtaDefines()
{
    addEnumItems(rangeItems, "RtaRange");
    addEnumItems(filterItems, "RtaFilter");
    addEnumItems(organizationItems, "RtaBarOrganization");
    addEnumItems(rtaResolutionItems, "RtaResolution");
    addEnumItems(ballisticsItems, "RtaBallistics");
    addEnumItems(weightingItems, "RtaWeightingFilter");
}
