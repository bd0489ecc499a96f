/*
 * Registers the peak meters' integration times as enum items and maps a name back to its value.
 * initIntegrationTimeDefines must run first: until then the registry's list is empty and every
 * lookup yields IntegrationTimeSample. The lookup scans the list in table order, so if a name
 * appears twice, its first item wins.
 */
#include "config/integrationtime.h"

namespace {

const EnumItemRecord<IntegrationTime> integrationTimeTable[] = {
    {IntegrationTimeSample, "IntegrationTimeSample", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "Sample")},
    {IntegrationTime01, "IntegrationTime01", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "0.1 ms")},
    {IntegrationTime1, "IntegrationTime1", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "1 ms")},
    {IntegrationTime10, "IntegrationTime10", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "10 ms")},
    {IntegrationTime20, "IntegrationTime20", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "20 ms")},
    {IntegrationTime300, "IntegrationTime300", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "300 ms")},
    {IntegrationTime150, "IntegrationTime150", QT_TRANSLATE_NOOP("SettingsIntegrationTime", "150 ms")},
};

} // namespace

void initIntegrationTimeDefines()
{
    addEnumItems(integrationTimeTable, "IntegrationTime");
}

int getIntegrationTimeValue(const QString &name)
{
    const EnumItemList<IntegrationTime> &items = enumItems<IntegrationTime>();
    for (const auto &item : items) {
        if (item->getName() == name)
            return item->getValue();
    }
    // With items present, an unknown name gets the first registered item's value rather than a
    // fixed constant.
    return items.empty() ? IntegrationTimeSample : items.front()->getValue();
}
