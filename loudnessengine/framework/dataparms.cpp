/*
 * Keeps a block's data-parameters and their properties in name-keyed maps, and drives their
 * handlers through tables keyed by functor. SetDataParm validates a value against the parameter's
 * DataType, Min and Max properties and installs it, keeping the former value for rollback. It then
 * marks the handler's group and all dependent groups dirty. UpdateDirtyDataParms applies dirty
 * records one at a time, once a handler's group is fully set and its prerequisites are clean and
 * applicable. Functors are matched by value, so separate functor objects for one block and handler
 * share a group and an order entry.
 */
#include "loudnessengine/framework/dataparms.h"

#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/dataparm.h"
#include "loudnessengine/framework/dataparmfunctor.h"
#include "loudnessengine/framework/formaterrortext.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Properties are stored under "parameter$property", e.g. "Gain" and "Max" give "Gain$Max".
std::string propertyKey(const std::string &parameter, const std::string &property)
{
    return parameter + "$" + property;
}

// Gives 0 for a missing or empty value, so a property with no reals reads as 0.
double firstNumber(const AFData *value)
{
    return value && !value->reals.empty() ? value->reals[0] : 0.0;
}

} // namespace

DataParms::DataParms(int)
{
}

// Record functors are freed by their records; only the functors handed over by SetUpdateOrder or
// UnregisterDataParm are freed here. The group and order-table keys are borrowed from these two
// sources.
DataParms::~DataParms()
{
    for (auto &entry : m_parameters)
        delete entry.second;
    for (auto &entry : m_properties)
        delete entry.second;
    for (DataParmFunctorBase *functor : m_orderFunctors)
        delete functor;
}

const DataParms::RecordSet *DataParms::groupOf(const DataParmFunctorBase *functor) const
{
    for (const auto &group : m_groups) {
        // Matched through the functor's operator==, not by pointer.
        if (*group.first == *functor)
            return &group.second;
    }
    return nullptr;
}

DataParms::RecordSet *DataParms::groupOf(const DataParmFunctorBase *functor)
{
    for (auto &group : m_groups) {
        if (*group.first == *functor)
            return &group.second;
    }
    return nullptr;
}

DataParms::FunctorSet *DataParms::setOf(std::vector<std::pair<DataParmFunctorBase *, FunctorSet>> &table,
                                        const DataParmFunctorBase *functor)
{
    for (auto &entry : table) {
        if (*entry.first == *functor)
            return &entry.second;
    }
    return nullptr;
}

const DataParms::FunctorSet *DataParms::setOf(
    const std::vector<std::pair<DataParmFunctorBase *, FunctorSet>> &table, const DataParmFunctorBase *functor)
{
    for (const auto &entry : table) {
        if (*entry.first == *functor)
            return &entry.second;
    }
    return nullptr;
}

void DataParms::RegisterDataParm(const std::string &name, std::unique_ptr<DataParm> owned)
{
    // On a duplicate name the unique_ptr still holds the record and frees it as the throw leaves
    // the call.
    if (m_parameters.count(name))
        throw FormatErrorText("A data-parameter of name '%s' has already been registered.", name.c_str());
    DataParm *record = owned.get();
    // Inserted before release, so a failing insert still frees the record.
    m_parameters.emplace(name, record);
    owned.release();
    if (!record->functor)
        return;
    // Records whose functors compare equal share one group, keyed by the first such functor
    // registered.
    RecordSet *group = groupOf(record->functor);
    if (!group) {
        m_groups.emplace_back(record->functor, RecordSet());
        group = &m_groups.back().second;
    }
    group->push_back(record);
    // Each handler gets an entry in both order tables at once, which keeps the two tables
    // parallel.
    if (!setOf(m_prerequisites, record->functor)) {
        m_prerequisites.emplace_back(record->functor, FunctorSet());
        m_dependents.emplace_back(record->functor, FunctorSet());
    }
}

