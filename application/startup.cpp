/*
 * Brings the meter up in one fixed order. Leftover temporary files go first, then the settings,
 * the board, the environment, the presets, the screen and the Qt application. Then the services,
 * fonts, translation, worker threads and frame pacer follow, and the serial test console comes
 * last. shutdownApplication stops the threads before the fonts, services, application and hardware
 * go.
 */
#include "application/startup.h"

#include "application/applicationglobalconfighost.h"
#include "application/clientsocket.h"
#include "application/customevents.h"
#include "application/displayservices.h"
#include "application/frameloop.h"
#include "application/framepacer.h"
#include "application/hardwareservices.h"
#include "application/initalldefines.h"
#include "application/instruments.h"
#include "application/instrumentservices.h"
#include "application/layerconnections.h"
#include "application/measuringscreen.h"
#include "application/measuringscreenservices.h"
#include "application/networkinterface.h"
#include "application/presetmanagergestures.h"
#include "application/presetinstrumentservices.h"
#include "application/processsignals.h"
#include "application/serialthread.h"
#include "application/settingsservices.h"
#include "application/audiotransferthread.h"
#include "application/hardwareupdatethread.h"
#include "application/instrumentsupdatethread.h"
#include "application/threadcontainer.h"
#include "application/touchcalibration.h"
#include "application/vsyncthread.h"
#include "application/wacomthread.h"
#include "application/workerthreads.h"
#include "config/globalconfig.h"
#include "config/globalhardwaresettings.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/cycloneinstance.h"
#include "hardware/gpio.h"
#include "hardware/hardware.h"
#include "hardware/systemutils.h"
#include "hardware/temperaturefilter.h"
#include "hardware/watchdog.h"
#include "platform/atomicfile.h"
#include "platform/qws/qtsetup.h"
#include "platform/simulatedpanel.h"
#include "remotecontrol/emberclient.h"
#include "remotecontrol/emberthread.h"
#include "utility/directory.h"
#include "utility/functiontrace.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTranslator>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

// Kept for the life of the process, since the application holds a pointer to it once it is
// installed.
QTranslator translator;
GlobalHardwareSettings hardwareSettings;
// Started when the system-test pin asks for it; never deleted.
serialthread *serialTestConsole = nullptr;
ApplicationGlobalConfigHost globalConfigHost;

// fontSizes, fontGlobals and fastFonts are indexed alike. Entry i makes the font of size
// fontSizes[i] and stores it both behind fontGlobals[i] and in fastFonts[i], so size 48 lands in
// fastFont48 and fastFonts[3].
const int fontSizes[] = {10, 14, 18, 48};
FastFont **const fontGlobals[] = {&fastFont10, &fastFont14, &fastFont18, &fastFont48};

void printLaunchLine()
{
    std::printf("Launching instruments compiled at %s , time %s  process id : %u \n", __DATE__, __TIME__,
                unsigned(getpid()));
    std::fflush(stdout);
}

// The folders the program replaces files in, as their writers name them,
// each with the folders below it: the settings and the presets, the touch
// calibration, the uploads and the font cache.
const char *const rewrittenFolders[] = {GlobalConfig::settingsFolder, TouchCalibration::calibrationFolder,
                                        ClientSocket::uploadSystemFolder, FastFont::cacheFolder};

// The number of leftover files AtomicFile removes in `folder`, which the caller adds up for its
// printed count.
int removeLeftoversIn(const QString &folder)
{
    return AtomicFile::removeLeftovers(QFile::encodeName(folder).toStdString());
}

