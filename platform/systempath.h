#ifndef PLATFORM_SYSTEMPATH_H
#define PLATFORM_SYSTEMPATH_H

#include <string>

// Every absolute system path the programs use goes through SystemPath::map.
// On the device (no INSTRUMENTS_SIMBOARD) a path is returned unchanged. On the
// simulated board an absolute path resolves below the board folder and never
// leaves it, whatever "..", "//" or symbolic links it holds; relative paths
// stay relative to the working directory, as on the device.
class SystemPath
{
public:
    static std::string map(const std::string &path);

    // The simulated board's folder, or an empty string on the device.
    static std::string simBoardDir();
    static bool isSimulated() { return !simBoardDir().empty(); }

    // Paths that stay the host's even on the simulated board.
    static bool isHostPath(const std::string &path);

    // Resolves `path` (absolute) as if `root` were the file-system root:
    // "." and ".." are folded, ".." never climbs above `root`, and symbolic
    // links below `root` are followed with `root` as their root too.
    static std::string resolveBelow(const std::string &root, const std::string &path);
};

#endif
