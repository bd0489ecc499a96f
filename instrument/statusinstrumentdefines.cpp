#include "instrument/statusinstrumentdefines.h"

#include "datamodel/enumitems.h"

namespace {

const EnumItemRecord<AesEbuStatusMode> aesEbuStatusModeItems[] = {
    {AesEbuStatusModeStatus, "AesEbuStatusModeStatus", "Status"},
    {AesEbuStatusModeBinary, "AesEbuStatusModeBinary", "Binary"},
    {AesEbuStatusModeCommon, "AesEbuStatusModeCommon", "Common"},
    {AesEbuStatusModeAudio, "AesEbuStatusModeAudio", "Audio"},
};

const EnumItemRecord<TimecodeType> timecodeTypeItems[] = {
    {TimecodeTypeLtc, "TimecodeTypeLtc", "LTC"},
    {TimecodeTypeVitc, "TimecodeTypeVitc", "VITC"},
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
