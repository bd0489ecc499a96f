/*
 * Holds the one installed palette set in an atomic pointer, null until one is installed.
 */
#include "datamodel/colorpalettes.h"

#include <atomic>

namespace {

std::atomic<const ColorPalettes *> installedPalettes{nullptr};

} // namespace

const ColorPalettes *ColorPalettes::instance()
{
    return installedPalettes.load();
}

void ColorPalettes::install(const ColorPalettes *palettes)
{
    installedPalettes.store(palettes);
}
