// The tables of the instrument factories: the classes a preset or a menu can
// create, by their class names (also their element names in a preset).

#include "instrument/instrument.h"
#include "instrument/aesebustatusinstrument.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrument/infoinstrument.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrument/lrainstrument.h"
#include "instrument/monitoringinstrument.h"
#include "instrument/movingcoilinstrument.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/radarinstrument.h"
#include "instrument/sdiinterfaceinstrument.h"
#include "instrument/splsuminstrument.h"
#include "instrument/timecodereaderinstrument.h"
#include "instrument/vectorscopeinstrument.h"

namespace {

using AudioCreate = Instrument *(*)(AudioGroup *group);
using AudioAllowed = bool (*)(const AudioGroup *group, const LoudnessType *loudnessType);
using NonAudioCreate = Instrument *(*)(NonAudioGroup *group);
using NonAudioAllowed = bool (*)(const NonAudioGroup *group);

// Wraps each class's constructor in a function of the AudioCreate signature, so a table row can
// hold a plain function pointer; the caller owns the new instrument.
template <class T>
Instrument *createAudio(AudioGroup *group)
{
    return new T(group);
}

// The same for non-audio classes, whose constructor takes a NonAudioGroup pointer.
template <class T>
Instrument *createNonAudio(NonAudioGroup *group)
{
    return new T(group);
}

// A class whose creator is null is known by name but not built into this
// program yet: it yields no instrument and is never offered.
struct AudioInstrumentClass
{
    const char *className;
    // Null marks a class that yields no instrument; createByType then returns null and isAllowed
    // false.
    AudioCreate create;
    // May be null; isAllowed then answers false for the class.
    AudioAllowed isAllowed;
};

struct NonAudioInstrumentClass
{
    const char *className;
    NonAudioCreate create;
    NonAudioAllowed isAllowed;
};

// The radar and vectorscope instruments are created from a preset by their
// element names as well, so that a preset can hold them; the menus' offer
// lists do not name them.
const AudioInstrumentClass audioInstrumentClasses[] = {
    {"ProgramMeterInstrument", createAudio<ProgramMeterInstrument>, ProgramMeterInstrument::isAllowed},
    {"MulticorrelatorInstrument", createAudio<MulticorrelatorInstrument>,
     MulticorrelatorInstrument::isAllowed},
    {"LoudnessSumInstrument", createAudio<LoudnessSumInstrument>, LoudnessSumInstrument::isAllowed},
    {"LraInstrument", createAudio<LraInstrument>, LraInstrument::isAllowed},
    {"LoudnessNumericInstrument", createAudio<LoudnessNumericInstrument>,
     LoudnessNumericInstrument::isAllowed},
    {"SplSumInstrument", createAudio<SplSumInstrument>, SplSumInstrument::isAllowed},
    {"DialnormInstrument", createAudio<DialnormInstrument>, DialnormInstrument::isAllowed},
    {"AesEbuStatusInstrument", createAudio<AesEbuStatusInstrument>, AesEbuStatusInstrument::isAllowed},
    {"MonitoringInstrument", createAudio<MonitoringInstrument>, MonitoringInstrument::isAllowed},
    {"MovingCoilInstrument", createAudio<MovingCoilInstrument>, MovingCoilInstrument::isAllowed},
    {"RadarInstrument", createAudio<RadarInstrument>, RadarInstrument::isAllowed},
    {"VectorscopeInstrument", createAudio<VectorscopeInstrument>, VectorscopeInstrument::isAllowed},
};

// The non-audio table, searched only by the NonAudioGroup overloads; a name from one table is
// unknown to the other.
const NonAudioInstrumentClass nonAudioInstrumentClasses[] = {
    {"InfoInstrument", createNonAudio<InfoInstrument>, InfoInstrument::isAllowed},
    {"TimecodeReaderInstrument", createNonAudio<TimecodeReaderInstrument>, TimecodeReaderInstrument::isAllowed},
    {"SdiInterfaceInstrument", createNonAudio<SdiInterfaceInstrument>, SdiInterfaceInstrument::isAllowed},
    {"GlobalKeyboardInstrument", createNonAudio<GlobalKeyboardInstrument>, GlobalKeyboardInstrument::isAllowed},
};

// The row whose name equals className exactly (case-sensitive), or null.
template <typename Row, size_t N>
const Row *findClass(const Row (&rows)[N], const QString &className)
{
    // A linear scan in table order; if a name appeared twice, the first row would win.
    for (const Row &row : rows) {
        // Comparing with QLatin1String avoids building a QString for each row.
        if (className == QLatin1String(row.className))
            return &row;
    }
    return nullptr;
}

template <typename Row, size_t N>
QStringList classNames(const Row (&rows)[N])
{
    // Lists every row in table order, including rows whose creator or isAllowed is null, so a
    // caller that only wants classes it can offer must also ask isAllowed.
    QStringList names;
    for (const Row &row : rows)
        names << QLatin1String(row.className);
    return names;
}

} // namespace

// An unknown name or a row without a creator yields null; otherwise the group goes unchanged to
// the class's constructor.
Instrument *Instrument::createByType(const QString &className, AudioGroup *group)
{
    const AudioInstrumentClass *row = findClass(audioInstrumentClasses, className);
    return row && row->create ? row->create(group) : nullptr;
}

Instrument *Instrument::createByType(const QString &className, NonAudioGroup *group)
{
    const NonAudioInstrumentClass *row = findClass(nonAudioInstrumentClasses, className);
    return row && row->create ? row->create(group) : nullptr;
}

// True only when the row exists, has a creator and has an isAllowed that answers true for this
// group and loudness type.
bool Instrument::isAllowed(const QString &className, const AudioGroup *group,
                           const LoudnessType *loudnessType)
{
    const AudioInstrumentClass *row = findClass(audioInstrumentClasses, className);
    // The checks short-circuit left to right, so the class's isAllowed is called only for a known
    // class with a creator.
    return row && row->create && row->isAllowed && row->isAllowed(group, loudnessType);
}

// The non-audio form follows the same rule, with no loudness type to pass on.
bool Instrument::isAllowed(const QString &className, const NonAudioGroup *group)
{
    const NonAudioInstrumentClass *row = findClass(nonAudioInstrumentClasses, className);
    return row && row->create && row->isAllowed && row->isAllowed(group);
}

// Lists the audio table's names, radar and vectorscope included.
QStringList Instrument::audioInstrumentClassNames()
{
    return classNames(audioInstrumentClasses);
}

QStringList Instrument::nonAudioInstrumentClassNames()
{
    return classNames(nonAudioInstrumentClasses);
}
