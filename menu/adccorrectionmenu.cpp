/*
 * Shows one gain correction field per shown channel, and every edit goes to the board and to the
 * FPGA. Auto-calibration zeroes the corrections and registers a timer. The timer calls
 * onCalibrationStep each frame, which waits SettleMs, drops the ring's backlog, then copies words
 * into m_words and feeds them to m_calibration. At the end it sets the corrections, stores them
 * and rebuilds the page. While m_phase is not Idle, updateMainButtons leaves the board alone, so
 * the zeroed corrections hold during the measurement.
 */
#include "menu/adccorrectionmenu.h"

#include "hardware/board/board.h"
#include "hardware/board/cyclone.h"
#include "hardware/sscring.h"
#include "menubase/group.h"
#include "menubase/menubutton.h"
#include "menubase/timerregistry.h"
#include "utility/microseconds.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace {

// Whole milliseconds from the microsecond clock, truncated; used only for the settle deadline.
qint64 nowMs()
{
    return qint64(getMicroseconds() / 1000);
}

} // namespace

void AdcCalibrationTimer::onTimer()
{
    m_menu->onCalibrationStep();
}

// Without a Cyclone, given or global, the FPGA setup below and every applyCorrections are skipped;
// the board values are still written and stored.
AdcCorrectionMenu::AdcCorrectionMenu(Board *board, Cyclone *cyclone)
    : m_board(board),
      m_cyclone(cyclone ? cyclone : cycloneInstance),
      m_phase(Idle),
      m_settleUntilMs(0),
      m_timer(std::make_unique<AdcCalibrationTimer>(this))
{
    // Fields read zero until show fills them from the board.
    for (NumericAttribute<float> &correction : m_corrections)
        correction.value = 0.0f;
    if (m_cyclone) {
        m_cyclone->routeBoardInputsToSam(m_board);
        m_cyclone->updateInternalReferenceSamplerate();
        m_cyclone->readStatus();
        m_cyclone->writeAdcGains();
    }
}

// The timer is owned through m_timer; the registry is told to forget it before the menu and its
// timer go away.
AdcCorrectionMenu::~AdcCorrectionMenu()
{
    if (TimerRegistry *registry = TimerRegistry::instance())
        registry->forgetTimer(m_timer.get());
}

void AdcCorrectionMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    newRow();
    for (int n = 0; n < ShownChannels; ++n) {
        NumericAttribute<float> &correction = m_corrections[n];
        // Range -5 to +5 dB with default 0, starting from the board's current correction; the row
        // below edits in steps of 0.05.
        correction.init(nullptr, QString(), tr("Channel ") + QString::number(n + 1),
                        m_board->getAdcCorrection(n), -5.0f, 5.0f, 0.0f, QStringLiteral("dB"));
        correction.format = "%.2f";
        std::printf(" Analog Wert: Cha %i  --> %4.2f\n", n, double(correction.value));
        addCompactFieldRow(&correction, 0.05f, true);
    }
    newRow();
    auto *calibrate = new MenuButton(m_mainList, tr("Auto-Calibrate (+23 dBu input)"));
    calibrate->m_pressedEvents.addEvent(AdcCorrectionMenuEvent::createEvent(this, &AdcCorrectionMenu::onCalibrate));
    finishContent();
}

QString AdcCorrectionMenu::getTitle()
{
    return tr("ADC Correction, board in slot %1").arg(m_board->getSlot() + 1);
}

QString AdcCorrectionMenu::getHelpName()
{
    return QStringLiteral("AdcCorrectionMenu");
}

void AdcCorrectionMenu::applyCorrections()
{
    if (m_cyclone)
        m_cyclone->writeAdcGains();
}

// Every edit is heard at once. Only the shown channels take their fields'
// values; the others keep what the board holds.
void AdcCorrectionMenu::updateMainButtons()
{
    MenuScreen::updateMainButtons();
    // During a calibration the fields keep their old values, so writing them here would undo the
    // zeroing done by onCalibrate.
    if (isCalibrating())
        return;
    for (int n = 0; n < ShownChannels; ++n)
        m_board->setAdcCorrection(n, m_corrections[n].value);
    applyCorrections();
}

bool AdcCorrectionMenu::onSave()
{
    m_board->storeAdcCorrection();
    return true;
}

bool AdcCorrectionMenu::onBack()
{
    // Leaving the page keeps the edits, just as saving does.
    m_board->storeAdcCorrection();
    return true;
}

bool AdcCorrectionMenu::onCancel()
{
    // Goes back to the stored corrections and makes the FPGA use them again, since edits were
    // already applied live.
    m_board->loadAdcCorrection();
    applyCorrections();
    return true;
}

void AdcCorrectionMenu::onCalibrate()
{
    if (isCalibrating())
        return;
    // Zeroed corrections make the measurement read the bare converter.
    for (int n = 0; n < ShownChannels; ++n)
        m_board->setAdcCorrection(n, 0.0f);
    applyCorrections();
    m_calibration.reset();
    // Full-size buffer so that each piece lands at the offset of the words already taken.
    m_words.assign(std::size_t(AdcCalibration::WordCount), 0);
    m_phase = Settling;
    m_settleUntilMs = nowMs() + SettleMs;
    if (TimerRegistry *registry = TimerRegistry::instance())
        registry->addTimer(m_timer.get());
}

void AdcCorrectionMenu::onCalibrationStep()
{
    // The settle step returns at once, so the first words are taken on the next frame.
    if (m_phase == Settling && nowMs() >= m_settleUntilMs) {
        // The words received before the converters settled are dropped.
        sscReleaseRx(sscGetRxAvailable());
        m_phase = Collecting;
        return;
    }
    if (m_phase == Collecting)
        collectWords();
}

// Takes what the ring holds now, at most the words still missing.
void AdcCorrectionMenu::collectWords()
{
    // Never more than the measurement still needs. For example, after 40000 of 96000 words, a ring
    // holding 70000 gives 56000, copied to index 40000.
    const int count = std::min(sscGetRxAvailable(), m_calibration.missing());
    if (count > 0) {
        uint32_t *target = m_words.data() + (AdcCalibration::WordCount - m_calibration.missing());
        sscCopyRx(sscGetRxReadPos(), count, target);
        // Releasing after the copy frees that part of the ring for the receiver.
        sscReleaseRx(count);
        m_calibration.feed(target, count);
    }
    if (m_calibration.isComplete())
        finishCalibration();
}

void AdcCorrectionMenu::finishCalibration()
{
    if (TimerRegistry *registry = TimerRegistry::instance())
        registry->removeTimer(m_timer.get());
    m_phase = Idle;
    for (int n = 0; n < ShownChannels; ++n) {
        const double level = m_calibration.level(n);
        std::printf("%i: %.3f\n", n, level);
        const double correction = AdcCalibration::correctionFor(level);
        // A correction below 10 dB in size is taken; a larger one keeps the field's value. For
        // example, level -1.6 gives +0.6, which is taken; level -12.5 gives 11.5, which is
        // rejected.
        m_board->setAdcCorrection(n, AdcCalibration::isAcceptable(correction) ? float(correction)
                                                                               : m_corrections[n].value);
        // The field shows whatever the board now holds.
        m_corrections[n].value = m_board->getAdcCorrection(n);
    }
    std::printf("\n");
    applyCorrections();
    m_board->storeAdcCorrection();
    // Swapping with an empty vector gives up the buffer's memory, not only its contents.
    std::vector<uint32_t>().swap(m_words);
    // Rebuilds the page, so the fields show the new corrections.
    showThis();
}
