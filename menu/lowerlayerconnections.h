#ifndef MENU_LOWERLAYERCONNECTIONS_H
#define MENU_LOWERLAYERCONNECTIONS_H

// Connects the interfaces that the layers up to the menus own to the layers
// that answer them, the menus included: the screen's side of the board
// start-up (BoardDisplay, answered by view's screenGeometry), the palette
// sizes of the colour settings (ColorPalettes, answered by the preset
// manager), the processor programs the controller creates (DspPrograms,
// answered inside the processor layer), the instrument groups and the
// instrument model both ways, the track layouts and ballistics hook the
// channel modes and loudness types ask the instrument model for, the preset
// manager's groups, domains and processor reset, the loudness types' group
// and weightings, the processors' configuration, FPGA and scales, and the
// FPGA objects' processor controller and measured domains, the bar
// instruments' block geometry and the instrument views, and the pages the
// menu toolkit and the groups open (MenuPages, GroupMenus, the loudness
// fields, the instrument menus). What only the program above answers is
// connected there.
void connectLowerLayers();

#endif
