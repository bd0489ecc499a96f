#ifndef TESTS_SUPPORT_TEXTROOM_H
#define TESTS_SUPPORT_TEXTROOM_H

#include "view/widget.h"

#include <string>

// Every line of a visible menu button or soft key below `root` that is wider
// than the room its field gives it, measured with the metrics of the font
// the field draws with: one line each, "<width> of <room> px: "<line>"",
// empty when every text fits. A key's braces (inverted parts) take no room.
std::string textsWiderThanTheirRoom(Widget *root);

#endif
