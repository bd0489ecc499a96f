#ifndef PLATFORM_OPENFILELIMIT_H
#define PLATFORM_OPENFILELIMIT_H

// The process's open-file limit against the descriptors it holds: how many
// more it can open before every open, pipe, socket and accept fails.
class OpenFileLimit
{
public:
    // The descriptors the process may still open: its soft limit less those
    // it holds now; -1 when the system cannot tell (no /proc).
    static int freeDescriptors();
};

#endif
