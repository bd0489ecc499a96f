#ifndef CONFIG_LOUDNESSTYPE_INSTRUMENTBALLISTIK_H
#define CONFIG_LOUDNESSTYPE_INSTRUMENTBALLISTIK_H

#include "utility/installable.h"

class Instrument;

// The instrument's say in the loudness processor's ballistics words: after a
// loudness type has computed them, the instrument that owns the output may
// replace the first word (its calculateSplBallistik). The instrument layer
// installs the implementation; without one the words stay as computed.
class InstrumentBallistik : public Installable<InstrumentBallistik>
{
public:
    virtual ~InstrumentBallistik() = default;

    virtual void calculateSplBallistik(Instrument *instrument, int &w1) = 0;
};

#endif // CONFIG_LOUDNESSTYPE_INSTRUMENTBALLISTIK_H
