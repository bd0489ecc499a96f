/*
 * Declares the registry that maps each data-parameter name to a DataParm record and each
 * "parameter$property" key to a property record. It also keeps handler groups and update-order
 * sets keyed by functors that are compared by value. Public calls throw texts on unknown names and
 * refused values. Private helpers do the validation, the dirty marking and the ordered apply pass;
 * the lookup helpers search linearly and return null when nothing matches.
 */
#ifndef LOUDNESSENGINE_FRAMEWORK_DATAPARMS_H
#define LOUDNESSENGINE_FRAMEWORK_DATAPARMS_H

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AFData;
class DataParm;
class DataParmFunctorBase;

// A block's registry of data-parameters and parameter-properties. It
// validates new values, installs them, updates the mirrors and calls the
// handlers, one dirty parameter at a time, in the order the update-order
// pairs allow. Failures are thrown texts.
class DataParms
{
public:
    explicit DataParms(int registryContext = 0);
    ~DataParms();

    DataParms(const DataParms &) = delete;
    DataParms &operator=(const DataParms &) = delete;

    // The registry owns what it is given, also when it refuses it.
    void RegisterDataParm(const std::string &name, std::unique_ptr<DataParm> record);
    void UnregisterDataParm(const std::string &name);
    bool HasDataParm(const std::string &name) const;
    // Takes ownership of the value; returns true when a handler ran.
    bool SetDataParm(const std::string &name, AFData *value);
    const AFData *GetDataParm(const std::string &name) const;
    bool IsDataParmPending(const std::string &name) const;
    void ListDataParms(std::vector<std::string> &names) const;
    int CountDirtyDataParms(bool leaveGlidersOut) const;

    void SetParameterProperty(const std::string &parameter, const std::string &property, AFData *value);
    const AFData *GetParameterProperty(const std::string &parameter, const std::string &property) const;
    bool HasParameterProperty(const std::string &parameter, const std::string &property) const;
    void ListParameterProperties(const std::string &parameter, std::vector<std::string> &names) const;

    void SetUpdateOrder(std::unique_ptr<DataParmFunctorBase> dependent,
                        std::unique_ptr<DataParmFunctorBase> prerequisite);

private:
    typedef std::vector<DataParm *> RecordSet;
    typedef std::vector<DataParmFunctorBase *> FunctorSet;

    void ValidateDataParm(const std::string &name, const AFData *value) const;
    void SetDirty(DataParm *record, bool flag);
    void MarkDirty(DataParmFunctorBase *functor);
    bool UpdateDirtyDataParms();
    void ApplyDataParm(DataParm *record);
    bool CanApply(DataParmFunctorBase *functor) const;
    bool HasUnsetDataParm(DataParmFunctorBase *functor) const;

    const RecordSet *groupOf(const DataParmFunctorBase *functor) const;
    RecordSet *groupOf(const DataParmFunctorBase *functor);
    static FunctorSet *setOf(std::vector<std::pair<DataParmFunctorBase *, FunctorSet>> &table,
                             const DataParmFunctorBase *functor);
    static const FunctorSet *setOf(const std::vector<std::pair<DataParmFunctorBase *, FunctorSet>> &table,
                                   const DataParmFunctorBase *functor);
    const AFData *propertyValue(const std::string &parameter, const char *property) const;

    // Parameter records by name, owned by the registry.
    std::map<std::string, DataParm *> m_parameters;
    // Property records under "parameter$property", owned by the registry.
    std::map<std::string, DataParm *> m_properties;
    // Records grouped by handler, each group keyed by the first matching record's functor.
    std::vector<std::pair<DataParmFunctorBase *, RecordSet>> m_groups;
    // For each handler, the handlers that must be clean and applicable before it runs.
    // m_dependents holds the reverse links, and both tables always gain their entries together.
    std::vector<std::pair<DataParmFunctorBase *, FunctorSet>> m_prerequisites;
    std::vector<std::pair<DataParmFunctorBase *, FunctorSet>> m_dependents;
    std::vector<DataParmFunctorBase *> m_orderFunctors; // owned, from SetUpdateOrder
    // Set while a handler runs, so nested updates apply nothing.
    bool m_busy = false;
    // Dirty records in the order they turned dirty, without duplicates.
    std::vector<DataParm *> m_dirtyList;
};

#endif
