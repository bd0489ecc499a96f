#include "application/systemtestcommands.h"

#include "application/customevents.h"
#include "application/measuringscreenservices.h"
#include "application/systemtestevent.h"
#include "application/workerthreads.h"
#include "config/configmanager.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/cyclone.h"
#include "hardware/gpio.h"
#include "hardware/touchgestures.h"

#include <QFile>
#include <QRect>

#include <cstdio>

namespace {

const char TestAnalogPreset[] = "../testpresets/TEST_ANALOG.XML";
const int RemotePinCount = 5;
const int LoopDataCommand = 22;

// The number after the colon of a command word such as "gpio set:5".
int numberAfterColon(const QString &text)
{
    return text.mid(text.indexOf(QLatin1Char(':')) + 1).trimmed().toInt();
}

void loadPresetFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return;
    // One hold of the hardware mutex: the worker threads never meet the
    // screen's views over the groups the load has deleted. The test preset
    // is current under its own name, so that the menu's reload keeps it.
    HardwareLocker locker;
    if (!configManager.loadPresetFile(path))
        return;
    // The screen shows the file just loaded, not the stored preset again.
    if (MeasuringScreenServices *screen = MeasuringScreenServices::instance())
        screen->initInstrumentView(false);
}

void setRemotePinsAsOutputs(bool outputs)
{
    if (!cycloneInstance)
        return;
    // Mode 1 makes a pin an output, 0 an input.
    for (int pin = 0; pin < RemotePinCount; ++pin)
        cycloneInstance->setGpioMode(pin, outputs ? 1 : 0);
    cycloneInstance->readStatus();
}

void writeRemotePins(const QString &text)
{
    setRemotePinsAsOutputs(true);
    int levels = numberAfterColon(text);
    if (levels == 10)
        levels = 16;
    if (cycloneInstance)
        cycloneInstance->setGpioOutputs(levels);
}

void switchLoop(const QString &text)
{
    std::printf("load loop *****\n");
    loadPresetFile(QString::fromLatin1(TestAnalogPreset));
    const int loop = numberAfterColon(text);
    if (loop != 0 && loop != 1)
        return;
    setOutputSelectGpios(loop == 1 ? 2 : 3);
    HardwareLocker locker;
    for (int slot = 0; slot < DspController::SlotCount; ++slot) {
        if (Dsp *dsp = dspControllerInstance().getDsp(slot))
            dsp->writeData(LoopDataCommand, &loop, 1);
    }
}

void carryOutCommandWord(const QString &text)
{
    if (text == QLatin1String("calibrate"))
        touchCalibrateButton();
    else if (text == QLatin1String("finisch"))
        touchFinishButton();
    else if (text == QLatin1String("next vertical preset"))
        configManager.loadNextVertikalPreset();
    else if (text.contains(QLatin1String("gpio set:")))
        writeRemotePins(text);
    else if (text.contains(QLatin1String("set gpio input")))
        setRemotePinsAsOutputs(false);
    else if (text.contains(QLatin1String("load loop")))
        switchLoop(text);
}

} // namespace

void carryOutSystemTestEvent(const systemtestevent &event)
{
    switch (event.code) {
    case 0:
        loadPresetFile(event.text);
        break;
    case 1: {
        // The measuring screen would paint over the picture.
        {
            HardwareLocker locker;
            tearDownMeasuringScreen();
        }
        ConfigManager::loadImage(event.text, false, false, false, QString(), QRect());
        break;
    }
    case 2:
        carryOutCommandWord(event.text);
        break;
    default:
        break;
    }
}
