/*
 * Builds the item tables of the six analyser enumerations and hands each to the enumeration
 * registry under its enumeration's name. Each record joins an enumerator, a stored name spelled
 * like the enumerator, and a display label marked with QT_TRANSLATE_NOOP under a context per
 * enumeration. The marking lets the labels be collected for translation while the tables keep the
 * source text.
 */
#include "instrument/rtadefines.h"

#include "datamodel/enumitems.h"

namespace {

const EnumItemRecord<RtaRange> rangeItems[] = {
    {RtaRangeLF, "RtaRangeLF", QT_TRANSLATE_NOOP("SettingsRtaRange", "LF")},
    {RtaRangeNorm, "RtaRangeNorm", QT_TRANSLATE_NOOP("SettingsRtaRange", "Norm")},
};

const EnumItemRecord<RtaFilter> filterItems[] = {
    {RtaFilter_1_3, "RtaFilter_1_3", QT_TRANSLATE_NOOP("SettingsRtaFilter", "1/3 Oct")},
    {RtaFilter_1_6, "RtaFilter_1_6", QT_TRANSLATE_NOOP("SettingsRtaFilter", "1/6 Oct")},
};

const EnumItemRecord<RtaBarOrganization> organizationItems[] = {
    {RtaBarOrganizationSingle, "RtaBarOrganizationSingle", QT_TRANSLATE_NOOP("SettingsRtaBarOrganization", "single")},
    {RtaBarOrganizationGroup, "RtaBarOrganizationGroup", QT_TRANSLATE_NOOP("SettingsRtaBarOrganization", "groups")},
    {RtaBarOrganizationBlock, "RtaBarOrganizationBlock", QT_TRANSLATE_NOOP("SettingsRtaBarOrganization", "blocks")},
};

// Labels give the dB per step of the bar scale; the records follow enumerator order, 3, 6 and then
// 9 dB.
const EnumItemRecord<RtaResolution> rtaResolutionItems[] = {
    {RtaResolution3dB, "RtaResolution3dB", QT_TRANSLATE_NOOP("SettingsRtaResolution", "3 dB")},
    {RtaResolution6dB, "RtaResolution6dB", QT_TRANSLATE_NOOP("SettingsRtaResolution", "6 dB")},
    {RtaResolution9dB, "RtaResolution9dB", QT_TRANSLATE_NOOP("SettingsRtaResolution", "9 dB")},
};

// Listed in enumerator order, impulse first, the same order as the instrument's four ballistics
// keys.
const EnumItemRecord<RtaBallistics> ballisticsItems[] = {
    {RtaBallisticsImpulse, "RtaBallisticsImpulse", QT_TRANSLATE_NOOP("SettingsRtaBallistics", "impulse")},
    {RtaBallisticsFast, "RtaBallisticsFast", QT_TRANSLATE_NOOP("SettingsRtaBallistics", "fast")},
    {RtaBallisticsSlow, "RtaBallisticsSlow", QT_TRANSLATE_NOOP("SettingsRtaBallistics", "slow")},
    {RtaBallisticsPeak, "RtaBallisticsPeak", QT_TRANSLATE_NOOP("SettingsRtaBallistics", "peak")},
};

const EnumItemRecord<RtaWeightingFilter> weightingItems[] = {
    {RtaWeightingFilterLinear, "RtaWeightingFilterLinear", QT_TRANSLATE_NOOP("SettingsRtaWeightingFilter", "linear")},
    {RtaWeightingFilterAwt, "RtaWeightingFilterAwt", QT_TRANSLATE_NOOP("SettingsRtaWeightingFilter", "A")},
    {RtaWeightingFilterCwt, "RtaWeightingFilterCwt", QT_TRANSLATE_NOOP("SettingsRtaWeightingFilter", "C")},
};

} // namespace

// Must run before any RtaInstrument is built, since its constructor hands enumItems<E>() to its
// enum attributes and those lists stay empty until these calls. Each name string is the
// enumeration's own name.
void initRtaDefines()
{
    addEnumItems(rangeItems, "RtaRange");
    addEnumItems(filterItems, "RtaFilter");
    addEnumItems(organizationItems, "RtaBarOrganization");
    addEnumItems(rtaResolutionItems, "RtaResolution");
    addEnumItems(ballisticsItems, "RtaBallistics");
    addEnumItems(weightingItems, "RtaWeightingFilter");
}
