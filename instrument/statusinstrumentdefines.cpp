/*
 * Registers the item lists of the AES3 status mode and timecode type enumerations with the enum
 * registry, so enumItems<E>() yields them once both init functions have run.
 */
#include "instrument/statusinstrumentdefines.h"

#include "datamodel/enumitems.h"

namespace {

// One record per value in enum order, pairing it with its stored name and a label translated in
// the SettingsAesEbuStatusMode context.
const EnumItemRecord<AesEbuStatusMode> aesEbuStatusModeItems[] = {
    {AesEbuStatusModeStatus, "AesEbuStatusModeStatus", QT_TRANSLATE_NOOP("SettingsAesEbuStatusMode", "Status")},
    {AesEbuStatusModeBinary, "AesEbuStatusModeBinary", QT_TRANSLATE_NOOP("SettingsAesEbuStatusMode", "Binary")},
    {AesEbuStatusModeCommon, "AesEbuStatusModeCommon", QT_TRANSLATE_NOOP("SettingsAesEbuStatusMode", "Common")},
    {AesEbuStatusModeAudio, "AesEbuStatusModeAudio", QT_TRANSLATE_NOOP("SettingsAesEbuStatusMode", "Audio")},
};

const EnumItemRecord<TimecodeType> timecodeTypeItems[] = {
    {TimecodeTypeLtc, "TimecodeTypeLtc", QT_TRANSLATE_NOOP("SettingsTimecodeType", "LTC")},
    {TimecodeTypeVitc, "TimecodeTypeVitc", QT_TRANSLATE_NOOP("SettingsTimecodeType", "VITC")},
};

} // namespace

void initAesEbuStatusDefines()
{
    addEnumItems(aesEbuStatusModeItems, "AesEbuStatusMode");
}

void initTimecodeReaderDefines()
{
    addEnumItems(timecodeTypeItems, "TimecodeType");
}
