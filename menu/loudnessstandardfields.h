#ifndef MENU_LOUDNESSSTANDARDFIELDS_H
#define MENU_LOUDNESSSTANDARDFIELDS_H

#include "config/loudnesstype/loudnessmenufields.h"

// The fields each loudness standard adds to the loudness menu: SPL its
// filter, integration and reference level; the five programme-loudness
// standards their scale, the fixed filter, the target level and the time,
// weighting and label pages; Custom also its defaults page.
class LoudnessStandardFields : public LoudnessMenuFields
{
public:
    void addSplFields(SplLoudnessType *type, LoudnessMenu *menu) override;
    void addItuFields(ItuLoudnessType *type, LoudnessMenu *menu) override;
    void addEbuFields(EbuLoudnessType *type, LoudnessMenu *menu) override;
    void addAribFields(AribLoudnessType *type, LoudnessMenu *menu) override;
    void addAtscFields(AtscLoudnessType *type, LoudnessMenu *menu) override;
    void addCustomFields(CustomLoudnessType *type, LoudnessMenu *menu) override;

private:
    static void addProgrammeLoudnessFields(LoudnessMenu *menu);
};

#endif
