#pragma once

#include "engine/MainViewPort.h"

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
    void reloadData() override { ++m_reloads; }
    void showWindow(bool reload, bool reset, bool setMode, bool otherTab, bool atMouse) override
    {
        m_shows.push_back({reload, reset, setMode, otherTab, atMouse});
    }

    int reloads() const { return m_reloads; }
    int shows() const { return int(m_shows.size()); }
    const ShowCall& lastShow() const { return m_shows.back(); }

    bool visible = false;

private:
    int m_reloads = 0;
    std::vector<ShowCall> m_shows;
};
