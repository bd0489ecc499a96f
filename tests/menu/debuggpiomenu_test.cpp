#include "menupagesfixture.h"

#include "hardware/board/cyclone.h"
#include "menu/debuggpiomenu.h"

namespace {

// The remote pins of an FPGA object as the page drives them: modes, output
// levels, the input levels the test sets, and every exchange.
class PinRecorder : public Cyclone
{
public:
    void setGpioMode(int pin, int mode) override { modes[pin] = mode; }
    int getGpioMode(int pin) override { return modes[pin]; }
    void setGpioOutputs(int levels) override { outputs = levels; }
    int getGpioInputs() override { return inputs; }
    void applyGpioModes() override
    {
        for (int pin = 0; pin < 5; ++pin)
            modes[pin] = globalConfig.getRemoteFunction(pin);
    }
    void update() override { exchanged.push_back(outputs); }

    int modes[5] = {0, 2, 0, 3, 0};
    int outputs = 0;
    int inputs = 0;
    std::vector<int> exchanged;
};

class DebugGpioMenuTest : public MenuPagesFixture
{
protected:
    // The page keeps the inputs it read last for the whole program; levels
    // an earlier test set would rebuild the page under this test's taps.
    void SetUp() override
    {
        MenuPagesFixture::SetUp();
        DebugGpioMenu::forgetLastInputs();
    }
    DebugGpioMenu *open()
    {
        push("debug");
        runFrames(5);
        auto *page = new DebugGpioMenu(&m_pins);
        menuFrame->showMenuScreenAndAddToHistory(page);
        runFrames(5);
        return page;
    }
    // A person switches a field on: the field, then "on" beside it.
    void switchOn(const QString &field)
    {
        tapText(field + "\noff");
        runFrames(3);
        tapText("on");
        runFrames(3);
    }
    // One tick of the page's 500 ms timer.
    void tick() { runFrames(30); }

    PinRecorder m_pins;
};

} // namespace

TEST_F(DebugGpioMenuTest, TheRunningLightThenEveryDrivenPinRestored)
{
    DebugGpioMenu *page = open();
    EXPECT_EQ(title(), "GPIO Configuration and Test");
    switchOn("LED test");
    ASSERT_TRUE(page->m_ledTest.value) << dumpWidgetTree(menuFrame->m_menuWindow);
    m_pins.exchanged.clear();
    for (int i = 0; i < 6; ++i)
        tick();
    EXPECT_EQ(m_pins.exchanged, (std::vector<int>{1, 2, 4, 8, 16, 1})) << "one output after the other, pin 0 first";
    for (int mode : m_pins.modes)
        EXPECT_EQ(mode, 1) << "every pin drives during the light";

    tapText("Back");
    runFrames(5);
    EXPECT_EQ(title(), "debug");
    EXPECT_EQ(std::vector<int>(m_pins.modes, m_pins.modes + 5), (std::vector<int>{0, 2, 0, 3, 0}))
        << "the modes the pins had";
    EXPECT_EQ(m_pins.outputs, 0);
    EXPECT_EQ(m_pins.exchanged.back(), 0) << "and sent";
}

TEST_F(DebugGpioMenuTest, OutputsAreDrivenAndInputsShown)
{
    DebugGpioMenu *page = open();
    switchOn("out 2");
    tick();
    EXPECT_EQ(m_pins.outputs, 4) << "bit 2, whatever the pin's function";
    for (int pin = 0; pin < 5; ++pin)
        EXPECT_EQ(m_pins.modes[pin], globalConfig.getRemoteFunction(pin)) << "modes from the function settings";

    m_pins.inputs = 0x12;
    tick();
    runFrames(3);
    EXPECT_TRUE(page->m_inputs[1].value);
    EXPECT_TRUE(page->m_inputs[4].value);
    EXPECT_NE(findButton("in 4\non"), nullptr) << "the page was rebuilt with the new levels";
    EXPECT_NE(findButton("in 1\non"), nullptr);
    EXPECT_NE(findButton("in 0\noff"), nullptr);
}

TEST_F(DebugGpioMenuTest, NoRefreshWhileAnotherPageIsOnTop)
{
    open();
    push("help");
    runFrames(5);
    m_pins.exchanged.clear();
    tick();
    tick();
    EXPECT_TRUE(m_pins.exchanged.empty());
}

TEST_F(DebugGpioMenuTest, PictureOfThePins)
{
    open();
    m_pins.inputs = 0x05;
    tick();
    runFrames(3);
    EXPECT_TRUE(matchesReference(framePicture(), reference("gpio")));
}
