/*
 * Default answers: no calibration screen is up, and nothing is painted.
 */
#include "application/calibrationservices.h"

CalibrationServices::~CalibrationServices() = default;

bool CalibrationServices::calibrationRunning() const
{
    return false;
}

void CalibrationServices::paintCalibration() {}
