/*
 * Generates the text of a settings file from one random generator with a fixed seed, so runs with
 * the same standard library give the same bytes. Two menus and a long settings section are made
 * whatever the size asked for, small sections fill up the rest, and the sections are shuffled
 * before they are joined.
 */
#include "realistic_ini.h"

#include <algorithm>
#include <random>
#include <vector>

namespace mirquet::bench {
namespace {

std::string Word(std::mt19937& random, int length) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    // Both bounds are inclusive and sizeof counts the closing zero: 54 bytes give indexes 0 to 52,
    // the 53 characters.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
    std::string word;
    for (int i = 0; i < length; ++i) {
        word += kLetters[pick(random)];
    }
    return word;
}

// The lines of one menu with the given number of items, in shuffled order.
std::vector<std::string> Menu(std::mt19937& random, int items, bool withParameters) {
    std::vector<std::string> lines;
    for (int item = 1; item <= items; ++item) {
        const std::string n = std::to_string(item);
        lines.push_back("menu" + n + "=" + Word(random, 14) + " " + Word(random, 10));
        lines.push_back("cmd" + n + "=cd C:\\Users\\" + Word(random, 8) + "\\" + Word(random, 12));
        if (withParameters) {
            lines.push_back("param" + n + "=\"%P%N\" /switch:" + Word(random, 6));
            lines.push_back("path" + n + "=D:\\Work\\" + Word(random, 10));
        }
    }
    std::shuffle(lines.begin(), lines.end(), random);
    return lines;
}

}  // namespace

std::string RealisticIni(int totalLines) {
    std::mt19937 random(20261216);
    std::vector<std::vector<std::string>> sections;
    sections.push_back({"[DirMenu]"});
    for (auto& line : Menu(random, 2000, false)) {
        sections.back().push_back(std::move(line));
    }
    sections.push_back({"[user]"});
    for (auto& line : Menu(random, 1000, true)) {
        sections.back().push_back(std::move(line));
    }
    // The comment stands above its header but in the same group, so the shuffle keeps the two
    // together.
    sections.push_back({"; settings of the main window", "[Configuration]"});
    for (int i = 0; i < 5000; ++i) {
        if (i % 50 == 0) {
            sections.back().push_back("; " + Word(random, 30));
        }
        sections.back().push_back(Word(random, 12) + "=" + Word(random, 28));
    }
    // The sections so far have 4001 + 4001 + 5102 = 13104 lines, and a smaller total still gets
    // them all.
    int lines = 0;
    for (const auto& section : sections) {
        lines += static_cast<int>(section.size());
    }
    for (int s = 0; lines < totalLines; ++s) {
        // Word gives no digits, so the counter at the end keeps these headers distinct.
        sections.push_back({"[" + Word(random, 10) + std::to_string(s) + "]"});
        // The 1 counts the header: with 35 lines left, the header and 34 settings end exactly at
        // the total.
        for (int i = 0; i < 40 && lines + 1 + i < totalLines; ++i) {
            sections.back().push_back(i % 3 == 0 ? std::to_string(i) + "=" + Word(random, 20)
                                                 : Word(random, 10) + "=" + Word(random, 40));
        }
        lines += static_cast<int>(sections.back().size());
    }
    std::shuffle(sections.begin(), sections.end(), random);
    std::string text;
    for (const auto& section : sections) {
        for (const auto& line : section) {
            text += line + "\r\n";
        }
    }
    return text;
}

}  // namespace mirquet::bench
