#ifndef CONFIG_INTEGRATIONTIME_H
#define CONFIG_INTEGRATIONTIME_H

#include "datamodel/enumitems.h"

#include <QString>

// The integration times of the peak meters, in the order of their item list
// (300 ms comes before 150 ms). Scale files name them by the item name
// without its "IntegrationTime" prefix; the list is the registry's,
// enumItems<IntegrationTime>(), empty until initIntegrationTimeDefines runs.
enum IntegrationTime {
    IntegrationTimeSample,
    IntegrationTime01,
    IntegrationTime1,
    IntegrationTime10,
    IntegrationTime20,
    IntegrationTime300,
    IntegrationTime150
};

// Appends the seven items to their list. Called once, by initAllDefines,
// before any scale file is read.
void initIntegrationTimeDefines();

// The value of the first item whose name equals `name` exactly; the value of
// the first item (IntegrationTimeSample) when none does or the list is empty.
int getIntegrationTimeValue(const QString &name);

#endif // CONFIG_INTEGRATIONTIME_H
