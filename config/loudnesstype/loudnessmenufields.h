#ifndef CONFIG_LOUDNESSTYPE_LOUDNESSMENUFIELDS_H
#define CONFIG_LOUDNESSTYPE_LOUDNESSMENUFIELDS_H

#include "utility/installable.h"

class AribLoudnessType;
class AtscLoudnessType;
class CustomLoudnessType;
class EbuLoudnessType;
class ItuLoudnessType;
class LoudnessMenu;
class SplLoudnessType;

// The fields each loudness standard adds to the loudness menu: one body per
// standard, kept with the loudness menu, which installs the implementation.
// Without one, a type adds no fields.
class LoudnessMenuFields : public Installable<LoudnessMenuFields>
{
public:
    virtual ~LoudnessMenuFields() = default;

    virtual void addSplFields(SplLoudnessType *type, LoudnessMenu *menu) = 0;
    virtual void addItuFields(ItuLoudnessType *type, LoudnessMenu *menu) = 0;
    virtual void addEbuFields(EbuLoudnessType *type, LoudnessMenu *menu) = 0;
    virtual void addAribFields(AribLoudnessType *type, LoudnessMenu *menu) = 0;
    virtual void addAtscFields(AtscLoudnessType *type, LoudnessMenu *menu) = 0;
    virtual void addCustomFields(CustomLoudnessType *type, LoudnessMenu *menu) = 0;
};

#endif // CONFIG_LOUDNESSTYPE_LOUDNESSMENUFIELDS_H
