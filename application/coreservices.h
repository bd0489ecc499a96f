#ifndef APPLICATION_CORESERVICES_H
#define APPLICATION_CORESERVICES_H

#include <cstdint>
#include <functional>

class Action;
class Instrument;
class QEvent;
class QString;

// What the application core calls in the subsystems around it: the display,
// the hardware layer, the device settings, the instruments, the menu and the
// remote interfaces. Start-up connects each hook to its subsystem; a hook
// that is not connected means that subsystem is not there, and the step that
// needs it is skipped (never answered with a made-up value).
struct CoreServices
{
    // Display: the page being drawn and the page flip.
    struct DrawTarget
    {
        uint16_t *pixels = nullptr;
        int framebufferWidth = 0;
        int framebufferHeight = 0;
        int rotation = 2;
        int appWidth = 0;
        int appHeight = 0;
    };
    std::function<DrawTarget()> drawTarget;
    std::function<void()> flipScreenBuffers;
    // Set where the flip itself does not wait for the vertical blank.
    std::function<void()> waitAfterFlip;
    std::function<void()> waitForVSync;
    // The 2D engine on the page being drawn (logical coordinates).
    std::function<void()> resetClipRect;
    std::function<void(int x0, int y0, int x1, int y1)> setClipRect;
    std::function<void(int x, int y, int width, int height, int colour)> fillRect;
    std::function<void(int x0, int y0, int x1, int y1, int colour)> drawLine;
    std::function<void(int x, int y, const char *text, int colour)> drawText10;
    std::function<int(int role)> schemeColor;

    // Hardware layer.
    std::function<void()> fetchDspData;
    std::function<void()> kickWatchdog;
    std::function<void(int percent)> setBacklight;
    std::function<int()> gpioInputs;
    std::function<bool(int pin)> isGpioOutput;
    std::function<void()> updateTemperatureFilter;
    std::function<void()> updateBoards;
    std::function<void()> updateFpgaStatus;
    std::function<void()> pollTouchGestures;
    std::function<void()> printRouting;
    std::function<void()> envPrintAll;
    std::function<QString(const char *key)> envGet;
    std::function<bool(unsigned char id[6])> readOneWireChipId;
    std::function<int()> internalSampleRate;
    std::function<void(int byteIndex, int value)> setAesStatus;
    std::function<void()> writeAesStatus;
    // The transmit half of the audio-sample ring.
    std::function<uint32_t *()> sscGetTxRing;
    std::function<int()> sscGetRingSize;
    std::function<int()> sscGetTxFree;
    std::function<int()> sscGetTxWritePos;
    std::function<void(int words)> sscCommitTx;

    // Device settings.
    std::function<int()> displayBrightness;
    std::function<bool()> paintDebug;
    std::function<bool()> demo;
    std::function<bool()> audioLoopbackTest;
    std::function<int()> burstAmplitude;

    // Instruments and presets.
    std::function<void()> updateInstruments;
    std::function<void()> updateInstrumentsInThread;
    std::function<void()> updateOutputPeakHolds;
    std::function<void(int pin)> pressRemotePin;
    std::function<void(int pin)> releaseRemotePin;
    std::function<void()> loadPreset;
    // An action created with an instrument as owner joins its action list.
    std::function<void(Instrument *owner, Action *action)> registerInstrumentAction;

    // Menu, measuring screen and remote interfaces.
    std::function<void()> createMenuFrame;
    std::function<void()> updateMenuMainButtons;
    std::function<void()> createWebServer;
    std::function<void()> deleteWebServer;
    std::function<void()> initInstrumentView;
    std::function<void()> controlbarChecks;
    std::function<void()> showControlbar;
    std::function<void()> showControlbarImpl;
    std::function<bool(QEvent *)> customEvent;
    // The registered event type of a tablet press (true) or move (false).
    std::function<int(bool pressed)> tabletEventType;
    std::function<void()> paintCalibration;
    std::function<bool()> calibrationRunning;
};

CoreServices &coreServices();

#endif
