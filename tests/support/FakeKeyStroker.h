#pragma once

#include "platform/KeyStroker.h"

#include <functional>

// Counts the keystrokes it is asked to post; trusted unless told otherwise.
// onPost runs at each posting, to look at the state of that moment.
class FakeKeyStroker final : public KeyStroker {
public:
    bool isTrusted() const override
    {
        ++m_trustQueries;
        return m_trusted;
    }
    void postPasteKeyStroke() override
    {
        ++m_posts;
        if (onPost)
            onPost();
    }

    void setTrusted(bool trusted) { m_trusted = trusted; }
    int posts() const { return m_posts; }
    int trustQueries() const { return m_trustQueries; }

    std::function<void()> onPost;

private:
    bool m_trusted = true;
    int m_posts = 0;
    mutable int m_trustQueries = 0;
};
