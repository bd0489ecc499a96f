#ifndef INSTRUMENT_RTADEFINES_H
#define INSTRUMENT_RTADEFINES_H

// The enumerations of the real-time analyser. Their item lists are the
// registry's (enumItems<E>()), empty until initRtaDefines runs.

enum RtaRange { RtaRangeLF, RtaRangeNorm };
enum RtaFilter { RtaFilter_1_3, RtaFilter_1_6 };
enum RtaBarOrganization { RtaBarOrganizationSingle, RtaBarOrganizationGroup, RtaBarOrganizationBlock };
enum RtaResolution { RtaResolution3dB, RtaResolution6dB, RtaResolution9dB };
enum RtaBallistics { RtaBallisticsImpulse, RtaBallisticsFast, RtaBallisticsSlow, RtaBallisticsPeak };
enum RtaWeightingFilter { RtaWeightingFilterLinear, RtaWeightingFilterAwt, RtaWeightingFilterCwt };

// Appends the six lists; run once by initAllDefines.
void initRtaDefines();

#endif // INSTRUMENT_RTADEFINES_H
