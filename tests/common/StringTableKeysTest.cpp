// Every string-table key that the program's source names has its English
// text: a key without one would show as the raw key. Reads the source tree
// as it is, so keys in files and folders added later are checked as well.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct Token {
    enum Kind { Word, Literal, Other };
    Kind kind;
    QString text;
    int line;
};

bool startsWord(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool inWord(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The tokens that matter here of a C++ source: words, string literals (their
// text between the quotes) and single punctuation characters. Comments,
// character literals and numbers are read past; a raw string is one literal.
QList<Token> tokenize(const QString& source)
{
    QList<Token> tokens;
    const qsizetype n = source.size();
    const auto at = [&](qsizetype k) { return k < n ? source[k] : QChar(); };
    int line = 1;
    qsizetype i = 0;
    // Moves i to `to`, counting the lines passed.
    const auto skipTo = [&](qsizetype to) {
        line += int(QStringView(source).mid(i, to - i).count(u'\n'));
        i = to;
    };
    // A quoted literal from i (on its opening quote) to its closing quote.
    const auto quoted = [&](QChar quote) {
        qsizetype k = i + 1;
        while (k < n && source[k] != quote && source[k] != u'\n')
            k += source[k] == u'\\' ? 2 : 1;
        const QString text = source.mid(i + 1, std::min(k, n) - i - 1);
        skipTo(std::min(k + 1, n));
        return text;
    };

    while (i < n) {
        const QChar c = source[i];
        if (c == u'/' && at(i + 1) == u'/') {
            const qsizetype end = source.indexOf(u'\n', i);
            skipTo(end < 0 ? n : end);
        } else if (c == u'/' && at(i + 1) == u'*') {
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            skipTo(end < 0 ? n : end + 2);
        } else if (c.isSpace()) {
            skipTo(i + 1);
        } else if (c.isDigit()) {
            // Digit separators (1'000) are no character literals.
            while (i < n && (inWord(source[i]) || source[i] == u'.' || source[i] == u'\''))
                ++i;
        } else if (startsWord(c)) {
            qsizetype k = i;
            while (k < n && inWord(source[k]))
                ++k;
            const QString word = source.mid(i, k - i);
            static const QSet<QString> rawPrefixes{"R", "u8R", "uR", "UR", "LR"};
            static const QSet<QString> literalPrefixes{"u8", "u", "U", "L"};
            if (at(k) == u'"' && rawPrefixes.contains(word)) {
                const qsizetype open = source.indexOf(u'(', k);
                const QString delimiter = source.mid(k + 1, open - k - 1);
                const qsizetype close = open < 0 ? -1 : source.indexOf(u')' + delimiter + u'"', open);
                const int startLine = line;
                const QString text = close < 0 ? QString() : source.mid(open + 1, close - open - 1);
                skipTo(close < 0 ? n : close + delimiter.size() + 2);
                tokens.append({Token::Literal, text, startLine});
            } else if ((at(k) == u'"' || at(k) == u'\'') && literalPrefixes.contains(word)) {
                i = k; // the literal itself follows
            } else {
                tokens.append({Token::Word, word, line});
                i = k;
            }
        } else if (c == u'"') {
            const int startLine = line;
            tokens.append({Token::Literal, quoted(u'"'), startLine});
        } else if (c == u'\'') {
            quoted(u'\'');
        } else {
            tokens.append({Token::Other, QString(c), line});
            ++i;
        }
    }
    return tokens;
}

bool isWord(const QList<Token>& tokens, qsizetype k, QStringView word = {})
{
    return k >= 0 && tokens[k].kind == Token::Word && (word.isEmpty() || tokens[k].text == word);
}

bool isOther(const QList<Token>& tokens, qsizetype k, QStringView text)
{
    return k >= 0 && tokens[k].kind == Token::Other && tokens[k].text == text;
}

// The key prefixes of the string table. A literal that begins with one is a
// key whatever the code does with it, so keys handed on to qtTrId through a
// variable (menu items, rule type names) are found as well.
const QStringList kKeyPrefixes{"menu.", "msg.", "button.", "conf.", "macro.", "tf-type."};

struct KeyUse {
    QString key;
    int line;
};

struct SourceKeys {
    QList<KeyUse> keys;
    bool callsQtTrId = false;
};

// The keys a source names: the literal argument of qtTrId and QT_TRID_NOOP,
// the key of a LocalisedConstant, and every literal with a key prefix.
SourceKeys keysIn(const QString& source)
{
    const QList<Token> tokens = tokenize(source);
    SourceKeys found;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const Token& token = tokens[k];
        if (isWord(tokens, k, u"qtTrId"))
            found.callsQtTrId = true;
        if (token.kind != Token::Literal)
            continue;
        const bool opened = isOther(tokens, k - 1, u"(") || isOther(tokens, k - 1, u"{");
        const bool called = opened && (isWord(tokens, k - 2, u"qtTrId") || isWord(tokens, k - 2, u"QT_TRID_NOOP"));
        const bool constant = opened && isWord(tokens, k - 2) && isWord(tokens, k - 3, u"LocalisedConstant");
        const bool prefixed = std::any_of(kKeyPrefixes.cbegin(), kKeyPrefixes.cend(),
                                          [&](const QString& prefix) { return token.text.startsWith(prefix); });
        if (called || constant || prefixed)
            found.keys.append({token.text, token.line});
    }
    return found;
}

// The English text of every message of the string table, by key.
QHash<QString, QString> englishTexts(const QString& path, QString* error)
{
    QHash<QString, QString> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return texts;
    }
    QXmlStreamReader xml(&file);
    QString id;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"message")
            id = xml.attributes().value(QStringLiteral("id")).toString();
        else if (xml.name() == u"translation" && !id.isEmpty())
            texts.insert(id, xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    if (xml.hasError())
        *error = xml.errorString();
    return texts;
}

TEST(StringTableKeys, AreFoundInCallsConstantsAndPrefixedLiteralsOnly)
{
    const QString source = QStringLiteral(R"cpp(
        // qtTrId("not.in-a-line-comment")
        /* qtTrId("not.in-a-block-comment") */
        const QString a = qtTrId( "plain-key" );
        const char* b = QT_TRID_NOOP("noop.key");
        inline const LocalisedConstant TITLE("constant-key");
        addItem("menu.handed-on", &Logic::quit, QLatin1Char('"'));
        const int big = 1'000'000;
        const char* sql = R"(SELECT qtTrId("not-in-a-raw-string"))";
        const QString quote = QStringLiteral("say \"qtTrId(\\\"no\\\")\"");
        const QString other = QStringLiteral("sortNo");
        const QString c = qtTrId(
            "on-the-next-line");
    )cpp");
    QStringList found;
    QList<int> lines;
    const SourceKeys keys = keysIn(source);
    EXPECT_TRUE(keys.callsQtTrId);
    for (const KeyUse& use : keys.keys) {
        found.append(use.key);
        lines.append(use.line);
    }
    EXPECT_EQ(found, (QStringList{"plain-key", "noop.key", "constant-key", "menu.handed-on", "on-the-next-line"}));
    EXPECT_EQ(lines, (QList<int>{4, 5, 6, 7, 13}));
}

TEST(StringTableKeys, EveryKeyUsedUnderSrcHasItsEnglishText)
{
    const QDir top(QStringLiteral(TOVALY_SOURCE_DIR));
    QString error;
    const QHash<QString, QString> texts =
        englishTexts(top.filePath(QStringLiteral("resources/translations/tovaly_en.ts")), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(texts.isEmpty());

    static const QSet<QString> sourceSuffixes{"cpp", "h", "hpp", "cc", "cxx", "hh", "inl"};
    const QDir src(top.filePath(QStringLiteral("src")));
    QMap<QString, QStringList> missing; // key -> where it is used
    QMap<QString, int> keysPerFolder;   // folders that call qtTrId -> keys found there
    int files = 0;
    QDirIterator it(src.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!sourceSuffixes.contains(info.suffix()))
            continue;
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        ++files;
        const QString relative = top.relativeFilePath(info.filePath());
        const QString folder = QFileInfo(relative).path();
        const SourceKeys keys = keysIn(source);
        if (keys.callsQtTrId || !keys.keys.isEmpty())
            keysPerFolder[folder] += int(keys.keys.size());
        for (const KeyUse& use : keys.keys) {
            const QString text = texts.value(use.key);
            // And the compiled table, which the program reads, holds it too.
            if (text.isEmpty() || qtTrId(use.key.toUtf8().constData()) != text)
                missing[use.key].append(QStringLiteral("%1:%2").arg(relative).arg(use.line));
        }
    }
    ASSERT_GT(files, 0) << "no source under " << src.path().toStdString();

    for (auto found = missing.cbegin(); found != missing.cend(); ++found)
        ADD_FAILURE() << "\"" << found.key().toStdString() << "\" has no English text in tovaly_en.ts; used at "
                      << found.value().join(QStringLiteral(", ")).toStdString();
    // A folder that calls qtTrId names its keys in one of the forms found
    // above; otherwise its keys would escape this test.
    for (auto folder = keysPerFolder.cbegin(); folder != keysPerFolder.cend(); ++folder)
        EXPECT_GT(folder.value(), 0) << folder.key().toStdString()
                                     << " calls qtTrId, but no key was found there: write qtTrId(\"key\") or"
                                        " QT_TRID_NOOP(\"key\") where the key is named";
}

} // namespace
