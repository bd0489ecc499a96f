/*
 * A function-local static holds one CoreServices, built on first call and shared by all callers.
 */
#include "application/coreservices.h"

CoreServices &coreServices()
{
    static CoreServices services;
    return services;
}
