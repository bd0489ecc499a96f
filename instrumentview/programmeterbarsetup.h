#ifndef INSTRUMENTVIEW_PROGRAMMETERBARSETUP_H
#define INSTRUMENTVIEW_PROGRAMMETERBARSETUP_H

class BarAttribute;
class BarConfig;
class BarView;
class LoudnessType;
class MeterScale;
class ProgramMeterInstrument;

// Entry `index` of a bar configuration's bars; null outside the list.
BarAttribute *barAttributeAt(const BarConfig *config, int index);
// Whether entry `index` exists and shows its bar.
bool isBarEnabled(const BarConfig *config, int index);
// The loudness type of the instrument's audio group, or null.
LoudnessType *loudnessTypeOf(const ProgramMeterInstrument *instrument);
// A bar's pictures in the orientation and design, and its peak hold, from
// its block's configuration, its bar settings and its scale; the peak hold
// follows the samples where the scale and the configuration both ask so.
void initConfiguredBar(BarView &bar, int orientation, int design, const BarConfig &config,
                       const BarAttribute &attribute, const MeterScale *scale, bool overlay);
// A programme-meter bar's pictures and peak hold from its configuration,
// its bar settings and its scale.
void initProgramMeterBar(BarView &bar, const ProgramMeterInstrument &instrument,
                         const BarConfig &config, const BarAttribute &attribute,
                         const MeterScale *scale, bool overlay);

#endif
