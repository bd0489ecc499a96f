#ifndef APPLICATION_SERIALCONSOLEWAITS_H
#define APPLICATION_SERIALCONSOLEWAITS_H

// The serial test console's fixed waits, in milliseconds. The defaults are
// the unit's, which the factory's tester times its steps by; tests shorten
// them, and on the simulated board the knob console.waits scales them.
struct SerialConsoleWaits
{
    // A test preset loading and its levels settling before they are read
    // (RD_ANA_AUDIO_, RD_AES_AUDIO_), or the calibration preset loading
    // before the calibration starts (SET_CAL_).
    int presetMs = 4000;
    // The calibration running before it is finished (SET_CAL_).
    int calibrationMs = 2000;
    // The remote pins turning inputs before they are read (RD_GPIO_).
    int pinInputsMs = 1000;
    // Each brightness step shown before the next (SET_PWM_).
    int brightnessStepMs = 500;
};

#endif
