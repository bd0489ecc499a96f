#include "config/instrumentgroup/audiogroupdefines.h"

#include "datamodel/enumitems.h"

namespace {

const EnumItemRecord<MonitoringMode> monitoringModeItems[] = {
    {MonitoringModeLR, "MonitoringModeLR", "L/R"},
    {MonitoringModeDownmix, "MonitoringModeDownmix", "Downmix"},
};

} // namespace

void initAudioGroupDefines()
{
    addEnumItems(monitoringModeItems, "MonitoringMode");
}
