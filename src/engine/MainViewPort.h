#pragma once

// What the engine asks of the popup's controller. The main-screen controller
// implements it; until it exists the container leaves it unset, and tests
// hand in a fake.
class MainViewPort {
public:
    virtual ~MainViewPort() = default;

    // The popup is on screen (reloads are only asked for then).
    virtual bool isWindowVisible() const = 0;
    virtual void reloadData() = 0;
    virtual void showWindow(bool reload, bool reset, bool setMode, bool otherTab, bool atMouse) = 0;
};
