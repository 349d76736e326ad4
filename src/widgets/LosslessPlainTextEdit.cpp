#include "widgets/LosslessPlainTextEdit.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

namespace {

constexpr char16_t LF = u'\n';
constexpr char16_t CR = u'\r';
// The document's own block break, as QTextCursor::selectedText gives it.
constexpr char16_t BLOCK_BREAK = u'\u2029';

// Characters that QTextDocument turns into a block break when it takes a text.
bool becomesBlockBreak(char16_t c)
{
    return c == LF || c == CR || c == BLOCK_BREAK || c == u'\uFDD0' || c == u'\uFDD1';
}

bool isCrLf(QStringView text, qsizetype i)
{
    return text[i] == CR && i + 1 < text.size() && text[i + 1] == LF;
}

} // namespace

// A piece of text for some document positions, with the positions (from the
// piece's start) of the breaks in it that are CR LF.
struct LosslessPlainTextEdit::Replacement {
    QString text;
    std::vector<int> crlfBreaks;
    int length = 0;

    // Characters the user typed, read from the document: every break, and the
    // line separator of Shift+Return, is LF.
    void appendTyped(QStringView documentChars)
    {
        for (QChar c : documentChars)
            text += becomesBlockBreak(c.unicode()) || c == QChar::LineSeparator ? QChar(LF) : c;
        length += int(documentChars.size());
    }

    // A text as the document took it, CR LF as one break.
    void appendInserted(QStringView inserted)
    {
        for (qsizetype i = 0; i < inserted.size(); ++i) {
            if (isCrLf(inserted, i)) {
                crlfBreaks.push_back(length);
                ++i;
            }
            ++length;
        }
        text += inserted;
    }
};

// What a change put into the document: its characters, and a pasted or
// dropped text among them, [insertedFrom, insertedTo) where the document
// holds it, which is taken whole so that it keeps its own breaks.
struct LosslessPlainTextEdit::NewChars {
    NewChars(QString documentChars, std::optional<Insertion> insertion, int position);

    // The text for chars[from, to); an insertion is in it whole or not at all.
    Replacement piece(qsizetype from, qsizetype to) const;

    QString chars;
    std::optional<Insertion> insertion;
    bool inserts = false;
    qsizetype insertedFrom = 0;
    qsizetype insertedTo = 0;
};

namespace {

// How the document holds a text of its own: CR LF as one break.
QString documentFormOf(QStringView text)
{
    QString form;
    form.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isCrLf(text, i)) {
            form += QChar(BLOCK_BREAK);
            ++i;
        } else {
            form += becomesBlockBreak(text[i].unicode()) ? QChar(BLOCK_BREAK) : text[i];
        }
    }
    return form;
}

// The longest L <= limit for which `text` ends with the first L characters
// of `pattern` (Knuth-Morris-Pratt, in one pass over each).
qsizetype overlap(QStringView text, QStringView pattern, qsizetype limit)
{
    if (text.isEmpty() || pattern.isEmpty() || limit <= 0)
        return 0;
    std::vector<qsizetype> border(size_t(pattern.size()), 0);
    for (qsizetype i = 1, k = 0; i < pattern.size(); ++i) {
        while (k > 0 && pattern[i] != pattern[k])
            k = border[size_t(k - 1)];
        if (pattern[i] == pattern[k])
            ++k;
        border[size_t(i)] = k;
    }
    qsizetype matched = 0;
    for (QChar c : text) {
        while (matched > 0 && (matched == pattern.size() || c != pattern[matched]))
            matched = border[size_t(matched - 1)];
        if (c == pattern[matched])
            ++matched;
    }
    while (matched > limit)
        matched = border[size_t(matched - 1)];
    return matched;
}

} // namespace

LosslessPlainTextEdit::NewChars::NewChars(QString documentChars, std::optional<Insertion> pending, int position)
    : chars(std::move(documentChars))
    , insertion(std::move(pending))
{
    if (!insertion)
        return;
    const QString inserted = documentFormOf(insertion->text);
    const qsizetype at = insertion->position - position;
    if (at >= 0 && at + inserted.size() <= chars.size()
        && QStringView(chars).sliced(at, inserted.size()) == inserted) {
        inserts = true;
        insertedFrom = at;
        insertedTo = at + inserted.size();
    }
}

LosslessPlainTextEdit::Replacement LosslessPlainTextEdit::NewChars::piece(qsizetype from, qsizetype to) const
{
    Replacement replacement;
    const QStringView view(chars);
    if (inserts && from <= insertedFrom && insertedTo <= to) {
        replacement.appendTyped(view.sliced(from, insertedFrom - from));
        replacement.appendInserted(insertion->text);
        replacement.appendTyped(view.sliced(insertedTo, to - insertedTo));
    } else {
        replacement.appendTyped(view.sliced(from, to - from));
    }
    return replacement;
}

LosslessPlainTextEdit::LosslessPlainTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChange, this, &LosslessPlainTextEdit::documentChanged);
}

LosslessPlainTextEdit::~LosslessPlainTextEdit() = default;

void LosslessPlainTextEdit::setText(const QString& text)
{
    m_settingText = true;
    m_insertion.reset();
    m_text = text;
    setPlainText(text);
    m_crlfBreaks.clear();
    int position = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++position) {
        if (isCrLf(text, i)) {
            m_crlfBreaks.push_back(position);
            ++i;
        }
    }
    m_settingText = false;
}

