#ifndef TESTS_SUPPORT_DISCONNECTSERVICES_H
#define TESTS_SUPPORT_DISCONNECTSERVICES_H

#include "application/calibrationservices.h"
#include "application/customeventservices.h"
#include "application/displayservices.h"
#include "application/fpgaservices.h"
#include "application/hardwareservices.h"
#include "application/instrumentservices.h"
#include "application/measuringscreenservices.h"
#include "application/menuservices.h"
#include "application/sampleringservices.h"
#include "application/settingsservices.h"
#include "application/webserverservices.h"

// Takes away every subsystem the application core reaches, so that a test
// starts with none and leaves none of its own behind.
inline void disconnectServices()
{
    CalibrationServices::install(nullptr);
    CustomEventServices::install(nullptr);
    DisplayServices::install(nullptr);
    FpgaServices::install(nullptr);
    HardwareServices::install(nullptr);
    InstrumentServices::install(nullptr);
    MeasuringScreenServices::install(nullptr);
    MenuServices::install(nullptr);
    SampleRingServices::install(nullptr);
    SettingsServices::install(nullptr);
    WebServerServices::install(nullptr);
}

#endif
