#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <optional>
#include <vector>

class QMimeData;

// A plain-text editor that hands back exactly the text it was given, with
// the user's edits applied and nothing else changed.
//
// QPlainTextEdit keeps lines as blocks and reads a text back with every
// break as LF, U+2028 as LF and a no-break space as a space, so a text shown
// and read back would come back changed. Here the bound text stays the
// truth, and each change of the document is applied to it: only the
// characters that differ are replaced, and a break the user types is LF. A
// copied or dragged selection carries its own part of the text; a pasted or
// dropped text is taken as it stands.
//
// Use text() and setText(), never toPlainText() or setPlainText().
class LosslessPlainTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LosslessPlainTextEdit(QWidget* parent = nullptr);
    ~LosslessPlainTextEdit() override;

    const QString& text() const { return m_text; }
    // Shows the text; reports nothing.
    void setText(const QString& text);

Q_SIGNALS:
    // After each of the user's edits, with the whole text.
    void textEdited(const QString& text);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    struct Replacement;
    struct NewChars;
    // A text going into the document at a position, while its change has not
    // been reported yet (an edit block reports once, at its end).
    struct Insertion {
        QString text;
        int position = 0;
    };

    void documentChanged(int position, int charsRemoved, int charsAdded);
    // Positions of the document that the text takes (each break is one).
    int documentLength() const;
    qsizetype textOffset(int position) const;
    // What the document holds for the text's positions from ..< to: the
    // characters, with a block break for each break.
    QString documentForm(int from, int to) const;
    QString documentText(int from, int to) const;
    void replace(int from, int to, const Replacement& replacement);

    QString m_text;
    // The document positions of the breaks that stand for CR LF, ascending:
    // the only positions that hold two characters of the text.
    std::vector<int> m_crlfBreaks;
    std::optional<Insertion> m_insertion;
    bool m_settingText = false;
};
