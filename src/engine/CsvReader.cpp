/*
 * Parses CSV text into a header and rows, and guesses the delimiter when the caller gives none.
 * Reading with a guess scans the header line first, then hands the whole text to a parser made for
 * that one call. The parser moves a single position forward: the table loop asks for records, a
 * record asks for fields, and each field stops before the character that ended it, so the record
 * decides whether to go on. An error message set while reading a field ends the whole parse, and
 * no partial table comes out.
 */
#include "engine/CsvReader.h"

#include <QList>
#include <array>

namespace {

constexpr QChar QUOTE = u'"';
constexpr QChar CR = u'\r';
constexpr QChar LF = u'\n';

bool isLineEnd(QChar c)
{
    return c == CR || c == LF;
}

// Good for one run, since the position is never set back. It holds only a view, so the caller's
// text must stay alive until run() returns.
class Parser {
public:
    Parser(QStringView text, QChar delimiter) : m_text(text), m_delimiter(delimiter) {}

    std::optional<CsvTable> run(QString* error)
    {
        CsvTable table;
        bool haveHeader = false;
        while (m_pos < m_text.size()) {
            QStringList fields;
            bool blank = true;
            if (!readRecord(fields, blank)) {
                if (error)
                    *error = m_error;
                return std::nullopt;
            }
            // Skipped before the header test, so blank lines at the top do not become the header.
            if (blank)
                continue;
            if (!haveHeader) {
                table.header = std::move(fields);
                haveHeader = true;
            } else {
                table.rows.append(std::move(fields));
            }
        }
        return table;
    }

private:
    // One record up to and including its line end. blank: the record is an
    // empty line (one empty field that was not quoted).
    bool readRecord(QStringList& fields, bool& blank)
    {
        blank = true;
        for (;;) {
            QString field;
            bool quoted = false;
            if (!readField(field, quoted))
                return false;
            // A line holding just "" is a real record with one empty field, while an empty line is
            // not.
            if (quoted || !field.isEmpty())
                blank = false;
            fields.append(std::move(field));
            // A delimiter at the very end still yields a last field: "a," loops once more, reads
            // an empty field here and gives two fields.
            if (m_pos >= m_text.size())
                return true;
            const QChar c = m_text[m_pos++];
            if (c == m_delimiter) {
                blank = false;
                continue;
            }
            // A line end: CR LF counts as one.
            if (c == CR && m_pos < m_text.size() && m_text[m_pos] == LF)
                ++m_pos;
            return true;
        }
    }

    // Reads up to (not including) the delimiter or line end after the field.
    bool readField(QString& field, bool& quoted)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == QUOTE) {
            quoted = true;
            const qsizetype start = m_pos++;
            for (;;) {
                if (m_pos >= m_text.size()) {
                    m_error = QStringLiteral("a quoted field that starts at character %1 never ends").arg(start + 1);
                    return false;
                }
                const QChar c = m_text[m_pos++];
                if (c != QUOTE) {
                    field.append(c);
                } else if (m_pos < m_text.size() && m_text[m_pos] == QUOTE) {
                    // A doubled quote stands for one: "a""b" between its outer quotes gives a"b.
                    field.append(QUOTE);
                    ++m_pos;
                } else {
                    break;
                }
            }
            // Here m_pos is the zero-based index of the character after the closing quote, which
            // equals the one-based position of the quote itself, as the message needs.
            if (m_pos < m_text.size() && m_text[m_pos] != m_delimiter && !isLineEnd(m_text[m_pos])) {
                m_error = QStringLiteral("unexpected text after the closing quote at character %1").arg(m_pos);
                return false;
            }
            return true;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != m_delimiter && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        field = m_text.sliced(start, m_pos - start).toString();
        return true;
    }

    QStringView m_text;
    QChar m_delimiter;
    qsizetype m_pos = 0;
    QString m_error;
};

} // namespace

QChar CsvReader::guessDelimiter(QStringView text)
{
    static constexpr std::array<QChar, 3> candidates{u',', u';', u'\t'};
    std::array<int, 3> counts{};
    bool inQuotes = false;
    for (const QChar c : text) {
        if (c == QUOTE) {
            inQuotes = !inQuotes; // a doubled quote toggles twice
            continue;
        }
        if (inQuotes)
            continue;
        if (isLineEnd(c))
            break;
        // For the header a;b;"c,d" the quoted comma is not counted, so the semicolon wins by 2 to
        // 0.
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (c == candidates[i])
                ++counts[i];
        }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        if (counts[i] > counts[best])
            best = i;
    }
    return candidates[best];
}

std::optional<CsvTable> CsvReader::parse(QStringView text, QChar delimiter, QString* error)
{
    return Parser(text, delimiter).run(error);
}

std::optional<CsvTable> CsvReader::read(QStringView text, QString* error)
{
    return parse(text, guessDelimiter(text), error);
}