// A write killed before its rename (a power cut, a kill) leaves its
// temporary file behind. Those go at the start, before anything writes;
// nothing else of these folders is touched, and a link is not followed.
void removeUnfinishedFiles()
{
    for (const char *top : rewrittenFolders) {
        const QString root = mappedPath(QLatin1String(top));
        int removed = removeLeftoversIn(root);
        QDirIterator below(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (below.hasNext()) {
            below.next();
            // QDirIterator without FollowSymlinks does not descend through a linked folder but
            // still lists it. This check keeps that linked folder's own files untouched as well.
            if (!below.fileInfo().isSymLink())
                removed += removeLeftoversIn(below.filePath());
        }
        if (removed > 0)
            std::printf("removed %i unfinished file(s) below %s\n", removed, top);
    }
    std::fflush(stdout);
}

void loadSettings()
{
    // The lower layers reach their answers before anything is built.
    connectLayers();
    connectPresetInstrumentServices();
    HardwareSettings::install(&hardwareSettings);
    GlobalConfigHost::install(&globalConfigHost);
    initAllDefines();
    globalConfig.init(false);
    globalConfig.load();
}

void initBoard()
{
    qDebug("init hardware...");
    // qFatal ends the process by abort, so nothing after it runs, the atexit handler included.
    if (initHardware() != 0)
        qFatal("hardware initialization failed");
    connectHardwareServices();
    initCycloneInstance();
    mainboardTemperatureFilter = initTemperatureFilter(0);
}

void setMouseProtocol()
{
    // With an acceleration of 1.5 and a limit of 4, the string is "Auto:accel=1.5:accel_limit=4".
    // %.1f keeps one decimal.
    const QByteArray protocol = QString::asprintf("Auto:accel=%.1f:accel_limit=%i",
                                                  double(globalConfig.MouseAcceleration.value),
                                                  globalConfig.MouseAccelerationLimit.value)
                                    .toLatin1();
    setenv("QWS_MOUSE_PROTO", protocol.constData(), 1);
}

// The environment changes only here, before any thread exists: setenv
// beside another thread's getenv can crash that thread.
void setPlatformEnvironment()
{
    setMouseProtocol();
    TouchCalibration::exportCalibrationFilename();
}

void setApplicationCanvas()
{
    appWidth = screenWidth;
    appHeight = screenHeight;
    // Simulate7inch draws on an 800 by 480 canvas, or 480 by 800 for a portrait rotation, whatever
    // the real screen is. Otherwise the canvas is the screen.
    if (globalConfig.Simulate7inch.value) {
        const bool portrait = isPortraitRotation(screenRotation);
        appWidth = portrait ? 480 : 800;
        appHeight = portrait ? 800 : 480;
    }
}

void initPresetsAndDomains()
{
    boardControllerInstance.init();
    if (InstrumentServices *instruments = InstrumentServices::instance())
        instruments->initPresetManager();
    // Reads back the saved file and checks the start preset against the
    // presets of the current orientation.
    globalConfig.load();
}

void connectScreen()
{
    // The screen object is never deleted here. A failed connect ends the process through qFatal
    // before the display services are installed.
    linuxFbScreen = new LinuxFbDev(0);
    setPredefinedScreen(linuxFbScreen);
    if (!linuxFbScreen->connect(QString()))
        qFatal("screen connection failed");
    connectDisplayServices();
    SimulatedPanel::open(screenRotation);
}

void createFonts()
{
    for (size_t i = 0; i < sizeof(fontSizes) / sizeof(fontSizes[0]); ++i) {
        *fontGlobals[i] = new FastFont(fontSizes[i]);
        fastFonts[i] = *fontGlobals[i];
    }
}

void deleteFonts()
{
    // Both pointers are nulled, so a use after shutdown finds null rather than a freed font.
    for (size_t i = 0; i < sizeof(fontSizes) / sizeof(fontSizes[0]); ++i) {
        delete *fontGlobals[i];
        *fontGlobals[i] = nullptr;
        fastFonts[i] = nullptr;
    }
}

void loadTranslation(Instruments *app)
{
    // For a language whose path component is <c>, the translator gets
    // "../language/<c>/instruments", relative to the working directory. QTranslator also tries
    // that name with .qm appended.
    const QString path =
        QStringLiteral("../language/") + globalConfig.pathComponent(globalConfig.Language) + QStringLiteral("/instruments");
    const QByteArray text = path.toLocal8Bit();
    if (translator.load(path)) {
        std::printf("language file loaded: %s\n", text.constData());
        app->installTranslator(&translator);
    } else {
        std::printf("failed loading language file: %s\n", text.constData());
    }
}

ThreadContainer *startThreads()
{
    // The Ember thread starts first. The vsync waiters are rearmed while no vsync thread is
    // running. The audio, hardware and instruments update threads start after the vsync thread.
    auto *threads = new ThreadContainer;
    threads->audioTransferThread = new AudioTransferThread;
    threads->hardwareUpdateThread = new HardwareUpdateThread;
    threads->instrumentsUpdateThread = new InstrumentsUpdateThread;
    threads->wacomThread = new WacomThread;
    threads->emberThread = new EmberThread;
    threads->emberThread->start();
    rearmVsyncWaiters();
    vsyncThread = new VsyncThread;
    vsyncThread->start();
    threads->audioTransferThread->start();
    threads->hardwareUpdateThread->start();
    threads->instrumentsUpdateThread->start();
    // The system-test pin is set up here, before startSerialTestConsole reads it near the end of
    // StartCorvaneApplication.
    initSystemTestPin();
    return threads;
}

void installApplicationServices()
{
    // customEvents serves two interfaces and measuringScreen() serves four.
    // uninstallApplicationServices takes these back, while the calibration, settings and web
    // server services stay installed.
    CustomEventServices::install(&customEvents);
    TouchEventHost::install(&customEvents);
    CalibrationServices::install(&touchCalibration);
    connectSettingsServices();
    MeasuringScreenServices::install(&measuringScreen());
    InstrumentControlbar::install(&measuringScreen());
    InstrumentScreenServices::install(&measuringScreen());
    InfoInstrumentSource::install(&measuringScreen());
    connectPresetGestureServices();
    connectWebServerServices();
}

// Before the application object goes; the web server stays installed for
// its destructor, which deletes the server.
void uninstallApplicationServices()
{
    PresetGestureServices::install(nullptr);
    InfoInstrumentSource::install(nullptr);
    InstrumentScreenServices::install(nullptr);
    InstrumentControlbar::install(nullptr);
    MeasuringScreenServices::install(nullptr);
    CustomEventServices::install(nullptr);
    TouchEventHost::install(nullptr);
}

} // namespace

