/*
 * Makes pseudo-random texts by joining words from two fixed lists until a chosen size is reached.
 * All choices draw on one seeded generator, so a text depends on the seed and on the calls made
 * before it, not on its index alone.
 */
#include "support/TextMaker.h"

#include <QStringList>

namespace {

const QStringList WORDS = {
    QStringLiteral("the"),      QStringLiteral("quick"),   QStringLiteral("Brown"),   QStringLiteral("fox"),
    QStringLiteral("jumps"),    QStringLiteral("over"),    QStringLiteral("lazy"),    QStringLiteral("dog"),
    QStringLiteral("https://example.org/path?q=1"),        QStringLiteral("SELECT"),  QStringLiteral("return"),
    QStringLiteral("meeting"),  QStringLiteral("Invoice"), QStringLiteral("2024-05-17"),
    QStringLiteral("password"), QStringLiteral("clipboard"), QStringLiteral("Lorem"), QStringLiteral("ipsum"),
    QStringLiteral("dolor"),    QStringLiteral("sit"),     QStringLiteral("amet"),    QStringLiteral("{\"id\": 42}"),
};
const QStringList NON_ASCII_WORDS = {
    QStringLiteral("Grüße"), QStringLiteral("café"), QStringLiteral("naïve"), QStringLiteral("日本語"),
    QStringLiteral("Привет"), QStringLiteral("ΟΔΥΣΣΕΥΣ"), QStringLiteral("Straße"), QStringLiteral("😀"),
};

} // namespace

QString TextMaker::next(int index)
{
    int size;
    // Indices 500, 1500, 2500 and so on give the large texts, without a draw for the size.
    if (index % 1000 == 500)
        size = 100 * 1024;
    else if (pick(4) < 3)
        size = 10 + pick(190);
    else
        size = 200 + pick(800);
    // Decided once per text; a chosen text then takes about one word in four from the other list.
    const bool nonAscii = pick(10) == 0;
    QString text;
    text.reserve(size + 16);
    // Whole words are added, so the text may run past the size a little before the index is
    // appended.
    while (text.size() < size) {
        if (!text.isEmpty())
            text += pick(12) == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
        text += nonAscii && pick(4) == 0 ? NON_ASCII_WORDS[pick(NON_ASCII_WORDS.size())] : WORDS[pick(WORDS.size())];
    }
    text += QStringLiteral(" #%1").arg(index);
    return text;
}
