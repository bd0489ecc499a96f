/*
 * Acts on the reboot question: yes saves the configuration through the host, and no cancels
 * through the frame, then starts touch calibration if it is requested.
 */
#include "menubase/rebootquestionevent.h"

#include "menubase/menuframe.h"
#include "menubase/menuhost.h"

void RebootQuestionEvent::onAnswer(bool yes)
{
    MenuHost *host = MenuHost::instance();
    if (yes) {
        if (host)
            host->saveConfiguration();
        return;
    }
    if (menuFrame)
        menuFrame->onCancelButtonImpl();
    if (host && host->touchCalibrationRequested())
        host->startTouchCalibration();
}
