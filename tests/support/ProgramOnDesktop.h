#pragma once

#include "support/DesktopProgram.h"
#include "support/TestSettings.h"

#include <gtest/gtest.h>

// A test of the whole program on the test desktop: started before each test
// over settings of its own with the update check off, ended after it with
// the keyboard back as it was.
class ProgramOnDesktop : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TestSettings settings;
    DesktopProgram program;
};
