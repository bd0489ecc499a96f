/*
 * Declares the stereo mode, which adds only a constructor and destructor to ChannelMode.
 */
#ifndef CONFIG_CHANNELMODE_CHANNELMODESTEREO_H
#define CONFIG_CHANNELMODE_CHANNELMODESTEREO_H

#include "config/channelmode/channelmode.h"

// Left and right.
class ChannelModeStereo : public ChannelMode
{
public:
    ChannelModeStereo();
    ~ChannelModeStereo() override;
};

#endif // CONFIG_CHANNELMODE_CHANNELMODESTEREO_H
