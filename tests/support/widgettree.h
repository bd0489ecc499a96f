#ifndef TESTS_SUPPORT_WIDGETTREE_H
#define TESTS_SUPPORT_WIDGETTREE_H

#include "view/widget.h"

#include <string>
#include <vector>

// The widget tree below `root` as text, one widget a line, indented by two
// spaces a level: class, rectangle relative to the parent (x,y wxh), then
// "hidden", "disabled", "selected" where they apply and the widget's text in
// quotes where it has one (menu buttons, labels, titles, text fields, keys).
// Tests compare it with the tree they expect.
std::string dumpWidgetTree(Widget *root);

// Every widget of class T in the tree of `root` (root included), in tree
// order.
template <class T>
std::vector<T *> findWidgets(Widget *root)
{
    std::vector<T *> found;
    if (auto *match = dynamic_cast<T *>(root))
        found.push_back(match);
    for (Widget *child : root->children()) {
        const std::vector<T *> below = findWidgets<T>(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

#endif
