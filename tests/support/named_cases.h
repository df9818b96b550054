// Tables of cases: each case carries a name, which names its test and is printed when it fails.
// Case types live in namespace mirquet so that the printer below is found for them.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace mirquet {

template <typename Case>
requires requires(const Case& c) {
    std::string_view(c.name);
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << std::string_view(c.name);
}

namespace testing {

// The name of a parameterised test: its case's name, with every character that a test name
// cannot hold replaced by "_".
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name(info.param.name);
        for (char& c : name) {
            const bool allowed =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            c = allowed ? c : '_';
        }
        return name;
    }
};

}  // namespace testing
}  // namespace mirquet
