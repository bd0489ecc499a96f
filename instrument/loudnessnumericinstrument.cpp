/*
 * Shows a group's loudness values as numbers, on the common loudness base with both the range and
 * the max bars. The constructor hides the momentary and range lines by default, load tops stored
 * settings up to all seven bars, setupDsp starts the base and then has the DSP controller set up
 * the numeric outputs, and isLraNeeded asks for the range only while its line is on.
 */
#include "instrument/loudnessnumericinstrument.h"

#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "instrument/itubarconfig.h"

#include <QCoreApplication>

LoudnessNumericInstrument::LoudnessNumericInstrument(AudioGroup *group)
    : LoudnessInstrument(group, true, true)
{
    // Momentary and range start hidden; every other bar keeps the state configByGroup gave it.
    getBarConfig()->barAttributeAt(MomentaryOutput)->BargraphEnabled.setValue(false);
    getBarConfig()->barAttributeAt(LraOutput)->BargraphEnabled.setValue(false);
}

LoudnessNumericInstrument::~LoudnessNumericInstrument()
{
    removeViews();
}

void LoudnessNumericInstrument::load(ConfigXmlNode *element)
{
    // Instrument::load reads the stored settings; then bars are appended until there are
    // OutputCount of them, e.g. a preset with four bars gets three more, each switched off.
    Instrument::load(element);
    ItuBarConfig *config = getBarConfig();
    while (int(config->getBarAttributes().size()) < OutputCount) {
        auto *bar = new ::BarAttribute();
        bar->BargraphEnabled.setValue(false);
        config->BarAttribute.append(bar);
    }
}

QString LoudnessNumericInstrument::getLabel() const
{
    return QCoreApplication::translate("LoudnessNumericInstrument", "Loud. Num.");
}

int LoudnessNumericInstrument::getMinPixelWidth()
{
    return 100;
}

int LoudnessNumericInstrument::getMinPixelHeight()
{
    return 30;
}

int LoudnessNumericInstrument::getOrientation() const
{
    return 0;
}

Widget *LoudnessNumericInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

void LoudnessNumericInstrument::setupDsp()
{
    LoudnessInstrument::setupDsp();
    dspControllerInstance().setupLoudnessNumeric(this);
}

MenuScreen *LoudnessNumericInstrument::createMenu()
{
    return makeMenu();
}

QString LoudnessNumericInstrument::getClassName() const
{
    return QStringLiteral("LoudnessNumericInstrument");
}

bool LoudnessNumericInstrument::isLraNeeded()
{
    const ::BarAttribute *bar = getBarConfig()->barAttributeAt(LraOutput);
    // A missing range bar counts as not needed.
    return bar && bar->BargraphEnabled.value;
}

bool LoudnessNumericInstrument::isAllowed(const AudioGroup *, const LoudnessType *loudnessType)
{
    return loudnessType && loudnessType->isLoudnessNumericAllowed();
}
