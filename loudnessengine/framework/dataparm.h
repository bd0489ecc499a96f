#ifndef LOUDNESSENGINE_FRAMEWORK_DATAPARM_H
#define LOUDNESSENGINE_FRAMEWORK_DATAPARM_H

#include <memory>
#include <string>

class AFData;
class DataParmFunctorBase;

// One data-parameter or parameter-property. The registry owns the values and
// the functor. The object mirror always points at the current value; the
// element mirror at the current value's first real (Real values only, so a
// block never reads text or complex storage as doubles).
class DataParm
{
public:
    // The record owns `functor` from the call on, also when it throws.
    DataParm(const std::string &name, AFData **objectMirror, const double **elementMirror = nullptr,
             std::unique_ptr<DataParmFunctorBase> functor = nullptr);
    // A property record: no mirrors, no functor.
    explicit DataParm(const std::string &name);
    ~DataParm();

    DataParm(const DataParm &) = delete;
    DataParm &operator=(const DataParm &) = delete;

    void updateMirrors();

    std::string name;
    AFData *value = nullptr;
    AFData *previousValue = nullptr;
    AFData **objectMirror = nullptr;
    const double **elementMirror = nullptr;
    DataParmFunctorBase *functor = nullptr;
    bool dirty = false;
};

#endif
