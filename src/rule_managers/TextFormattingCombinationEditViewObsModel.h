#pragma once

#include "persistence/TextFormatting.h"
#include "widgets/ListViewObsModel.h"

#include <QObject>
#include <QString>

// What the combination editor shows and edits: the name, the entries to
// apply in order (listData1, each an unsaved object of its own, so one rule
// may be listed several times) and the rules that can be added (listData2,
// the stored objects). Each list holds its own selection.
class TextFormattingCombinationEditViewObsModel final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& name() const { return m_name; }
    void setName(const QString& name);

    ListViewObsModel<TextFormatting>& listData1() { return m_listData1; }
    ListViewObsModel<TextFormatting>& listData2() { return m_listData2; }

Q_SIGNALS:
    void nameChanged(const QString& name);

private:
    QString m_name;
    ListViewObsModel<TextFormatting> m_listData1;
    ListViewObsModel<TextFormatting> m_listData2;
};
