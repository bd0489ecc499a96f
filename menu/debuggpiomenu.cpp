/*
 * Runs the service page of the five remote pins. The constructor records each pin's mode and
 * registers a 500 ms timer. Each tick, while this page is the active screen, either moves the
 * running light or drives the outputs from the fields and reads back the inputs, rebuilding the
 * page when they change. The destructor unregisters the timer and, if any pin was driven, restores
 * the recorded modes and sets all outputs low. The function fields edit globalConfig directly.
 */
#include "menu/debuggpiomenu.h"

#include "config/globalconfig.h"
#include "hardware/board/cyclone.h"
#include "menubase/group.h"
#include "menubase/menuframe.h"
#include "menubase/subtitle.h"
#include "menubase/timerregistry.h"

#include <QCoreApplication>

namespace {

// The pin mode the running light writes to every pin.
const int OutputMode = 1;

// The input levels read last; kept from one opening of the page to the
// next, so an unchanged input causes no rebuild.
int lastInputMask = 0;

EnumAttribute<GpioFunction> *const remoteFunctions[DebugGpioMenu::PinCount] = {
    &globalConfig.Remote0Function, &globalConfig.Remote1Function, &globalConfig.Remote2Function,
    &globalConfig.Remote3Function, &globalConfig.Remote4Function};

} // namespace

void GpioUpdateTimer::onTimer()
{
    m_menu->onTimer();
}

// Falls back to cycloneInstance. If that is null as well, the saved modes are 0 and the ticks
// never touch the pins.
DebugGpioMenu::DebugGpioMenu(Cyclone *cyclone)
    : m_cyclone(cyclone ? cyclone : cycloneInstance),
      m_timer(std::make_unique<GpioUpdateTimer>(this)),
      m_ledPosition(0),
      m_drove(false)
{
    for (int n = 0; n < PinCount; ++n) {
        m_outputs[n].init(nullptr, QString(), tr("out %1").arg(n), false);
        m_inputs[n].init(nullptr, QString(), tr("in %1").arg(n), false);
        // Recorded once, at construction; restorePins writes these back.
        m_savedModes[n] = m_cyclone ? m_cyclone->getGpioMode(n) : 0;
    }
    m_ledTest.init(nullptr, QString(), tr("LED test"), false);
    if (TimerRegistry *registry = TimerRegistry::instance())
        registry->addTimer(m_timer.get());
}

DebugGpioMenu::~DebugGpioMenu()
{
    if (TimerRegistry *registry = TimerRegistry::instance())
        registry->forgetTimer(m_timer.get());
    // Pins are restored only after the timer is unregistered, so no later tick can drive them
    // again.
    restorePins();
}

void DebugGpioMenu::restorePins()
{
    // m_drove is set by the first tick that acts, so a page that never became active leaves the
    // pins alone.
    if (!m_cyclone || !m_drove)
        return;
    m_cyclone->setGpioOutputs(0);
    for (int n = 0; n < PinCount; ++n)
        m_cyclone->setGpioMode(n, m_savedModes[n]);
    m_cyclone->update();
}

void DebugGpioMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    setMainSubtitle(tr("GPIO Functions"));
    const QString on = QCoreApplication::translate("Menu", "on");
    const QString off = QCoreApplication::translate("Menu", "off");
    // Three fields a row: the fifth pin's row ends with an empty cell.
    auto addRows = [this](auto addOne) {
        for (int n = 0; n < PinCount; ++n) {
            if (n % 3 == 0)
                newRow();
            addOne(n);
        }
        addEmptyCompactFieldRow();
    };
    addRows([this](int n) { addCompactFieldRow(remoteFunctions[n]); });
    new Subtitle(m_mainList, tr("Output Level"));
    addRows([&](int n) { addCompactFieldRow(&m_outputs[n], on, off); });
    new Subtitle(m_mainList, tr("Input Level"));
    addRows([&](int n) { addCompactFieldRow(&m_inputs[n], on, off); });
    new Subtitle(m_mainList, tr("Test"));
    newRow();
    addCompactFieldRow(&m_ledTest, on, off);
    finishContent();
}

QString DebugGpioMenu::getTitle()
{
    return tr("GPIO Configuration and Test");
}

QString DebugGpioMenu::getHelpName()
{
    return QStringLiteral("DebugGpioMenu");
}

void DebugGpioMenu::onTimer()
{
    // A tick does nothing unless the page is built and is the frame's active screen.
    if (!m_cyclone || !m_mainList || !menuFrame || menuFrame->getActiveMenuScreen() != this)
        return;
    m_drove = true;
    if (m_ledTest.value)
        runLight();
    else
        exchangeLevels();
}

// One output after the other high for one tick, pin 0 first, whatever the
// function settings say.
void DebugGpioMenu::runLight()
{
    for (int n = 0; n < PinCount; ++n)
        m_cyclone->setGpioMode(n, OutputMode);
    // For example, with m_ledPosition 2 the output mask is 0b00100. Position 4 wraps back to 0.
    m_cyclone->setGpioOutputs(1 << m_ledPosition);
    m_cyclone->update();
    m_ledPosition = (m_ledPosition + 1) % PinCount;
}

void DebugGpioMenu::forgetLastInputs()
{
    lastInputMask = 0;
}

void DebugGpioMenu::exchangeLevels()
{
    // The modes are applied before the inputs are read as one mask; the outputs are then driven
    // from the fields.
    m_cyclone->applyGpioModes();
    const int inputs = m_cyclone->getGpioInputs();
    int outputs = 0;
    for (int n = 0; n < PinCount; ++n) {
        // Bit n of the mask is pin n.
        m_inputs[n].value = (inputs >> n) & 1;
        if (m_outputs[n].value)
            outputs |= 1 << n;
    }
    m_cyclone->setGpioOutputs(outputs);
    m_cyclone->update();
    // The page is rebuilt only when the mask changes, not on every tick. The last mask is
    // file-static, so reopening the page with unchanged inputs does not rebuild it.
    if (inputs != lastInputMask) {
        lastInputMask = inputs;
        showThis();
    }
}
