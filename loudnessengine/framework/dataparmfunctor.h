/*
 * Type-erases a block pointer and a member function of that block's class, so the registry can
 * call handlers and compare them without knowing the block type. A call forwards the parameter
 * name and value to the member function. Two functors compare equal only when they are the same
 * template instantiation, point at the same block object and hold the same member pointer.
 */
#ifndef LOUDNESSENGINE_FRAMEWORK_DATAPARMFUNCTOR_H
#define LOUDNESSENGINE_FRAMEWORK_DATAPARMFUNCTOR_H

#include <string>

class AFData;

// Binds a data-parameter to the block member function that handles it. The
// registry compares functors by value: same block object, same handler.
class DataParmFunctorBase
{
public:
    virtual ~DataParmFunctorBase() = default;
    virtual void operator()(const std::string &name, const AFData &value) = 0;
    virtual bool operator==(const DataParmFunctorBase &other) const = 0;
    virtual bool operator!=(const DataParmFunctorBase &other) const = 0;
};

template<class B>
class DataParmFunctor : public DataParmFunctorBase
{
public:
    typedef void (B::*Handler)(const std::string &name, const AFData &value);

    DataParmFunctor(B *block, Handler handler) : m_block(block), m_handler(handler) {}

    void operator()(const std::string &name, const AFData &value) override
    {
        (m_block->*m_handler)(name, value);
    }
    bool operator==(const DataParmFunctorBase &other) const override
    {
        // A functor for another block class fails the cast and compares unequal, even when its
        // block address matches.
        const DataParmFunctor *same = dynamic_cast<const DataParmFunctor *>(&other);
        return same && IsEqual(*same);
    }
    bool operator!=(const DataParmFunctorBase &other) const override { return !(*this == other); }

    bool IsEqual(const DataParmFunctor &other) const
    {
        return m_block == other.m_block && m_handler == other.m_handler;
    }
    bool IsNotEqual(const DataParmFunctor &other) const { return !IsEqual(other); }

private:
    B *m_block;
    Handler m_handler;
};

#endif
