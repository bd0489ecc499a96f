/*
 * Prints the name of the mainboard whose pin value word the GPIO device reports. It exits with -1
 * when /dev/gpio cannot be opened, and with -2 after printing UNKNOWN! for a word missing from the
 * table.
 */
#include "hardware/mainboardprobe.h"
#include "platform/devicefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace {

struct Variant
{
    int word;
    const char *name;
};

// The pin value words of the known mainboards.
const Variant variants[] = {
    {7, "KV5"},
    {0, "KV5-3G"},
};

const int openFailed = -1;
const int unknownVariant = -2;

void printErrno(const char *text)
{
    // Copied once, so the number and the text printed come from the same errno value.
    const int error = errno;
    std::printf("%s: %i %s\n", text, error, std::strerror(error));
}

} // namespace

int main()
{
    const int gpio = DeviceFile::open("/dev/gpio", O_RDWR);
    if (gpio < 0) {
        printErrno("can't open device /dev/gpio");
        return openFailed;
    }
    const int word = MainboardProbe::probe(gpio).word();
    for (const Variant &variant : variants) {
        if (variant.word == word) {
            std::puts(variant.name);
            return 0;
        }
    }
    std::puts("UNKNOWN!");
    return unknownVariant;
}