int LosslessPlainTextEdit::documentLength() const
{
    return int(m_text.size() - qsizetype(m_crlfBreaks.size()));
}

qsizetype LosslessPlainTextEdit::textOffset(int position) const
{
    const auto before = std::lower_bound(m_crlfBreaks.begin(), m_crlfBreaks.end(), position);
    return position + (before - m_crlfBreaks.begin());
}

QString LosslessPlainTextEdit::documentForm(int from, int to) const
{
    QString form;
    form.reserve(to - from);
    auto crlf = std::lower_bound(m_crlfBreaks.begin(), m_crlfBreaks.end(), from);
    qsizetype offset = textOffset(from);
    for (int position = from; position < to; ++position) {
        if (crlf != m_crlfBreaks.end() && *crlf == position) {
            form += QChar(BLOCK_BREAK);
            offset += 2;
            ++crlf;
            continue;
        }
        const QChar c = m_text.at(offset++);
        form += becomesBlockBreak(c.unicode()) ? QChar(BLOCK_BREAK) : c;
    }
    return form;
}

QString LosslessPlainTextEdit::documentText(int from, int to) const
{
    if (from >= to)
        return {};
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

void LosslessPlainTextEdit::documentChanged(int position, int charsRemoved, int charsAdded)
{
    if (m_settingText)
        return;
    const int oldLength = documentLength();
    const int newLength = document()->characterCount() - 1; // the last block break is no text
    // Qt counts the last block break into changes that reach the end; a
    // change that does not add up is taken as a change of everything.
    int removed = std::min(charsRemoved, oldLength - position);
    int added = std::min(charsAdded, newLength - position);
    if (position < 0 || removed < 0 || added < 0 || oldLength - removed + added != newLength) {
        position = 0;
        removed = oldLength;
        added = newLength;
    }

    const QString before = documentForm(position, position + removed);
    const NewChars after(documentText(position, position + added), std::exchange(m_insertion, std::nullopt),
                         position);

    // Only what differs is replaced: a change of formats, or typing beside a
    // CR LF, leaves the text around it as it was.
    const QStringView chars = after.chars;
    qsizetype head = 0;
    const qsizetype headLimit = std::min(before.size(), after.inserts ? after.insertedFrom : chars.size());
    while (head < headLimit && before[head] == chars[head])
        ++head;
    qsizetype tail = 0;
    const qsizetype tailLimit =
        std::min(before.size() - head, chars.size() - (after.inserts ? after.insertedTo : head));
    while (tail < tailLimit && before[before.size() - 1 - tail] == chars[chars.size() - 1 - tail])
        ++tail;
    if (!after.inserts && head == before.size() && head == chars.size())
        return;

    // One edit block may report two changes apart as one (a drag within the
    // editor removes here and inserts there). What lies between them is the
    // end of the old part and the start of the new one, or the other way
    // round; it stays as it was.
    const QStringView oldPart = QStringView(before).sliced(head, before.size() - head - tail);
    const QStringView newPart = chars.sliced(head, chars.size() - head - tail);
    const int from = position + int(head);
    const int to = from + int(oldPart.size());
    const qsizetype newEnd = head + newPart.size();
    // The insertion stays in the new part.
    const qsizetype keptAtOldEnd =
        overlap(oldPart, newPart, after.inserts ? after.insertedFrom - head : newPart.size());
    const qsizetype keptAtOldStart =
        overlap(newPart, oldPart, after.inserts ? newEnd - after.insertedTo : newPart.size());
    if (keptAtOldEnd > 0 && keptAtOldEnd >= keptAtOldStart) {
        // Removed at the start, inserted at the end; the later one first.
        replace(to, to, after.piece(head + keptAtOldEnd, newEnd));
        replace(from, to - int(keptAtOldEnd), Replacement{});
    } else if (keptAtOldStart > 0) {
        // Inserted at the start, removed at the end.
        replace(from + int(keptAtOldStart), to, Replacement{});
        replace(from, from, after.piece(head, newEnd - keptAtOldStart));
    } else {
        replace(from, to, after.piece(head, newEnd));
    }
    Q_EMIT textEdited(m_text);
}

void LosslessPlainTextEdit::replace(int from, int to, const Replacement& replacement)
{
    const qsizetype textFrom = textOffset(from);
    m_text.replace(textFrom, textOffset(to) - textFrom, replacement.text);

    const auto first = std::lower_bound(m_crlfBreaks.begin(), m_crlfBreaks.end(), from);
    const auto last = std::lower_bound(first, m_crlfBreaks.end(), to);
    const int shift = replacement.length - (to - from);
    for (auto it = last; it != m_crlfBreaks.end(); ++it)
        *it += shift;
    const auto at = m_crlfBreaks.erase(first, last);
    std::vector<int> inserted;
    inserted.reserve(replacement.crlfBreaks.size());
    for (int offset : replacement.crlfBreaks)
        inserted.push_back(from + offset);
    m_crlfBreaks.insert(at, inserted.begin(), inserted.end());
}

QMimeData* LosslessPlainTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const qsizetype from = textOffset(cursor.selectionStart());
    auto* data = new QMimeData;
    data->setText(m_text.mid(from, textOffset(cursor.selectionEnd()) - from));
    return data;
}

void LosslessPlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText())
        m_insertion = Insertion{source->text(), textCursor().selectionStart()};
    QPlainTextEdit::insertFromMimeData(source);
}
