#ifndef TESTS_CONFIG_ITEMLISTS_H
#define TESTS_CONFIG_ITEMLISTS_H

#include "config/globalconfigdefines.h"

// The item lists of the device settings' enumerations, built once per test
// program as start-up's initAllDefines builds them (a second build would
// append every item again).
inline void buildGlobalConfigItemLists()
{
    static const bool built = (initGlobalConfigDefines(), true);
    (void)built;
}

#endif
