#pragma once

#include "engine/TextFormattingTypeClass.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

// What the rule editor's form shows and edits. The fields are independent:
// choosing another type hides what it does not use but keeps it, and hands
// it back. Each setter reports a change, and only a change.
class TextFormattingEditViewObsModel final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& name() const { return m_name; }
    void setName(const QString& name);
    // A TextFormattingType raw value, 1 to 10.
    qint64 type() const { return m_type; }
    void setType(qint64 type);
    // The type picker's entries.
    const QList<TextFormattingTypeClass>& types() const { return m_types; }
    void setTypes(const QList<TextFormattingTypeClass>& types) { m_types = types; }
    bool useRegex() const { return m_useRegex; }
    void setUseRegex(bool useRegex);
    bool notDisplayList() const { return m_notDisplayList; }
    void setNotDisplayList(bool notDisplayList);
    const QString& value1() const { return m_value1; }
    void setValue1(const QString& value1);
    const QString& value2() const { return m_value2; }
    void setValue2(const QString& value2);
    // The test's sample and its last result.
    const QString& test1() const { return m_test1; }
    void setTest1(const QString& test1);
    const QString& test2() const { return m_test2; }
    void setTest2(const QString& test2);

Q_SIGNALS:
    void nameChanged(const QString& name);
    void typeChanged(qint64 type);
    void useRegexChanged(bool useRegex);
    void notDisplayListChanged(bool notDisplayList);
    void value1Changed(const QString& value1);
    void value2Changed(const QString& value2);
    void test1Changed(const QString& test1);
    void test2Changed(const QString& test2);

private:
    QString m_name;
    qint64 m_type = 1;
    QList<TextFormattingTypeClass> m_types;
    bool m_useRegex = false;
    bool m_notDisplayList = false;
    QString m_value1;
    QString m_value2;
    QString m_test1;
    QString m_test2;
};
