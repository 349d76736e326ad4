#pragma once

#include "engine/MainViewPort.h"

#include <functional>
#include <vector>

// A popup that is visible when the test says so; counts what it is asked.
class FakeMainViewPort final : public MainViewPort {
public:
    struct ShowCall {
        bool reload;
        bool reset;
        bool setMode;
        bool otherTab;
        bool atMouse;
    };

    bool isWindowVisible() const override { return visible; }
    void reloadData() override
    {
        ++m_reloads;
        if (onReload)
            onReload();
    }
    void showWindow(bool reload, bool reset, bool setMode, bool otherTab, bool atMouse) override
    {
        m_shows.push_back({reload, reset, setMode, otherTab, atMouse});
    }

    int reloads() const { return m_reloads; }
    int shows() const { return int(m_shows.size()); }
    // The shows asked for the other tab (otherTab true) or the usual one.
    int shows(bool otherTab) const
    {
        int count = 0;
        for (const ShowCall& call : m_shows)
            count += call.otherTab == otherTab ? 1 : 0;
        return count;
    }
    const std::vector<ShowCall>& showCalls() const { return m_shows; }
    const ShowCall& lastShow() const { return m_shows.back(); }

    bool visible = false;
    std::function<void()> onReload; // runs inside each reloadData()

private:
    int m_reloads = 0;
    std::vector<ShowCall> m_shows;
};
