/*
 * Renders a widget tree as indented text. dumpWidgetTree starts a depth-first walk at the root,
 * and dump writes each widget's line before it recurses into m_children in their order. className
 * gives the demangled dynamic type name, and widgetText picks the shown text by testing the widget
 * against a fixed list of classes.
 */
#include "widgettree.h"

#include "menubase/key.h"
#include "menubase/label.h"
#include "menubase/leftlabel.h"
#include "menubase/menubutton.h"
#include "menubase/menuwindow.h"
#include "menubase/subtitle.h"
#include "menubase/textfield.h"
#include "view/widget.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace {

std::string className(const Widget &widget)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so std::free is the deleter; when status is
    // nonzero or the buffer is null, the raw mangled name is printed instead.
    std::unique_ptr<char, void (*)(void *)> name(
        abi::__cxa_demangle(typeid(widget).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(widget).name();
}

// The text a widget shows, for the classes that show one.
bool widgetText(Widget *widget, QString *text)
{
    // The first class in this chain that the widget's dynamic type matches decides which member is
    // read.
    if (auto *button = dynamic_cast<MenuButton *>(widget))
        *text = button->m_text;
    else if (auto *label = dynamic_cast<Label *>(widget))
        *text = label->m_text;
    else if (auto *subtitle = dynamic_cast<Subtitle *>(widget))
        *text = subtitle->m_text;
    else if (auto *leftLabel = dynamic_cast<LeftLabel *>(widget))
        *text = leftLabel->m_text;
    else if (auto *window = dynamic_cast<MenuWindow *>(widget))
        *text = window->m_title;
    else if (auto *field = dynamic_cast<TextField *>(widget))
        *text = field->m_text;
    else if (auto *key = dynamic_cast<Key *>(widget))
        *text = key->m_label;
    else
        return false;
    return true;
}

void dump(Widget *widget, int depth, std::ostringstream &out)
{
    // Each level indents by two spaces, so depth 2 puts four spaces before the class name.
    out << std::string(size_t(depth) * 2, ' ') << className(*widget) << ' ' << widget->m_x0 << ',' << widget->m_y0
        << ' ' << widget->m_width << 'x' << widget->m_height;
    if (!widget->m_visible)
        out << " hidden";
    if (auto *button = dynamic_cast<MenuButton *>(widget)) {
        if (!button->m_enabled)
            out << " disabled";
        if (button->m_selected)
            out << " selected";
    }
    QString text;
    if (widgetText(widget, &text))
        out << " \"" << text.toStdString() << '"';
    out << '\n';
    for (Widget *child : widget->m_children)
        dump(child, depth + 1, out);
}

} // namespace

std::string dumpWidgetTree(Widget *root)
{
    std::ostringstream out;
    // A null root gives an empty string.
    if (root)
        dump(root, 0, out);
    return out.str();
}
