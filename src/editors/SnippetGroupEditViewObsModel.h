#pragma once

#include <QObject>
#include <QString>

// What the group editor's field shows and edits. The setter reports a
// change, and only a change.
class SnippetGroupEditViewObsModel final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& groupName() const { return m_groupName; }
    void setGroupName(const QString& groupName);

Q_SIGNALS:
    void groupNameChanged(const QString& groupName);

private:
    QString m_groupName;
};
