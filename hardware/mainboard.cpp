#include "hardware/mainboard.h"

// The mainboard the program runs on, fixed once by the start-up.
int mainboardType = 0;
bool hardwarePresent = false;

int AesStatusLock = 0x01;
int AesStatusSignal = 0x02;
int AesStatusParityOk = 0x10;
int AesStatusInvalid = 0x20;

namespace {

const int SdiMainboard = 7;
const int StandardMainboard = 0;

} // namespace

bool isSdiMainboard()
{
    return mainboardType == SdiMainboard;
}

bool isStandardMainboard()
{
    return mainboardType == StandardMainboard;
}

bool isAlternativeMainboard()
{
    return false;
}

int getDspChipCount()
{
    return 1;
}
