/*
 * Registers the two MonitoringMode items under the enum name "MonitoringMode".
 */
#include "config/instrumentgroup/audiogroupdefines.h"

#include "datamodel/enumitems.h"

namespace {

// Each record pairs a value with its stored name and a label translated in the
// SettingsMonitoringMode context.
const EnumItemRecord<MonitoringMode> monitoringModeItems[] = {
    {MonitoringModeLR, "MonitoringModeLR", QT_TRANSLATE_NOOP("SettingsMonitoringMode", "L/R")},
    {MonitoringModeDownmix, "MonitoringModeDownmix", QT_TRANSLATE_NOOP("SettingsMonitoringMode", "Downmix")},
};

} // namespace

void initAudioGroupDefines()
{
    addEnumItems(monitoringModeItems, "MonitoringMode");
}
