// Writes the data of known_collations.cpp to the file named by its argument: the ASCII table of
// the collation of the root order and of every locale that ICU offers, each made by IcuCollator
// as a run of the program makes it. The build runs it.
#include <unicode/uloc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/collation/icu_collator.h"

namespace {

using Ranks = std::array<std::uint8_t, 256>;

// True for a name that a C++ string literal holds as it is, as ICU's names are.
bool IsPlainName(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: write_known_collations OUTPUT\n", stderr);
        return 2;
    }
    try {
        std::vector<std::string> names = {""};
        for (int32_t i = 0; i < uloc_countAvailable(); ++i) {
            if (IsPlainName(uloc_getAvailable(i))) {
                names.emplace_back(uloc_getAvailable(i));
            }
        }
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        // The locales share a few distinct tables.
        std::vector<Ranks> tables;
        std::vector<std::pair<std::string, std::size_t>> known;
        for (const std::string& name : names) {
            const Ranks ranks = mirquet::IcuCollator(name).asciiTable().ranks();
            auto table = std::find(tables.begin(), tables.end(), ranks);
            if (table == tables.end()) {
                table = tables.insert(table, ranks);
            }
            known.emplace_back(name, static_cast<std::size_t>(table - tables.begin()));
        }
        std::ofstream out(argv[1], std::ios::binary);
        out << "// Written by write_known_collations when the program was built.\n"
               "constexpr std::array<std::uint8_t, 256> kAsciiTables[] = {\n";
        for (const Ranks& ranks : tables) {
            out << "    {";
            for (const std::uint8_t rank : ranks) {
                out << static_cast<int>(rank) << ',';
            }
            out << "},\n";
        }
        out << "};\nconstexpr std::pair<std::string_view, std::uint16_t> kLocaleTables[] = {\n";
        for (const auto& [name, index] : known) {
            out << "    {\"" << name << "\", " << index << "},\n";
        }
        out << "};\n";
        out.close();
        if (!out) {
            std::fprintf(stderr, "write_known_collations: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "write_known_collations: %s\n", error.what());
        return 1;
    }
    return 0;
}
