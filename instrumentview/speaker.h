#ifndef INSTRUMENTVIEW_SPEAKER_H
#define INSTRUMENTVIEW_SPEAKER_H

#include "view/vramsprite.h"

#include <cstdint>

// The loudspeaker symbol of the surround views: a filled green outline (a
// narrow magnet above a cone that opens downwards) turned by direction x 45
// degrees, painted once into a size x size picture whose key colour is
// transparent when blitted.
class Speaker : public VramSprite
{
public:
    Speaker(int direction, int size, uint16_t key);
};

#endif // INSTRUMENTVIEW_SPEAKER_H
