#pragma once

#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QObject>
#include <QPointer>

class QMimeData;

// The CLIPBOARD selection through QClipboard, plain text only. The change
// count is our own: it rises once for every change of the contents,
// whoever made it, and once for each of our own writes.
class QtPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT

public:
    explicit QtPasteboard(QObject* parent = nullptr);
    ~QtPasteboard() override;

    qint64 changeCount() const override { return m_changeCount; }
    std::optional<QString> string() const override;
    qint64 writeString(const QString& text) override;

private:
    void onClipboardChanged(QClipboard::Mode mode);
    bool holdsOwnWrite() const;

    QClipboard* m_clipboard;
    QPointer<QMimeData> m_ownWrite; // what our last write put there; Qt owns it
    qint64 m_changeCount = 0;
    bool m_writing = false;
};
