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
#include <map>
#include <string>
#include <vector>

#include "platform/icu_collator.h"

namespace {

using AsciiRanks = std::array<std::uint8_t, 128>;

// The ranks of the ASCII characters; false when a byte beyond ASCII has one, which a table
// never gives.
bool TakeAsciiRanks(const mirquet::AsciiCollationTable& table, AsciiRanks& ascii) {
    const auto& ranks = table.ranks();
    std::copy(ranks.begin(), ranks.begin() + ascii.size(), ascii.begin());
    return std::all_of(ranks.begin() + ascii.size(), ranks.end(), [](auto r) { return r == 0; });
}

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
        std::map<AsciiRanks, std::size_t> tables;
        std::vector<std::pair<std::string, std::size_t>> known;
        for (const std::string& name : names) {
            AsciiRanks ascii{};
            if (!TakeAsciiRanks(mirquet::IcuCollator(name).asciiTable(), ascii)) {
                std::fprintf(stderr, "write_known_collations: %s ranks a byte beyond ASCII\n",
                             name.c_str());
                return 1;
            }
            const auto [table, added] = tables.emplace(ascii, tables.size());
            known.emplace_back(name, table->second);
        }
        std::vector<const AsciiRanks*> byIndex(tables.size());
        for (const auto& [ascii, index] : tables) {
            byIndex[index] = &ascii;
        }
        std::ofstream out(argv[1], std::ios::binary);
        out << "// Written by write_known_collations when the program was built.\n"
               "constexpr std::array<std::uint8_t, 128> kAsciiTables[] = {\n";
        for (const AsciiRanks* ascii : byIndex) {
            out << "    {";
            for (const std::uint8_t rank : *ascii) {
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
