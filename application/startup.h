#ifndef APPLICATION_STARTUP_H
#define APPLICATION_STARTUP_H

class Instruments;
class ThreadContainer;

// The program's start-up, in a fixed order: diagnostics and signal handlers,
// slide show, settings, hardware and FPGA object, screen, application
// object, fonts, translation, the application's own start, worker threads,
// touch calibration and the frame timer. A fatal failure (a handler that
// cannot be installed, the hardware, the screen) ends the program with
// status 1 and its message. With `threads` the worker threads and the frame
// loop start and the container is stored there; without it none start.
Instruments *StartCorvaneApplication(int &argc, char **argv, ThreadContainer **threads);
// After the event loop: stops and deletes the threads, deletes the
// calibration handler, the fonts and the application object, closes the
// hardware and the watchdog. Returns 0.
int shutdownApplication(Instruments *app, ThreadContainer **threads);
// Registered with atexit: closes the watchdog and prints "exitHandler".
void exitHandler();
// The slide-show pictures of the "diashow" folder: every file whose name
// ends in ".png" (case-sensitive), in sorted order; a file that cannot be
// decoded is kept as an empty picture.
void loadSlideShowImages();
// True when argv[2] asks for the safe start with the default preset.
bool isSafeStart(int argc, char **argv);

#endif
