#include "tools/bootenv/bootenvtool.h"

#include <cstdio>

namespace {

const char *const usageLines[] = {
    "usage:",
    "  bootenv device",
    "    print all environment variables",
    "  bootenv device key",
    "    read an environment variable, e.g. 'bootenv /dev/environment dhcp'",
    "  bootenv device key value",
    "    write an environment variable, e.g. 'bootenv /dev/environment dhcp 1'",
    "",
    "return values:",
    "  0: no error",
    "  1: device open error",
    "  2: other error",
};

const int otherError = 2;

int printUsage()
{
    for (const char *line : usageLines)
        std::puts(line);
    return otherError;
}

// Sets one variable and saves. Nothing is saved when the pair cannot be set
// (no room, or a name the list cannot hold); a save that could not write the
// copy exactly is an error too.
int writeVariable(BootEnvTool &environment, const char *key, const char *value)
{
    if (!environment.set(key, value)) {
        std::fprintf(stderr, "envSet error\n");
        return otherError;
    }
    if (!environment.save())
        return environment.deviceStatus() ? environment.deviceStatus() : otherError;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 4)
        return printUsage();

    BootEnvTool environment(argv[1]);
    if (environment.init() != 0) {
        if (environment.deviceStatus())
            return environment.deviceStatus();
        std::fprintf(stderr, "envInit error\n");
        return otherError;
    }
    switch (argc) {
    case 2:
        environment.printAll();
        return 0;
    case 3:
        if (const char *value = environment.get(argv[2]))
            std::printf("%s", value);
        return 0;
    default:
        return writeVariable(environment, argv[2], argv[3]);
    }
}
