#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The CLIPBOARD selection, plain text only, with a change count of our own.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // Rises on every change of the clipboard's contents, our own writes
    // included. Cheap: an idle poll reads only this.
    virtual qint64 changeCount() const = 0;
    // The plain text on the clipboard, or nullopt when it holds none.
    virtual std::optional<QString> string() const = 0;
    // Replaces the contents with the text; returns the change count that
    // this write produced (what changeCount() reads right after it).
    virtual qint64 writeString(const QString& text) = 0;
};
