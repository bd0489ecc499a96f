// Frames of an open menu: one with nothing on the menu, one with the menu
// frame showing a page of 20 fields of which none changes, and one with the
// same page whose number field has its slider open and moved every frame
// (the slider writes the setting and the field's text; the frame repaints
// both, paints the menu within its clip and copies that area into the three
// pages). Anchors in the same run: the empty menu frame, and a memset of
// the menu area (the 480 x 272 canvas), the least a frame that redrew the
// menu would write.
//
// Each frame is one call of a function of its own (menuFrameEmpty,
// menuFrameUnchanged, menuFrameSliderMoving, menuAreaMemset), so that a
// profile gives instructions per frame: bench/menu-figures.sh runs this
// under callgrind.

#include "application/displayservices.h"
#include "application/frameloop.h"
#include "application/instruments.h"
#include "application/toolkitmenuservices.h"
#include "datamodel/boolattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"
#include "menubase/numberslider.h"

#include "ratioreporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A 480 x 272 landscape page in memory that counts its flips.
class MemoryDisplay : public DisplayServices
{
public:
    DrawTarget drawTarget() const override
    {
        DrawTarget target;
        target.pixels = const_cast<uint16_t *>(m_page.data());
        target.framebufferWidth = 480;
        target.framebufferHeight = 272;
        target.rotation = 2;
        target.appWidth = 480;
        target.appHeight = 272;
        return target;
    }
    void flipScreenBuffers() override { ++m_flips; }

    std::vector<uint16_t> m_page = std::vector<uint16_t>(480 * 272);
    int m_flips = 0;
};

// A settings page of 20 fields: two labelled rows and six compact rows of
// three cells (numbers, switches, lists), as much as the main list holds.
class TwentyFieldsPage : public MenuScreen
{
public:
    TwentyFieldsPage()
    {
        m_gain.init(nullptr, "Gain", "Gain", 50, 0, 100, 0, "dB");
        m_hold.init(nullptr, "PeakHold", "Peak Hold", true);
        for (int i = 0; i < 6; ++i) {
            m_levels[i].init(nullptr, QString("Level%1").arg(i), QString("Level %1").arg(i), -18.0f, -60.0f, 0.0f,
                             -18.0f, "dB");
            m_flags[i].init(nullptr, QString("Flag%1").arg(i), QString("Flag %1").arg(i), i % 2 == 0);
            m_modes[i].init(nullptr, QString("Mode%1").arg(i), QString("Mode %1").arg(i), "Fast");
        }
    }
    void show() override
    {
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        addField(&m_gain);
        addField(&m_hold, "on", "off");
        for (int i = 0; i < 6; ++i) {
            newRow();
            addCompactFieldRow(&m_levels[i], 1.0f, true);
            addCompactFieldRow(&m_flags[i], "on", "off");
            addCompactFieldRow(&m_modes[i], QStringList{"Slow", "Fast"}, false);
        }
        finishContent();
    }
    QString getTitle() override { return "Settings"; }
    QString getHelpName() override { return "Settings"; }

    NumericAttribute<int> m_gain;
    BoolAttribute m_hold;
    NumericAttribute<float> m_levels[6];
    BoolAttribute m_flags[6];
    StringAttribute m_modes[6];
};

// The menu frame with the page shown, past its first paint and the three
// copies: nothing pending any more.
class OpenPage
{
public:
    explicit OpenPage(bool sliderOpen)
    {
        m_services.createMenuFrame();
        MenuServices::install(&m_services);
        instrumentsApp->showNewMenu(true);
        m_page = new TwentyFieldsPage;
        if (sliderOpen)
            m_page->m_activeField = &m_page->m_gain;
        menuFrame->showMenuWithMenuLock(m_page, false);
        settle();
    }
    ~OpenPage()
    {
        for (MenuScreen *page : menuFrame->m_menuScreens)
            delete page;
        menuFrame->m_menuScreens.clear();
        delete menuFrame;
        menuFrame = nullptr;
        menuRootWidget = nullptr;
        MenuServices::install(nullptr);
    }

    NumberSlider *slider() const
    {
        for (Widget *child : m_page->m_detailContent->children()) {
            if (auto *slider = dynamic_cast<NumberSlider *>(child))
                return slider;
        }
        return nullptr;
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            painterFunction();
    }

    ToolkitMenuServices m_services;
    TwentyFieldsPage *m_page;
};

// The measured functions stay whole and under their own names for callgrind
// (bench/menu-figures.sh): GCC's noipa also stops clones; clang knows no such
// attribute and clones no function it does not inline.
#if defined(__clang__)
#define MEASURED_FRAME [[gnu::noinline]]
#else
#define MEASURED_FRAME [[gnu::noipa]]
#endif

MEASURED_FRAME void menuFrameEmpty()
{
    painterFunction();
}

MEASURED_FRAME void menuFrameUnchanged()
{
    painterFunction();
}

MEASURED_FRAME void menuFrameSliderMoving(NumberSlider *slider, int &value)
{
    slider->setValue(float(value));
    value = (value + 1) % 101;
    painterFunction();
}

MEASURED_FRAME void menuAreaMemset(std::vector<uint16_t> &area)
{
    std::memset(area.data(), 0x5a, area.size() * sizeof(uint16_t));
    benchmark::ClobberMemory();
}

void BM_EmptyMenuFrame(benchmark::State &state)
{
    Widget root(0, 0, 480, 272, nullptr);
    menuRootWidget = &root;
    instrumentsApp->showNewMenu(true);
    root.repaint();
    OpenPage::settle();
    for (auto _ : state)
        menuFrameEmpty();
    menuRootWidget = nullptr;
}
BENCHMARK(BM_EmptyMenuFrame);

void BM_MenuAreaMemset(benchmark::State &state)
{
    std::vector<uint16_t> area(480 * 272);
    for (auto _ : state)
        menuAreaMemset(area);
}
BENCHMARK(BM_MenuAreaMemset);

void BM_MenuFrameWith20UnchangedFields(benchmark::State &state)
{
    OpenPage open(false);
    for (auto _ : state)
        menuFrameUnchanged();
}
BENCHMARK(BM_MenuFrameWith20UnchangedFields);

void BM_MenuFrameWithSliderMovingEveryFrame(benchmark::State &state)
{
    OpenPage open(true);
    NumberSlider *slider = open.slider();
    if (!slider) {
        state.SkipWithError("the number field's slider did not open");
        return;
    }
    int value = 0;
    for (auto _ : state)
        menuFrameSliderMoving(slider, value);
    if (open.m_page->m_gain.value != (value + 100) % 101)
        state.SkipWithError("the slider did not write the setting");
}
BENCHMARK(BM_MenuFrameWithSliderMovingEveryFrame);

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int appArgc = 1;
    Instruments app(appArgc, argv);
    MemoryDisplay display;
    DisplayServices::install(&display);
    app.menuCopy().createBackBuffer(480, 272);
    frameLoop().setRealTimePriority(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_MenuFrameWith20UnchangedFields", "BM_EmptyMenuFrame"},
                          {"BM_MenuFrameWithSliderMovingEveryFrame", "BM_EmptyMenuFrame"},
                          {"BM_MenuFrameWith20UnchangedFields", "BM_MenuAreaMemset"},
                          {"BM_MenuFrameWithSliderMovingEveryFrame", "BM_MenuAreaMemset"}});
    benchmark::Shutdown();
    DisplayServices::install(nullptr);
    return 0;
}
