// Starting the GTK backend where there is no display.

#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>

#include "brivane-platform/src/gtk/gtk_backend.hpp"

namespace brivane::platform::gtk {
namespace {

TEST(GtkBackendStart, WithoutADisplayFailsAndLeavesNumbersInTheCLocale) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("LC_ALL", "C.UTF-8", 1);
    auto backend = GtkBackend::create("brivane-test");
    EXPECT_FALSE(backend.has_value());
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
}

}  // namespace
}  // namespace brivane::platform::gtk
