#pragma once

#include <QList>
#include <QtGlobal>

// The key events we posted ourselves and have not seen come back yet. The
// server hands our synthesised events back in the order we sent them, mixed
// with the user's (and other programs') events; a device does not tell them
// apart, since every XTest client shares one.
class OwnKeyEvents final {
public:
    // An event the server did not turn into one (a release of a key that was
    // no longer down) is forgotten after this long.
    static constexpr qint64 LifetimeMs = 2000;

    // Notes a key event that we are about to post; now is a monotonic time.
    void expect(int keycode, bool press, qint64 nowMs);
    // Whether the event is one of ours; when it is, it and every older
    // expected event (which the server then dropped) are forgotten.
    bool take(int keycode, bool press, qint64 nowMs);
    bool isEmpty() const { return m_pending.isEmpty(); }

private:
    struct Pending {
        int keycode;
        bool press;
        qint64 at;
    };
    QList<Pending> m_pending;
};
