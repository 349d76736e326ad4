/*
 * Replaces characters one for one in a copy, so length and positions stay; CR LF gives two blanks.
 */
#include "main_screen/OneLineText.h"

#include "common/UnicodeText.h"

QString oneLineText(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        if (UnicodeText::isLineTerminator(c) || c == u'\v' || c == u'\f')
            c = u' ';
    }
    return line;
}
