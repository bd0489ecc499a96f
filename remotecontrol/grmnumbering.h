#ifndef REMOTECONTROL_GRMNUMBERING_H
#define REMOTECONTROL_GRMNUMBERING_H

#include <QString>

#include <cstdint>

// The console's 65 gain-reduction meters: meter index 1 to 65, eight meter
// types, display names and the remote parameter numbers of the client's
// tables. Indexes and numbers are compared as unsigned; any other index
// stands for the first subgroup meter.
enum GrmType {
    GrmTypeSubgroup,
    GrmTypePrgA,
    GrmTypePrgB,
    GrmTypeRec,
    GrmType51A,
    GrmType51B,
    GrmTypeNX,
    GrmTypeAux,
};

int32_t getGrmType(int32_t index);
int32_t getGrmIndex(int32_t type, int32_t number);
bool isGrmType(int32_t index, int32_t type);
// Subgroup, N-X and Aux: types of more than one meter, named with a number.
bool isGrmNumbered(int32_t index);
int32_t getGrmNumber(int32_t index);
int32_t getGrmTypeCount(int32_t type);
int32_t getGrmParameterNumber(int32_t index);
QString getGrmTypeName(int32_t type);
QString getGrmName(int32_t index);

#endif
