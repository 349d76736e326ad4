#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// The CLIPBOARD selection, plain text only, with a change count of our own.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // Rises on every change of the contents, our own writes included.
    // Cheap: an idle poll reads only this.
    virtual qint64 changeCount() const = 0;
    // The plain text on the clipboard, or nullopt when it holds none.
    virtual std::optional<QString> string() const = 0;
    // Replaces the contents with the text; returns the change count that
    // this write produced (what changeCount() reads right after it).
    virtual qint64 writeString(const QString& text) = 0;

    // Called each time changeCount() has risen, on the main thread. It may
    // come from inside a call into the pasteboard (a write, or a read that
    // waits for the owner's answer), so it only takes note of the change.
    // An empty function stops the calls.
    void setChangeHandler(std::function<void()> handler) { m_changeHandler = std::move(handler); }

protected:
    void notifyChange()
    {
        if (m_changeHandler)
            m_changeHandler();
    }

private:
    std::function<void()> m_changeHandler;
};
