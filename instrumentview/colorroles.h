#ifndef INSTRUMENTVIEW_COLORROLES_H
#define INSTRUMENTVIEW_COLORROLES_H

// The colour-scheme roles several views draw with
// (ConfigManager::getQColorSchemeColor); a view's own roles stay with it.
const int backgroundRole = 1;
const int positiveRole = 18;
const int negativeRole = 19;
const int neutralRole = 20;
const int textRole = 21;
const int labelRole = 21;
const int innerFrameRole = 30;
const int readoutBoxRole = 31;
const int outerFrameRole = 32;
const int runningLampRole = 41;

#endif // INSTRUMENTVIEW_COLORROLES_H
