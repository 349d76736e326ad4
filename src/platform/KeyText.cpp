#include "platform/KeyText.h"

#include <QChar>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMetaEnum>

namespace {

// Qt::Key values below this are Unicode code points; from it on the special
// keys begin (Qt::Key_Escape is the first).
constexpr int FirstSpecialKey = Qt::Key_Escape;

// The space bar by name: the reader of the text form drops every blank.
const QString SpaceName = QStringLiteral("SPACE");

bool isPrintableKey(int qtKey)
{
    return qtKey > 0 && qtKey < FirstSpecialKey && QChar::isPrint(char32_t(qtKey));
}

// Qt's portable name, upper case and without blanks (the reader of the text
// form drops every blank, so "Media Play" has to be written MEDIAPLAY).
// Keys that Qt cannot name come out as stray non-ASCII characters: no name.
QString nameOf(int qtKey)
{
    QString name = QKeySequence(qtKey).toString(QKeySequence::PortableText).toUpper();
    name.remove(QLatin1Char(' '));
    for (QChar c : name) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return {};
    }
    return name;
}

// Every special key of Qt::Key by its name.
const QHash<QString, int>& specialKeysByName()
{
    static const QHash<QString, int> keys = [] {
        QHash<QString, int> byName;
        const QMetaEnum keyEnum = QMetaEnum::fromType<Qt::Key>();
        for (int i = 0; i < keyEnum.keyCount(); ++i) {
            const int key = keyEnum.value(i);
            if (key < FirstSpecialKey || key >= Qt::Key_unknown)
                continue;
            const QString name = nameOf(key);
            if (!name.isEmpty())
                byName.insert(name, key);
        }
        return byName;
    }();
    return keys;
}

} // namespace

QString keyTextForKey(int qtKey)
{
    if (qtKey == Qt::Key_Space)
        return SpaceName;
    if (isPrintableKey(qtKey)) {
        // Character by character: a whole-text upper case would write "ß"
        // as "SS", which names no key.
        const char32_t upper = QChar::toUpper(char32_t(qtKey));
        return QString::fromUcs4(&upper, 1);
    }
    if (qtKey < FirstSpecialKey || qtKey >= Qt::Key_unknown)
        return {};
    const QString name = nameOf(qtKey);
    return specialKeysByName().value(name) == qtKey ? name : QString();
}

int keyForKeyText(const QString& text)
{
    if (text.compare(SpaceName, Qt::CaseInsensitive) == 0)
        return Qt::Key_Space;
    const QList<uint> codePoints = text.toUcs4();
    if (codePoints.size() == 1) {
        const char32_t upper = QChar::toUpper(char32_t(codePoints.first()));
        return isPrintableKey(int(upper)) ? int(upper) : 0;
    }
    return specialKeysByName().value(text.toUpper(), 0);
}
