/*
 * Sets the screen's logical size, layout grid and rotation at start-up from the panel's fixed
 * landscape size and the device's rotation setting, and keeps the boot environment's copy of the
 * rotation in step with it. initScreenGeometry writes the shared globals (screen and frame-buffer
 * sizes, rotation, grid counts and zeroed cell-size arrays) that drawing and layout code read;
 * ScreenGeometry hands that set-up and the rotation to the board start-up.
 */
#include "view/screengeometry.h"

#include "hardware/bootenvironment.h"
#include "hardware/hardwaresettings.h"
#include "utility/functiontrace.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

const int PanelWidth = 480;
const int PanelHeight = 272;
// The layout grid in landscape; portrait swaps columns and rows.
const int LandscapeGridColumns = 32;
const int LandscapeGridRows = 18;
// Rotation numbers as the drawing code takes them: 1 is portrait, 2 is landscape; the boot
// environment stores them as "1" and "0".
const int PortraitRotation = 1;
const int LandscapeRotation = 2;

// The device setting always wins; the boot environment only mirrors it.
void mirrorRotationToBootEnvironment()
{
    if (envInit() != 0)
        return;
    const char *wanted = screenRotation == PortraitRotation ? "1" : "0";
    const char *stored = envGet("rotation");
    // A missing or unrecognised entry is rewritten and saved without comparing; a valid one is
    // saved only when it differs, so an unchanged rotation costs no environment write.
    if (!stored || (std::strcmp(stored, "0") != 0 && std::strcmp(stored, "1") != 0)) {
        envSet("rotation", wanted);
        envSaveBoth();
        return;
    }
    const int storedRotation = std::strcmp(stored, "1") == 0 ? PortraitRotation : LandscapeRotation;
    if (storedRotation != screenRotation) {
        envSet("rotation", wanted);
        std::printf("envSave\n");
        envSaveBoth();
    }
}

} // namespace

int gridColumns = LandscapeGridColumns;
int gridRows = LandscapeGridRows;
int *gridColumnWidths = nullptr;
int *gridRowHeights = nullptr;
ScreenGeometry screenGeometry;

void initScreenGeometry()
{
    FunctionTrace trace("view/screengeometry.cpp", "initScreenGeometry");
    // Everything from the landscape values, so that a second set-up gives
    // what the first gave.
    screenWidth = PanelWidth;
    screenHeight = PanelHeight;
    gridColumns = LandscapeGridColumns;
    gridRows = LandscapeGridRows;
    const HardwareSettings *settings = HardwareSettings::instance();
    // With no settings object the screen stays landscape.
    screenRotation = settings && settings->rotation() ? PortraitRotation : LandscapeRotation;
    mirrorRotationToBootEnvironment();
    framebufferWidth = PanelWidth;
    framebufferHeight = PanelHeight;
    framebufferDims = BufferDims{PanelWidth, PanelHeight};
    std::printf("screen resolution: %i x %i\n", PanelWidth, PanelHeight);
    std::printf("screen rotation: %i\n", screenRotation);
    if (isPortraitRotation(screenRotation)) {
        std::swap(screenWidth, screenHeight);
        std::swap(gridColumns, gridRows);
    }
    // The old arrays go first so that a repeated set-up does not leak; the () in new[] zero-fills
    // every cell size.
    delete[] gridColumnWidths;
    delete[] gridRowHeights;
    gridColumnWidths = new int[gridColumns]();
    gridRowHeights = new int[gridRows]();
}

void ScreenGeometry::setUpGeometry()
{
    initScreenGeometry();
}

void ScreenGeometry::setVramSize(int bytes)
{
    vramSize = bytes;
}

int ScreenGeometry::rotation() const
{
    return screenRotation;
}
