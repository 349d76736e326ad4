#pragma once

#include "platform/HotKeyCombination.h"

#include <QObject>
#include <QString>
#include <optional>

// What the entry editor's controls show and edit: the text, and for a
// snippet its memo and hot key. Each setter reports a change, and only a
// change.
class EditViewObsModel final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& editData() const { return m_editData; }
    void setEditData(const QString& editData);
    const QString& memo() const { return m_memo; }
    void setMemo(const QString& memo);
    const std::optional<HotKeyCombination>& hotKey() const { return m_hotKey; }
    void setHotKey(const std::optional<HotKeyCombination>& hotKey);

Q_SIGNALS:
    void editDataChanged(const QString& editData);
    void memoChanged(const QString& memo);
    void hotKeyChanged(const std::optional<HotKeyCombination>& hotKey);

private:
    QString m_editData;
    QString m_memo;
    std::optional<HotKeyCombination> m_hotKey;
};
