#ifndef APPLICATION_INITALLDEFINES_H
#define APPLICATION_INITALLDEFINES_H

// Builds every global item list of every enumeration type (and the other
// tables start-up needs before the settings exist), by calling each owner's
// builder once, in a fixed order. Called by start-up before the device
// settings are initialised and before any worker thread starts; later calls
// do nothing.
void initAllDefines();

#endif // APPLICATION_INITALLDEFINES_H
