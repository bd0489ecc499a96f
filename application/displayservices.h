#ifndef APPLICATION_DISPLAYSERVICES_H
#define APPLICATION_DISPLAYSERVICES_H

// Connects the application core's display hooks to the screen driver, the 2D
// engine and the 10-pixel font. Start-up calls it once the screen exists.
void connectDisplayServices();

#endif
