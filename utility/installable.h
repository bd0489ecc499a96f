#ifndef UTILITY_INSTALLABLE_H
#define UTILITY_INSTALLABLE_H

#include <atomic>

// The one installed implementation of an interface that a lower layer owns
// and a layer above it answers. The interface derives from
// Installable<Interface>; start-up (or a test) installs an implementation,
// and the lower layer reads it back with instance(), from any thread: null
// before anything is installed and after install(nullptr).
template <class Interface>
class Installable
{
public:
    static Interface *instance() { return s_installed.load(); }
    static void install(Interface *implementation) { s_installed.store(implementation); }

protected:
    ~Installable() = default;

private:
    static inline std::atomic<Interface *> s_installed{nullptr};
};

#endif
