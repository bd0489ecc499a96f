#ifndef APPLICATION_LAYERCONNECTIONS_H
#define APPLICATION_LAYERCONNECTIONS_H

// Connects the interfaces that lower layers own to the layers above that
// answer them without an application object: the screen's side of the board
// start-up (BoardDisplay, answered by view's screenGeometry), the palette
// sizes of the colour settings (ColorPalettes, answered by the preset
// manager), the processor programs the controller creates (DspPrograms,
// answered inside the processor layer), the instrument groups and the
// instrument model both ways, the track layouts and ballistics hook the
// channel modes and loudness types ask the instrument model for, the preset
// manager's groups, domains and processor reset, the loudness types' group
// and weightings, the processors' configuration, FPGA and scales, and the
// FPGA objects' processor controller and measured domains, the instrument
// views the per-view screenshot saves (ScreenshotViewServices), and the menu
// pages the toolkit opens (MenuPages, answered by the menus). Start-up calls
// it first, before initAllDefines and initHardware.
// The application object installs its own answers (EventSink,
// TimerRegistry, ActionHost, WidgetHost) while it exists.
void connectLayers();

#endif
