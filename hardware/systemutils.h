#ifndef HARDWARE_SYSTEMUTILS_H
#define HARDWARE_SYSTEMUTILS_H

#include <QString>

// The hardware layer's dealings with the operating system: the mounted USB
// stick and the folders on it, the orientation folder, and the orderly end of
// the program or reboot of the unit.

extern const char *const ExitMarkerFile;

// The first of /usb/a .. /usb/t (no q), then /usb/a1 .. /usb/t9, that is a
// mount point in /proc/mounts; empty when none is. A debug line says when the
// stick found differs from the one found before (it came, went or changed).
QString getUsbStickPath();
bool isUsbStickPresent();
QString getUsbDataPath();   // the stick path followed by "/zav/"
QString getUsbPresetPath(); // the data path followed by the orientation folder
// "kv5v/" for orientation 1 or 3, "kv5h/" for any other; -1 the current one.
QString getConfigDirName(int orientation);

void syncFileSystems();
void createExitMarker();

// How the program was asked to end.
enum class ProgramEnd { None, Restart, Reboot };

// Both write the exit marker and sync first. With an application object they
// ask its event loop to quit and return: the caller goes on until then, and
// the orderly shutdown follows. Without one, exitApplication ends the
// process (status 0) and rebootSystem runs the reboot command at once.
void exitApplication();
void rebootSystem();
ProgramEnd requestedProgramEnd();
// After the orderly shutdown: runs the reboot that was asked for, and
// forgets the request.
void finishProgramEnd();

#endif
