#include "utility/nametext.h"

#include <QChar>

#include <algorithm>
#include <iterator>

namespace {

// The categories of the characters that draw nothing of their own.
const QChar::Category unseenCategories[] = {
    // Controls, format characters (the soft hyphen), surrogates, private
    // and unassigned code points.
    QChar::Other_Control, QChar::Other_Format, QChar::Other_Surrogate, QChar::Other_PrivateUse,
    QChar::Other_NotAssigned,
    // Blanks and separators.
    QChar::Separator_Space, QChar::Separator_Line, QChar::Separator_Paragraph,
    // Marks drawn onto another character.
    QChar::Mark_NonSpacing, QChar::Mark_Enclosing,
};

bool isLatin1(QChar character)
{
    return character.unicode() <= 0xFF;
}

} // namespace

QString nameUpperCase(const QString &name)
{
    QString upper = name;
    for (QChar &character : upper) {
        const QChar capital = character.toUpper();
        if (isLatin1(character) && isLatin1(capital))
            character = capital;
    }
    return upper;
}

bool isUnseenCharacter(uint character)
{
    return std::find(std::begin(unseenCategories), std::end(unseenCategories), QChar::category(character))
           != std::end(unseenCategories);
}

QString characterCode(uint character)
{
    return QString::asprintf("U+%04X", character);
}