void DataParms::UnregisterDataParm(const std::string &name)
{
    auto it = m_parameters.find(name);
    if (it == m_parameters.end())
        throw AFErrorText("A data-parameter of this name has not been registered.");
    DataParm *record = it->second;
    if (record->value)
        throw AFErrorText("A data-parameter may not be unregistered, after it has been given a value.");
    if (record->functor) {
        // The record is taken out of every group, not only its own, so no group keeps a pointer to
        // it after deletion.
        for (auto groupIt = m_groups.begin(); groupIt != m_groups.end(); ++groupIt) {
            RecordSet &group = groupIt->second;
            group.erase(std::remove(group.begin(), group.end(), record), group.end());
        }
        if (record->dirty) {
            std::fprintf(stderr, "Warning in DataParms::UnregisterDataParm() : Unregistering parameter '%s' which is dirty.\n",
                         name.c_str());
            SetDirty(record, false);
        }
        // The functor may key the group and the order tables: keep it alive
        // there by handing it over to the registry's own functor list when
        // it is such a key, so no table is left with a released key.
        bool isKey = false;
        // Keys are compared by pointer here, since only this exact object would be left dangling.
        for (const auto &group : m_groups)
            isKey = isKey || group.first == record->functor;
        for (const auto &entry : m_prerequisites)
            isKey = isKey || entry.first == record->functor;
        if (isKey)
            m_orderFunctors.push_back(record->functor);
        else
            delete record->functor;
        record->functor = nullptr;
    }
    delete record;
    m_parameters.erase(it);
}

bool DataParms::HasDataParm(const std::string &name) const
{
    return m_parameters.count(name) != 0;
}

void DataParms::ValidateDataParm(const std::string &name, const AFData *value) const
{
    // DataType compares the property's first number with the value's type code; a null value fails
    // every property that is present.
    if (const AFData *dataType = propertyValue(name, "DataType")) {
        if (!value || static_cast<int>(firstNumber(dataType)) != value->type)
            throw AFErrorText("Data type mismatch.");
    }
    if (const AFData *minimum = propertyValue(name, "Min")) {
        if (!value || value->type != AF_REAL)
            throw AFErrorText("Property 'Min' is not valid for non-REAL data types.");
        const double bound = firstNumber(minimum);
        // Each of the first count reals is checked, e.g. Min 0 with reals {2, -1} throws at the
        // second.
        for (int32_t i = 0; i < value->count; ++i) {
            if (value->reals[i] < bound)
                throw AFErrorText("Data below parameter minimum.");
        }
    }
    if (const AFData *maximum = propertyValue(name, "Max")) {
        if (!value || value->type != AF_REAL)
            throw AFErrorText("Property 'Max' is not valid for non-REAL data types.");
        const double bound = firstNumber(maximum);
        for (int32_t i = 0; i < value->count; ++i) {
            if (value->reals[i] > bound)
                throw AFErrorText("Data above parameter maximum.");
        }
    }
}

bool DataParms::SetDataParm(const std::string &name, AFData *value)
{
    // Owned from here on, so any throw below frees the offered value.
    std::unique_ptr<AFData> offered(value);
    auto it = m_parameters.find(name);
    if (it == m_parameters.end())
        throw FormatErrorText("No data-parameter named '%s' has been registered.", name.c_str());
    // Validation comes before any change, so a refused value leaves the record untouched.
    ValidateDataParm(name, value);
    DataParm *record = it->second;
    // Only one older value is kept: the former value becomes previousValue, for ApplyDataParm to
    // roll back to.
    delete record->previousValue;
    record->previousValue = record->value;
    record->value = offered.release();
    record->updateMirrors();
    // A record without a handler is stored and mirrored but never made dirty.
    if (record->functor) {
        SetDirty(record, true);
        MarkDirty(record->functor);
    }
    // True when at least one handler ran, possibly one for another record that had been waiting.
    return UpdateDirtyDataParms();
}

const AFData *DataParms::GetDataParm(const std::string &name) const
{
    auto it = m_parameters.find(name);
    if (it == m_parameters.end())
        throw FormatErrorText("No parameter of name '%s' has been registered.", name.c_str());
    return it->second->value;
}

bool DataParms::IsDataParmPending(const std::string &name) const
{
    auto it = m_parameters.find(name);
    if (it == m_parameters.end())
        throw FormatErrorText("No parameter of name '%s' has been registered.", name.c_str());
    // Pending while dirty or while never given a value.
    return it->second->dirty || !it->second->value;
}

