/*
 * Keeps the one installed kit in a file-local pointer; instance() returns it, null until
 * install().
 */
#include "view/actionbuttonkit.h"

namespace {

ActionButtonKit *installedKit = nullptr;

} // namespace

ActionButtonKit *ActionButtonKit::instance()
{
    return installedKit;
}

void ActionButtonKit::install(ActionButtonKit *kit)
{
    installedKit = kit;
}
