// When ICU is loaded: never for texts that the locale's table known in advance orders. A test
// binary of its own, as ICU stays mapped once any test has loaded it.
#include <gtest/gtest.h>
#include <link.h>

#include <string>
#include <string_view>

#include "platform/collation/collator.h"
#include "platform/collation/icu_library.h"

namespace mirquet {
namespace {

// True when the process has mapped ICU's collation library, the one the collator loads.
bool IcuIsMapped() {
    std::string name = IcuLibrary::CollationLibraryName();
    const auto isIcu = [](dl_phdr_info* info, std::size_t, void* wanted) {
        return std::string_view(info->dlpi_name).find(*static_cast<std::string*>(wanted)) !=
                       std::string_view::npos
                   ? 1
                   : 0;
    };
    return dl_iterate_phdr(isIcu, &name) != 0;
}

TEST(IcuLoading, OnlyForTextsBeyondTheKnownTable) {
    ASSERT_FALSE(IcuIsMapped());
    const auto swedish = MakeCollator("sv_SE");
    EXPECT_GT(Compare(*swedish, "Zoom=1", "accent=0"), 0);
    EXPECT_EQ(Compare(*swedish, "menu", "MENU"), 0);
    EXPECT_FALSE(IcuIsMapped());
    EXPECT_GT(Compare(*swedish, "\xC3\xA4", "z"), 0) << "a-umlaut after z in Swedish";
    EXPECT_TRUE(IcuIsMapped());
}

}  // namespace
}  // namespace mirquet