void DataParms::ListDataParms(std::vector<std::string> &names) const
{
    for (const auto &entry : m_parameters) {
        // Names containing '$', the separator of property keys, are left out.
        if (entry.first.find('$') == std::string::npos)
            names.push_back(entry.first);
    }
}

int DataParms::CountDirtyDataParms(bool leaveGlidersOut) const
{
    int count = 0;
    for (const auto &entry : m_parameters) {
        if (!entry.second->dirty)
            continue;
        if (leaveGlidersOut) {
            // A parameter counts as a glider when the first number of its IsGlider property is
            // exactly 1.
            const AFData *isGlider = propertyValue(entry.first, "IsGlider");
            if (isGlider && firstNumber(isGlider) == 1.0)
                continue;
        }
        ++count;
    }
    return count;
}

void DataParms::SetDirty(DataParm *record, bool flag)
{
    // Appending only on a change from clean to dirty keeps the list free of duplicates, in the
    // order records turned dirty.
    if (flag && !record->dirty)
        m_dirtyList.push_back(record);
    if (!flag)
        m_dirtyList.erase(std::remove(m_dirtyList.begin(), m_dirtyList.end(), record), m_dirtyList.end());
    record->dirty = flag;
}

void DataParms::MarkDirty(DataParmFunctorBase *functor)
{
    if (RecordSet *group = groupOf(functor)) {
        for (DataParm *record : *group)
            SetDirty(record, true);
    }
    // Dependents are walked on a copy and recursively, so marking reaches dependents of
    // dependents.
    if (const FunctorSet *dependents = setOf(m_dependents, functor)) {
        const FunctorSet copy = *dependents;
        for (DataParmFunctorBase *dependent : copy)
            MarkDirty(dependent);
    }
}

bool DataParms::UpdateDirtyDataParms()
{
    // Iterates over a copy, since applying a record removes it from m_dirtyList.
    const std::vector<DataParm *> pending = m_dirtyList;
    for (DataParm *record : pending) {
        // m_busy makes a call from inside a handler, such as a nested SetDataParm, apply nothing
        // and return false; its dirty records wait for the outer call.
        if (m_busy || !CanApply(record->functor))
            continue;
        m_busy = true;
        try {
            ApplyDataParm(record);
        } catch (...) {
            // The flag is cleared before rethrowing so later updates can run; the remaining
            // records stay dirty.
            m_busy = false;
            throw;
        }
        m_busy = false;
        // After one successful apply the scan starts over, because clearing that record may
        // unblock others; the result stays true.
        UpdateDirtyDataParms();
        return true;
    }
    return false;
}

void DataParms::ApplyDataParm(DataParm *record)
{
    // The value is present here: UpdateDirtyDataParms applies a record only after CanApply found
    // no unset value in its group.
    try {
        (*record->functor)(record->name, *record->value);
    } catch (...) {
        // Whatever stopped the handler (a refused value, memory running
        // out), the parameter goes back to the value it had.
        delete record->value;
        record->value = record->previousValue;
        record->previousValue = nullptr;
        record->updateMirrors();
        // Without a value to return to, the element mirror must not keep
        // pointing into the released value.
        if (!record->value && record->elementMirror)
            *record->elementMirror = nullptr;
        throw;
    }
    // Only a successful call clears the dirty flag and frees the old value; after a rollback the
    // record stays in the dirty list.
    SetDirty(record, false);
    delete record->previousValue;
    record->previousValue = nullptr;
}

bool DataParms::HasUnsetDataParm(DataParmFunctorBase *functor) const
{
    // A handler waits until every record in its group has a value, e.g. with "Freq" and "Q" on one
    // handler, setting only Freq calls nothing.
    const RecordSet *group = groupOf(functor);
    if (!group)
        return false;
    for (const DataParm *record : *group) {
        if (!record->value)
            return true;
    }
    return false;
}

bool DataParms::CanApply(DataParmFunctorBase *functor) const
{
    // A null functor never applies.
    if (!functor || HasUnsetDataParm(functor))
        return false;
    if (const FunctorSet *prerequisites = setOf(m_prerequisites, functor)) {
        for (DataParmFunctorBase *prerequisite : *prerequisites) {
            // Each prerequisite needs a clean group and must itself be applicable, checked
            // recursively down the chain.
            if (const RecordSet *group = groupOf(prerequisite)) {
                for (const DataParm *record : *group) {
                    if (record->dirty)
                        return false;
                }
            }
            if (!CanApply(prerequisite))
                return false;
        }
    }
    return true;
}

