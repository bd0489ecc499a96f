// Frames of an open menu: one with nothing on the menu, one with a page of
// 20 labelled fields of which none changed, and one with the same page and
// a number slider that moves every frame (the slider repaints, the frame
// paints the menu within its clip and copies that area into the three
// pages). Baseline in the same run: the empty menu frame.

#include "application/displayservices.h"
#include "application/frameloop.h"
#include "application/instruments.h"
#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/menuwindow.h"
#include "menubase/numberslider.h"
#include "menubase/spacer.h"

#include "ratioreporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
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

// A menu window with a main list of 20 labelled fields and a detail area.
struct Page
{
    Page()
    {
        root = new Widget(0, 0, 480, 272, nullptr);
        auto *window = new MenuWindow(root);
        window->setBounds(0, 0, 480, 272);
        window->m_title = "Settings";
        auto *list = new Group(window->m_content);
        list->setLayout(new VerticalLayout(0, 0, 0, 0));
        for (int i = 0; i < 20; ++i)
            new LabeledButton(QString("Field %1").arg(i), QString::number(i), list);
        detail = new Group(window->m_content);
        detail->setLayout(new VerticalLayout(6, 6, 6, 6));
        new ExpandingSpacer(detail);
        root->doLayout();
    }
    ~Page() { delete root; }

    Widget *root;
    Group *detail;
};

void showMenu(Widget *root)
{
    menuRootWidget = root;
    instrumentsApp->showNewMenu(true);
    root->repaint();
    // Past the first paint and its three copies: nothing pending any more.
    for (int i = 0; i < 5; ++i)
        painterFunction();
}

void BM_EmptyMenuFrame(benchmark::State &state)
{
    Widget root(0, 0, 480, 272, nullptr);
    showMenu(&root);
    for (auto _ : state)
        painterFunction();
    menuRootWidget = nullptr;
}
BENCHMARK(BM_EmptyMenuFrame);

void BM_MenuFrameWith20UnchangedFields(benchmark::State &state)
{
    Page page;
    showMenu(page.root);
    for (auto _ : state)
        painterFunction();
    menuRootWidget = nullptr;
}
BENCHMARK(BM_MenuFrameWith20UnchangedFields);

void BM_MenuFrameWithSliderMovingEveryFrame(benchmark::State &state)
{
    Page page;
    NumberSlider *slider =
        NumberSlider::create(page.detail, "Level", 0.0f, 0.0f, 100.0f, 0.0f, 1.0f, 101, "dB", true, false);
    page.root->doLayout();
    showMenu(page.root);
    int value = 0;
    for (auto _ : state) {
        slider->setValue(float(value));
        value = (value + 1) % 101;
        painterFunction();
    }
    menuRootWidget = nullptr;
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
                          {"BM_MenuFrameWithSliderMovingEveryFrame", "BM_EmptyMenuFrame"}});
    benchmark::Shutdown();
    DisplayServices::install(nullptr);
    return 0;
}
