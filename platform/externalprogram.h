#ifndef PLATFORM_EXTERNALPROGRAM_H
#define PLATFORM_EXTERNALPROGRAM_H

#include <string>

// The external programs the system starts (reboot, sync, mount, ifconfig,
// firmware-update, ...). The child-process layer asks here what actually
// runs, so a PC is never rebooted, remounted or reconfigured.
class ExternalProgram
{
public:
    // On the device `program` is returned unchanged (a bare name is then
    // looked up through the search path by whoever starts it). On the
    // simulated board a bare name ("reboot") becomes <dir>/bin/<name>, the
    // board's stand-in, and an absolute name ("/sbin/rmmod") resolves below
    // <dir> like every absolute path; the host's programs are never used.
    // Names with a "/" that are not absolute stay relative to the working
    // directory, as on the device. A stand-in the board's links do not lead
    // to (see SystemPath::map) gives an empty name, which no one can start.
    static std::string resolve(const std::string &program);
};

#endif
