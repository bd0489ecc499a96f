/*
 * Holds one parameter's current and previous values and its handler, plus two block-side pointers
 * that mirror the current value as an object and as its first real.
 */
#include "loudnessengine/framework/dataparm.h"

#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/dataparmfunctor.h"

DataParm::DataParm(const std::string &parameterName, AFData **object, const double **element,
                   std::unique_ptr<DataParmFunctorBase> handler)
    : name(parameterName), objectMirror(object), elementMirror(element), functor(handler.release())
{
    // Mirrors start null, so the block sees no value before the first set.
    if (objectMirror)
        *objectMirror = nullptr;
    if (elementMirror)
        *elementMirror = nullptr;
}

DataParm::DataParm(const std::string &parameterName)
    : name(parameterName)
{
}

DataParm::~DataParm()
{
    delete value;
    delete previousValue;
    delete functor;
}

void DataParm::updateMirrors()
{
    if (objectMirror)
        *objectMirror = value;
    // A Real value exposes its first real, or null when it has none; String and Complex expose
    // null; any other type leaves the element mirror as it was.
    if (elementMirror && value) {
        if (value->type == AF_REAL)
            *elementMirror = value->reals.empty() ? nullptr : value->reals.data();
        else if (value->type == AF_STRING || value->type == AF_COMPLEX)
            *elementMirror = nullptr;
    }
}
