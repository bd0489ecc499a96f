/*
 * Builds the on-screen keyboard as a vertical group. The first row holds the text field, weighted
 * eight, and a Backspace key, weighted two. Below it comes one horizontal row per layout string,
 * and each key sends its character code to the text field.
 */
#include "menubase/keyboard.h"

#include "menubase/key.h"
#include "menubase/layout.h"
#include "menubase/menupalette.h"
#include "menubase/textfield.h"

#include <QtGlobal>

namespace {

// The key rows of each layout, top to bottom; "?" is an empty gap of one
// key's width, a null row ends the layout.
const char *const keyLayouts[4][5] = {
    {"1234567890", "QWERTYUIOP", "ASDFGHJKL/", "ZXCVBNM,.:", "<> -+"},
    {"1234567890", "QWERTYUIOP", "ASDFGHJKL?", "ZXCVBNM.-+", "?? ??"},
    {"789", "456", "123", "0.?", nullptr},
    {"789", "456", "123", "0??", nullptr},
};

} // namespace

Keyboard::Keyboard(Widget *parent, const QString &text, int maxLength, int layoutType) : Group(parent)
{
    setLayout(new VerticalLayout(6, 6, 6, 6));
    auto *firstRow = new Group(this);
    firstRow->setLayout(new HorizontalLayout(0, 0, 0, 0));
    m_textField = new TextField(firstRow, text, maxLength);
    m_textField->m_horizontalFactor = 8.0f;
    auto *backspace = new Key(firstRow, Qt::Key_Backspace, m_textField);
    backspace->m_horizontalFactor = 2.0f;
    // Out-of-range types fall back to the full layout, so keyLayouts is never indexed past its
    // four entries. Example: type 7 gives FullLayout.
    const int type = layoutType >= NoPunctuationLayout && layoutType <= DigitsOnlyLayout ? layoutType : FullLayout;
    for (const char *keys : keyLayouts[type]) {
        // The digit layouts have only four rows, and their null fifth entry is skipped.
        if (keys)
            addKeyRow(keys);
    }
}

void Keyboard::addKeyRow(const char *keys)
{
    auto *row = new Group(this);
    row->setLayout(new HorizontalLayout(0, 0, 0, 0));
    for (const char *key = keys; *key; ++key) {
        // A gap is an empty group one row high that does not stretch vertically, so it holds a
        // place in the row without a key.
        if (*key == '?') {
            auto *gap = new Group(row);
            gap->setHeight(menuPalette().m_rowHeight * menuScale);
            gap->m_expandVertical = 0;
            continue;
        }
        auto *button = new Key(row, *key, m_textField);
        // The space bar gets six times the width weight of a plain key.
        if (*key == ' ')
            button->m_horizontalFactor = 6.0f;
    }
}

void Keyboard::setTextChangeEvent(TextChangeEvent *event)
{
    m_textField->setTextChangeEvent(event);
}
