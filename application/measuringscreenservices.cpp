/*
 * Empty defaults: an installed MeasuringScreenServices that overrides nothing ignores every call,
 * and initInstrumentView ignores its flag.
 */
#include "application/measuringscreenservices.h"

MeasuringScreenServices::~MeasuringScreenServices() = default;

void MeasuringScreenServices::initInstrumentView(bool) {}

void MeasuringScreenServices::controlbarChecks() {}

void MeasuringScreenServices::showControlbar() {}

void MeasuringScreenServices::showControlbarImpl() {}

void MeasuringScreenServices::saveInstrumentFocus() {}

void MeasuringScreenServices::clearInstrumentScreen() {}
