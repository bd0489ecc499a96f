#ifndef PLATFORM_SYSTEMPATH_H
#define PLATFORM_SYSTEMPATH_H

#include <string>

// Every absolute system path the programs use goes through SystemPath::map.
// On the device (no INSTRUMENTS_SIMBOARD) a path is returned unchanged. On the
// simulated board an absolute path resolves below the board folder and never
// leaves it, whatever "..", "//" or symbolic links it holds; relative paths
// stay relative to the working directory, as on the device. The unit's own
// build (INSTRUMENTS_SIMULATED_BOARD=OFF) holds no mapping: every path is
// returned unchanged and no board folder is ever read from the environment.
//
// A path the mapping cannot resolve to the end (more than 40 links, as the
// kernel allows, a link loop, a link that cannot be read) is refused: the
// result is empty and errno is ELOOP. It is never handed on half resolved,
// for the kernel would follow the remaining links out of the board. Opening
// the empty path fails; DeviceFile::open fails with ELOOP.
class SystemPath
{
public:
    static std::string map(const std::string &path);

    // The simulated board's folder, or an empty string on the device.
    static std::string simBoardDir();
    static bool isSimulated() { return !simBoardDir().empty(); }

    // Paths that stay the host's even on the simulated board. This and
    // resolveBelow exist only where the build has the simulated board.
    static bool isHostPath(const std::string &path);

    // Resolves `path` (absolute) as if `root` were the file-system root:
    // "." and ".." are folded, ".." never climbs above `root`, and symbolic
    // links below `root` are followed with `root` as their root too. Empty,
    // with errno ELOOP, when the links cannot be followed to the end.
    static std::string resolveBelow(const std::string &root, const std::string &path);
};

#endif
