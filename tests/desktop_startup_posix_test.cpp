// The desktop program before its window, end to end: the real binary without a display.
#include <gtest/gtest.h>

#include <string>

#include "support/shell.h"
#include "support/temp_folder.h"

namespace mirquet {
namespace {

// Runs the desktop program with the arguments where no display is known.
testing::ShellResult RunWithoutDisplay(const std::string& arguments) {
    const testing::TempFolder folder;
    return testing::RunShell(folder, "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                         testing::Quoted(MIRQUET_DESKTOP) + arguments);
}

TEST(DesktopStartup, WithoutADisplaySaysSoInOneLineAndExitsWithOne) {
    const auto result = RunWithoutDisplay("");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "mirquet: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not "
              "set); mirquet-cli runs the conversions without one.\n");
}

TEST(DesktopStartup, HelpAndVersionNeedNoDisplay) {
    const auto help = RunWithoutDisplay(" --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("Usage: mirquet [--help | --version]\n")) << help.out;
    EXPECT_NE(help.out.find("COMMANDER_INI"), std::string::npos);

    const auto version = RunWithoutDisplay(" --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, "mirquet " MIRQUET_VERSION "\n");
}

}  // namespace
}  // namespace mirquet
