#pragma once

#include <QObject>
#include <QString>

// What the excluded-text editor's two fields show and edit. Each setter
// reports a change, and only a change.
class ExcludeTextEditViewObsModel final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& pattern() const { return m_pattern; }
    void setPattern(const QString& pattern);
    const QString& memo() const { return m_memo; }
    void setMemo(const QString& memo);

Q_SIGNALS:
    void patternChanged(const QString& pattern);
    void memoChanged(const QString& memo);

private:
    QString m_pattern;
    QString m_memo;
};
