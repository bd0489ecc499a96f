/*
 * Builds one owned instance of each of the eight channel modes, in a vector whose position equals
 * each mode's getType. The channel mode tests index their expectation tables and size vectors by
 * that same position.
 */
#ifndef TESTS_CONFIG_CHANNELMODE_TESTMODES_H
#define TESTS_CONFIG_CHANNELMODE_TESTMODES_H

#include "config/channelmode/channelmode31.h"
#include "config/channelmode/channelmode50.h"
#include "config/channelmode/channelmode51.h"
#include "config/channelmode/channelmode71.h"
#include "config/channelmode/channelmode71dd.h"
#include "config/channelmode/channelmodemulti.h"
#include "config/channelmode/channelmodesingle.h"
#include "config/channelmode/channelmodestereo.h"

#include <memory>
#include <vector>

// The eight modes as the preset manager's registry holds them: the position
// is the type number.
inline std::vector<std::unique_ptr<ChannelMode>> makeChannelModes()
{
    // Reordering these lines would shift every table and size vector that the tests index by
    // position.
    std::vector<std::unique_ptr<ChannelMode>> modes;
    modes.emplace_back(new ChannelModeSingle);
    modes.emplace_back(new ChannelModeMulti);
    modes.emplace_back(new ChannelModeStereo);
    modes.emplace_back(new ChannelMode31);
    modes.emplace_back(new ChannelMode50);
    modes.emplace_back(new ChannelMode51);
    modes.emplace_back(new ChannelMode71);
    modes.emplace_back(new ChannelMode71dd);
    return modes;
}

#endif // TESTS_CONFIG_CHANNELMODE_TESTMODES_H