// Registered with atexit at start, so it runs when the process ends by exit or by a return from
// main, but not when qFatal aborts.
void exitHandler()
{
    closeWatchdog();
    std::printf("exitHandler\n\n");
    std::fflush(stdout);
}

bool isSafeStart(int argc, char **argv)
{
    // True only when the third command-line word, argv[2], is "safe". With fewer words, argv[2] is
    // never read.
    return argc > 2 && std::strcmp(argv[2], "safe") == 0;
}

void loadSlideShowImages()
{
    const QString folder = QStringLiteral("diashow");
    // Only names ending in lower-case .png are taken, from the diashow folder under the working
    // directory.
    for (const QString &name : getDirectoryEntries(folder, DirectoryFiles)) {
        const QString path = folder + QLatin1Char('/') + name;
        if (!path.endsWith(QLatin1String(".png")))
            continue;
        // An image that cannot be read is still kept, as a null QImage of width and height 0. The
        // images are never deleted here.
        auto *image = new QImage(path);
        std::printf("image: %s, width: %i height: %i\n", path.toLocal8Bit().constData(), image->width(),
                    image->height());
        slideShowImages.push_back(image);
    }
}

Instruments *StartCorvaneApplication(int &argc, char **argv, ThreadContainer **threads)
{
    FunctionTrace trace("application/startup.cpp", "StartCorvaneApplication");
    QtSetup::prepare();
    printLaunchLine();
    std::atexit(exitHandler);
    std::setlocale(LC_NUMERIC, "C");
    ProcessSignals::install();
    loadSlideShowImages();
    removeUnfinishedFiles();
    loadSettings();
    initBoard();
    setPlatformEnvironment();
    // The DEFAULT start preset is set before the save below, so it is part of what is saved.
    if (isSafeStart(argc, argv)) {
        std::printf("starting in safe mode with default preset\n");
        globalConfig.StartupPreset.setValue(QStringLiteral("DEFAULT"));
    }
    globalConfig.save(false);
    setApplicationCanvas();
    initPresetsAndDomains();
    emberInit();
    qDebug("starting application now...");
    connectScreen();
    auto *app = new Instruments(argc, argv);
    QtSetup::pinFont();
    installApplicationServices();
    ProcessSignals::watchTermination();
    // Set again after the application object exists, since Qt's application constructor on Unix
    // sets the locale from the environment; C keeps a decimal point in printf and number parsing.
    std::setlocale(LC_NUMERIC, "C");
    createFonts();
    loadTranslation(app);
    app->init();
    // Without a container, no worker threads, frame pacer or system-test pin setup run, but the
    // application still starts.
    if (threads) {
        *threads = startThreads();
    } else {
        qDebug("No Threads started, missing temporary thread container pointer.");
    }
    touchCalibration.initTouchscreenCalibration();
    qDebug("Initialization finished.");
    if (threads) {
        // Each frame starts at a vertical blank; the GUI thread's event loop
        // runs while it waits for one.
        (*threads)->framePacer = new FramePacer(
            [app] {
                app->onIdle();
                return frameLoop().blankBeforeFlip();
            },
            stalledBlankMs);
        (*threads)->framePacer->start();
    }
    // Null unless the system-test pin asked for the console.
    serialTestConsole = startSerialTestConsole();
    return app;
}

int shutdownApplication(Instruments *app, ThreadContainer **threads)
{
    FunctionTrace trace("application/startup.cpp", "shutdownApplication");
    // The console is stopped before the other threads, and only when a thread container was made.
    if (threads && *threads) {
        stopSerialTestConsole(serialTestConsole);
        (*threads)->stopAndDelete();
        delete *threads;
        *threads = nullptr;
        std::printf("threads stopped\n");
        std::fflush(stdout);
    }
    touchCalibration.deleteCalibrationHandler();
    deleteFonts();
    if (app) {
        // Cleared before the uninstall below installs null in place of the screen's services.
        if (MeasuringScreenServices *screen = MeasuringScreenServices::instance())
            screen->clearInstrumentScreen();
        uninstallApplicationServices();
        delete app;
        WebServerServices::install(nullptr);
    }
    // Hardware and watchdog close last, after every thread has stopped. The result is always 0.
    closeHardware();
    closeWatchdog();
    finishProgramEnd();
    return 0;
}
