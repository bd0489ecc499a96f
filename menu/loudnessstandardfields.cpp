/*
 * Supplies each standard's rows when a loudness type adds its fields to the loudness menu. Every
 * method ignores its type argument and calls the menu's add methods in display order. The four
 * named programme-loudness standards share one list, and Custom appends the defaults button after
 * it.
 */
#include "menu/loudnessstandardfields.h"

#include "menu/loudnessmenu.h"

void LoudnessStandardFields::addSplFields(SplLoudnessType *, LoudnessMenu *menu)
{
    // SPL is the only standard offering a choice among several filters, five in all.
    menu->addFilterField({WeightingFilterLinear, WeightingFilterAwt, WeightingFilterCwt, WeightingFilterCCIR,
                          WeightingFilterITU});
    menu->addSplIntegrationField();
    menu->addReferenceField();
}

void LoudnessStandardFields::addProgrammeLoudnessFields(LoudnessMenu *menu)
{
    menu->addLoudnessScaleField();
    // The one filter of programme loudness: shown, never changed.
    menu->addFilterField({WeightingFilterITU});
    menu->addTargetField();
    menu->addTimeConfigureField();
    menu->addChannelWeightingsConfigureField();
    menu->addLabelConfigureField();
}

void LoudnessStandardFields::addItuFields(ItuLoudnessType *, LoudnessMenu *menu)
{
    addProgrammeLoudnessFields(menu);
}

void LoudnessStandardFields::addEbuFields(EbuLoudnessType *, LoudnessMenu *menu)
{
    addProgrammeLoudnessFields(menu);
}

void LoudnessStandardFields::addAribFields(AribLoudnessType *, LoudnessMenu *menu)
{
    addProgrammeLoudnessFields(menu);
}

void LoudnessStandardFields::addAtscFields(AtscLoudnessType *, LoudnessMenu *menu)
{
    addProgrammeLoudnessFields(menu);
}

void LoudnessStandardFields::addCustomFields(CustomLoudnessType *, LoudnessMenu *menu)
{
    addProgrammeLoudnessFields(menu);
    // Custom alone gets the defaults button, after the shared rows.
    menu->addSetToDefaultField();
}
