#ifndef TESTS_APPLICATION_CONNECTEDUNITFIXTURE_H
#define TESTS_APPLICATION_CONNECTEDUNITFIXTURE_H

#include "support/anonymousboardhost.h"
#include "support/freshglobalconfig.h"
#include "support/hardwarefixture.h"

#include "application/initalldefines.h"
#include "application/layerconnections.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/meterscalemanager.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/cyclonekv5sdi.h"
#include "hardware/board/cycloneucorvane.h"
#include "platform/simboard/simspidsp.h"
#include "utility/dspvalueformat.h"
#include "view/linuxfbdev.h"
#include "view/screengeometry.h"

#include <QBuffer>

#include <memory>
#include <optional>
#include <string>

// A unit as start-up leaves it, every layer connected as in the program: the
// mainboard (the standard one unless told; 7 the SDI mainboard), whose
// inputs all play a 1 kHz sine of the given level in dBFS, the real
// instrument model, groups and processor programs.
class ConnectedUnitFixture : public HardwareFixture
{
protected:
    explicit ConnectedUnitFixture(const char *sineLevel, int mainboard = 0)
        : m_sineLevel(sineLevel), m_mainboard(mainboard)
    {
    }

    void SetUp() override
    {
        HardwareFixture::SetUp();
        if (HasFatalFailure())
            return;
        const bool sdi = m_mainboard == 7;
        // The mainboard-variant pins, read when the board's devices open.
        for (const char *pin : {"gpio.92", "gpio.93", "gpio.94"})
            knob(pin, sdi ? "0" : "1");
        openBoard(m_mainboard);
        board().config().set("audio.signal", "sine");
        board().config().set("audio.level", m_sineLevel);
        const std::string images = sdi ? "dsp-sdi/" : "dsp/";
        writeImage(appPath(images + "BASISA.PBL"), 16);
        writeImage(appPath(images + "BASISB.PBL"), 16);
        globalConfig.Demo.value = false;
        Dsp::setLatestFrame(0);
        if (!dspValueFormat.isInitialized())
            dspValueFormat.init();
        spi().clock().set([this] { return m_now; }, [this](int64_t us) { m_now += us; });
        // The mainboard's FPGA object, as start-up makes it: on the standard
        // mainboard it hands the routes to the processors' input selection.
        captureStdout([this, sdi] {
            if (sdi)
                m_sdiCyclone = std::make_unique<CycloneKv5Sdi>();
            else
                m_cyclone = std::make_unique<CycloneUCorvane>();
        });
        cycloneInstance = sdi ? static_cast<Cyclone *>(m_sdiCyclone.get()) : m_cyclone.get();
        boardControllerInstance.clear();
        captureStdout([] { boardControllerInstance.init(); });
        GlobalConfigHost::install(&m_host);
        connectLayers();
        initAllDefines();
    }
    void TearDown() override
    {
        if (m_screenBefore) {
            screenRotation = m_screenBefore->rotation;
            gridColumns = m_screenBefore->columns;
            gridRows = m_screenBefore->rows;
            m_screenBefore.reset();
        }
        captureStdout([] {
            dspControllerInstance().startConfig();
            configManager.deleteInstrumentGroups();
        });
        GlobalConfigHost::install(nullptr);
        boardControllerInstance.clear();
        cycloneInstance = nullptr;
        m_cyclone.reset();
        m_sdiCyclone.reset();
        Dsp::setLatestFrame(0);
        // The scales and settings this unit read stay with it.
        meterScaleManagerInstance.clear();
        freshGlobalConfig();
        HardwareFixture::TearDown();
    }

    bool load(const QByteArray &text)
    {
        QBuffer buffer;
        buffer.setData(text);
        bool loaded = false;
        captureStdout([&] { loaded = configManager.loadFile(&buffer); });
        return loaded;
    }

    SimSpiDsp &spi() { return *board().deviceAs<SimSpiDsp>("/dev/spi"); }

    // The portrait unit: its settings, its turned screen and its raster;
    // TearDown gives the screen back as it was.
    void usePortraitUnit()
    {
        m_settings.m_rotation = true;
        m_screenBefore = ScreenBefore{screenRotation, gridColumns, gridRows};
        screenRotation = 1;
        gridColumns = 18;
        gridRows = 32;
    }

    struct ScreenBefore
    {
        int rotation;
        int columns;
        int rows;
    };
    std::optional<ScreenBefore> m_screenBefore;

    std::string m_sineLevel;
    int m_mainboard;
    AnonymousBoardHost m_host;
    std::unique_ptr<CycloneUCorvane> m_cyclone;
    std::unique_ptr<CycloneKv5Sdi> m_sdiCyclone;
    int64_t m_now = 0;
};

#endif
