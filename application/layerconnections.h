#ifndef APPLICATION_LAYERCONNECTIONS_H
#define APPLICATION_LAYERCONNECTIONS_H

// Connects the interfaces that lower layers own to the layers above that
// answer them without an application object: those the layers up to the
// menus answer among themselves (connectLowerLayers(), menu/), then the
// answers of this layer: the instrument views' host, the views the
// per-view screenshot saves (ScreenshotViewServices), the menu toolkit's
// services, host and soft keys, and the status pages' sources. Start-up
// calls it first, before initAllDefines and initHardware.
// The application object installs its own answers (EventSink,
// TimerRegistry, ActionHost, WidgetHost) while it exists.
void connectLayers();

#endif
