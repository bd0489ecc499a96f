#ifndef TESTS_SUPPORT_WIDGETTREE_H
#define TESTS_SUPPORT_WIDGETTREE_H

#include <string>

class Widget;

// The widget tree below `root` as text, one widget a line, indented by two
// spaces a level: class, rectangle relative to the parent (x,y wxh), then
// "hidden", "disabled", "selected" where they apply and the widget's text in
// quotes where it has one (menu buttons, labels, titles, text fields, keys).
// Tests compare it with the tree they expect.
std::string dumpWidgetTree(Widget *root);

#endif
