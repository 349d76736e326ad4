#pragma once

#include "platform/FrontApplication.h"

// The front application is whatever the test sets; empty at first.
class FakeFrontApplication final : public FrontApplication {
public:
    ApplicationIdentity identity() const override { return m_identity; }

    void setIdentity(const ApplicationIdentity& identity) { m_identity = identity; }
    void clear() { m_identity = {}; }

private:
    ApplicationIdentity m_identity;
};
