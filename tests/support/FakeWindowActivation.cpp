#include "support/FakeWindowActivation.h"

void FakeWindowActivation::activate(QWidget* window)
{
    m_calls.append(Call::Activate);
    m_lastActivated = window;
    if (window) {
        window->show();
        window->raise();
    }
}

void FakeWindowActivation::reset()
{
    m_calls.clear();
    m_lastActivated = nullptr;
}