void DataParms::SetParameterProperty(const std::string &parameter, const std::string &property, AFData *value)
{
    std::unique_ptr<AFData> offered(value);
    // Checked before any field is read; the offered value is freed on this and every later throw.
    if (!value)
        throw FormatErrorText("NULL-valued parameter-property is not allowed (%s.%s).", parameter.c_str(),
                              property.c_str());
    if (value->type != AF_STRING && value->type != AF_REAL)
        throw AFErrorText("Illegal data-type for parameter properies.");
    if (value->dims.size() > 1)
        throw AFErrorText("Dimension > 1 not allowed for parameter properies.");
    const std::string key = propertyKey(parameter, property);
    auto it = m_properties.find(key);
    // Property records are made on first use, without mirrors or functor; a repeated set frees and
    // replaces the old value.
    if (it == m_properties.end()) {
        auto made = std::make_unique<DataParm>(key);
        it = m_properties.emplace(key, made.get()).first;
        made.release();
    }
    DataParm *record = it->second;
    delete record->value;
    record->value = offered.release();
}

const AFData *DataParms::propertyValue(const std::string &parameter, const char *property) const
{
    auto it = m_properties.find(propertyKey(parameter, property));
    // Null for a missing property, where GetParameterProperty throws instead.
    return it == m_properties.end() ? nullptr : it->second->value;
}

const AFData *DataParms::GetParameterProperty(const std::string &parameter, const std::string &property) const
{
    const std::string key = propertyKey(parameter, property);
    auto it = m_properties.find(key);
    if (it == m_properties.end())
        throw FormatErrorText("No parameter-property of name '%s' has been registered.", key.c_str());
    return it->second->value;
}

bool DataParms::HasParameterProperty(const std::string &parameter, const std::string &property) const
{
    return m_properties.count(propertyKey(parameter, property)) != 0;
}

void DataParms::ListParameterProperties(const std::string &parameter, std::vector<std::string> &names) const
{
    // Lists names with the prefix cut, e.g. "Gain$Max" listed for "Gain" gives "Max"; "Gain2$Max"
    // does not match.
    const std::string prefix = parameter + "$";
    for (const auto &entry : m_properties) {
        if (entry.first.compare(0, prefix.size(), prefix) == 0)
            names.push_back(entry.first.substr(prefix.size()));
    }
}

void DataParms::SetUpdateOrder(std::unique_ptr<DataParmFunctorBase> ownedDependent,
                               std::unique_ptr<DataParmFunctorBase> ownedPrerequisite)
{
    // Room first, so that the list takes both or neither.
    m_orderFunctors.reserve(m_orderFunctors.size() + 2);
    // Both functors are kept in m_orderFunctors even when equal ones are already there, because
    // the tables may point at them.
    DataParmFunctorBase *dependent = ownedDependent.release();
    DataParmFunctorBase *prerequisite = ownedPrerequisite.release();
    m_orderFunctors.push_back(dependent);
    m_orderFunctors.push_back(prerequisite);
    // Each functor appears once per table, found by value; a missing entry is added to both tables
    // together and looked up again.
    FunctorSet *prerequisites = setOf(m_prerequisites, dependent);
    if (!prerequisites) {
        m_prerequisites.emplace_back(dependent, FunctorSet());
        m_dependents.emplace_back(dependent, FunctorSet());
        prerequisites = setOf(m_prerequisites, dependent);
    }
    bool known = false;
    // Pairs already present by value are ignored, so repeating a call adds nothing to the sets.
    for (DataParmFunctorBase *p : *prerequisites)
        known = known || *p == *prerequisite;
    if (!known)
        prerequisites->push_back(prerequisite);
    FunctorSet *dependents = setOf(m_dependents, prerequisite);
    if (!dependents) {
        m_prerequisites.emplace_back(prerequisite, FunctorSet());
        m_dependents.emplace_back(prerequisite, FunctorSet());
        dependents = setOf(m_dependents, prerequisite);
    }
    known = false;
    for (DataParmFunctorBase *d : *dependents)
        known = known || *d == *dependent;
    if (!known)
        dependents->push_back(dependent);
}
