#pragma once
// The application on the headless backend, driven by the main window's events.

#include <gtest/gtest.h>

#include "brivane-app/tests/main/app_fixture.hpp"

namespace brivane::app {

// The harness drives the main window as every harness does.
using WindowEventHarness = AppHarness;

class WindowEvents : public ::testing::Test, public WindowEventHarness {
protected:
    void SetUp() override { start(); }
};

}  // namespace brivane::app
