/*
 * Gives the loudness pages their group's current loudness type. It also clamps stored weights:
 * minus infinity is kept as off only where that is allowed, and NaN becomes the fallback.
 */
#include "menu/loudnessbasemenu.h"

#include "config/instrumentgroup/audiogroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

LoudnessBaseMenu::LoudnessBaseMenu(AudioGroup *group) : m_audioGroup(group) {}

LoudnessType *LoudnessBaseMenu::getLoudnessType() const
{
    return m_audioGroup ? m_audioGroup->getLoudnessType() : nullptr;
}

float LoudnessBaseMenu::boundedWeighting(float value, float minimum, float maximum, bool offAllowed, float fallback)
{
    if (std::isinf(value) && value < 0.0f)
        return offAllowed ? value : minimum;
    if (std::isnan(value))
        return fallback;
    return std::clamp(value, minimum, maximum);
}
