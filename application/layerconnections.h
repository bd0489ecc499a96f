#ifndef APPLICATION_LAYERCONNECTIONS_H
#define APPLICATION_LAYERCONNECTIONS_H

// Connects the interfaces that lower layers own to the layers above that
// answer them without an application object: the screen's side of the board
// start-up (BoardDisplay, answered by view's screenGeometry), the palette
// sizes of the colour settings (ColorPalettes, answered by the preset
// manager), the processor programs the controller creates (DspPrograms,
// answered inside the processor layer) and the menu pages the toolkit opens
// (MenuPages, answered by the menus). Start-up calls it first, before
// initAllDefines and initHardware.
// The application object installs its own answers (EventSink,
// TimerRegistry, ActionHost, WidgetHost) while it exists.
void connectLayers();

#endif
