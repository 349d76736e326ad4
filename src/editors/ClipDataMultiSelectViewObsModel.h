#pragma once

#include "persistence/ClipBoardDao.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <vector>

// The multiple selection's model: the history's entries as rows (key and
// date only: texts may be megabytes long, and only the painted rows read
// theirs), the selected rows, and the separator of a join. A row is known
// by its key: the rows are read once, so no two rows share one. Each setter
// reports a change, and only a change.
class ClipDataMultiSelectViewObsModel final : public QObject {
    Q_OBJECT
public:
    using Row = ClipBoardDao::KeyAndDate;

    static inline const QString DEFAULT_SEPARATOR = QStringLiteral("\n---\n");

    using QObject::QObject;

    // Newest first.
    const std::vector<Row>& listData() const { return m_listData; }
    void setListData(std::vector<Row> rows);
    // The index of the row with the key, or -1.
    int indexOf(const QString& key) const;
    // Removes the row with the key; false when there is none.
    bool removeRow(const QString& key);

    const QSet<QString>& selectedDatas() const { return m_selectedDatas; }
    void setSelectedDatas(const QSet<QString>& keys);

    const QString& strBetween() const { return m_strBetween; }
    void setStrBetween(const QString& separator);

Q_SIGNALS:
    void listAboutToBeReset();
    void listReset();
    void rowAboutToBeRemoved(int index);
    void rowRemoved();
    void selectedDatasChanged();
    void strBetweenChanged(const QString& separator);

private:
    std::vector<Row> m_listData;
    QSet<QString> m_selectedDatas;
    QString m_strBetween = DEFAULT_SEPARATOR;
};
