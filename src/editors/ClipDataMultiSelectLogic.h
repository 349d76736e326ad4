#pragma once

#include "editors/ClipDataMultiSelectViewObsModel.h"
#include "widgets/ModalViewLogicBase.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class ClipDataMultiSelectView;

// The multiple selection of the history: every entry listed, several chosen
// at once, to join their texts onto the clipboard (each followed by the
// separator) or to delete them together. The rows are read once, at
// opening; an entry the history upkeep deletes meanwhile is left out of a
// join and its row simply goes on a delete. No OK or Cancel: the title-bar
// button closes it.
class ClipDataMultiSelectLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    using Row = ClipDataMultiSelectViewObsModel::Row;

    // The longest join written to the clipboard, in characters.
    static constexpr qsizetype JOIN_LIMIT = qsizetype(64) * 1024 * 1024;

    explicit ClipDataMultiSelectLogic(QObject* parent = nullptr);
    ~ClipDataMultiSelectLogic() override;

    // Builds the window and lists the whole history; the opener runs it.
    void showWindow() override;

    // Null until showWindow has run.
    ClipDataMultiSelectView* contentView() const;
    ClipDataMultiSelectViewObsModel* obsModel() const;

    // "multiple-selection-of-history-concat": the selected entries' texts in
    // list order (newest first), each followed by the separator, onto the
    // clipboard; the capture records them like a copy, without the
    // automatic formatting.
    void copySelection();
    // "button.delete": asks, then deletes the selected entries.
    void deleteSelection();
    // Deletes the selected entries, reading no text, and removes the rows
    // of those deleted (or no longer stored); the selection is emptied.
    void deleteSelectedEntries(const QSet<QString>& selection, const std::vector<Row>& rows);
    // The keys of the rows in the selection, in list order.
    static std::vector<QString> getSelectedEntries(const QSet<QString>& selection, const std::vector<Row>& rows);
    void removeRow(const QString& key);

    // The stored texts of the entries, in that order, each followed by the
    // separator, leaving out entries no longer stored; nullopt once it would
    // pass the limit (and nothing more is read then).
    static std::optional<QString> joinEntries(const std::vector<QString>& keys, const QString& separator,
                                              qsizetype limit = JOIN_LIMIT);

private:
    QPointer<ClipDataMultiSelectView> m_contentView;
};
