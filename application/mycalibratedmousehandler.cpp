/*
 * Builds the handler with two empty strings, and leaves resume and suspend as empty bodies.
 */
#include "application/mycalibratedmousehandler.h"

MyCalibratedMouseHandler::MyCalibratedMouseHandler() : CalibratedMouseHandler(QString(), QString()) {}

void MyCalibratedMouseHandler::resume() {}

void MyCalibratedMouseHandler::suspend() {}
