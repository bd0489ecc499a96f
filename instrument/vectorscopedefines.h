#ifndef INSTRUMENT_VECTORSCOPEDEFINES_H
#define INSTRUMENT_VECTORSCOPEDEFINES_H

// The enumerations of the vectorscope. Their item lists are the registry's
// (enumItems<E>()), empty until initVectorscopeDefines runs.

enum VectorscopeGridLine { VectorscopeGridLineFine, VectorscopeGridLineNormal };
enum VectorscopeGridType { VectorscopeGridTypeLR, VectorscopeGridTypeMS };
enum VectorscopeAgc { VectorscopeAgcFast, VectorscopeAgcSlow };
enum VectorscopeChannelMode { VectorscopeChannelMode2, VectorscopeChannelMode4 };

// Appends the four lists; run once by initAllDefines.
void initVectorscopeDefines();

#endif // INSTRUMENT_VECTORSCOPEDEFINES_H
