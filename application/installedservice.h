#ifndef APPLICATION_INSTALLEDSERVICE_H
#define APPLICATION_INSTALLEDSERVICE_H

#include <atomic>

// How the application core reaches a subsystem around it: the subsystem's
// interface derives from InstalledService<itself> and has one installed
// implementation, or none while that subsystem is not there. Start-up
// installs each (the connect* functions); tests install their own. A caller
// that finds none skips the step that needs it, and never makes up an answer.
// The pointer is atomic because the worker threads read it.
template <class Service>
class InstalledService
{
public:
    // The installed implementation, or nullptr.
    static Service *instance() { return s_installed.load(std::memory_order_acquire); }
    // Replaces the installed implementation; nullptr takes it away. Not
    // owned: it must outlive its installation.
    static void install(Service *service) { s_installed.store(service, std::memory_order_release); }

protected:
    InstalledService() = default;
    ~InstalledService() = default;

private:
    static inline std::atomic<Service *> s_installed{nullptr};
};

#endif
