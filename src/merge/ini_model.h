// One version of a settings file as the merge sees it: sections matched by name, settings of
// plain sections by key, and the items of menu sections, each the group of lines that share an
// item number. The parser (ini_parser.h) builds it; a line that no rule classifies stays
// attached to the setting or item above it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "merge/key_table.h"
#include "merge/unit_key.h"
#include "merge/version_lines.h"

namespace mirquet {

// A unit of lines that merges like a setting: a setting with the blank and comment lines
// directly above it, a field of a menu item (the lines of one key prefix), or a line with a
// meaning of its own in a menu section. Lines that do not classify follow the line they belong to.
struct Unit {
    UnitKey key;                         // the key, trimmed
    std::span<const VersionLine> lines;  // in the section's or the item's lines
};

// One menu item: its lines, each item line (whose number does not count) followed by the
// lines that do not classify below it. An item line and those lines are a field of the item.
struct Item {
    std::span<const VersionLine> lines;  // in the section's item lines
    std::size_t fieldCount = 0;
    HashedText content;  // every line without the item number, in the section's contents
    HashedText caption;  // the text after "=" of the first menu line, or empty
    // The first line whose key is "menu", whose text after "=" is the caption.
    std::size_t captionLine = std::string::npos;
    bool separatorCaption = true;  // no caption, or dashes only: never matched by caption
};

// The name of an item line's key without its number, trimmed: the key prefix of a menu's line,
// the suffix after the number ("_detect", or nothing) of a numbered list's line.
std::string_view FieldKeyOf(const VersionLine& line);

// True for a line that carries an item number.
bool IsItemLine(const VersionLine& line);

// The item's fields, keyed by their key prefix with its occurrence number, in their order; they
// view the item's lines.
std::vector<Unit> FieldsOf(const Item& item);

// The item's content with the caption left out.
std::string Uncaptioned(const Item& item);

// A line of a menu section that belongs to no item (a button count, a redirect line), with the
// number of items that stood above it.
struct FixedLine {
    Unit unit;
    std::size_t itemsBefore = 0;
};

// A section as the file holds it: its block of lines, found and classified.
struct Section {
    UnitKey key;       // the name in the header
    std::string name;  // the upper-cased name, as the scanner reads it
    bool menu = false;
    // A numbered list such as the Lister's plugins: every key a number or a number and "_"
    // and more, the numbers counting up from 0 or 1 without a gap. It merges like a menu, each
    // number's lines one item.
    bool list = false;
    long long firstNumber = 1;     // of a numbered list
    std::span<VersionLine> lines;  // the whole block as it was read, in the model's lines
    std::size_t headerAt = 0;      // the header's index in the block
};

// The parts of a section by which it merges; read only for a section both sides changed. The
// parts view the section's lines in the model, and a menu's items view those lines too (or the
// item lines that it holds) and the contents that it holds: it is moved, never copied.
struct SectionBody {
    SectionBody() = default;
    SectionBody(SectionBody&&) = default;
    SectionBody& operator=(SectionBody&&) = default;
    SectionBody(const SectionBody&) = delete;
    SectionBody& operator=(const SectionBody&) = delete;

    // The blank and comment lines above the header, the header, and the lines after it that
    // belong to no setting or item.
    std::span<const VersionLine> head;
    std::vector<Unit> settings;  // a plain section's settings, in their order
    std::span<const VersionLine>
        tail;                      // blank and comment lines after a plain section's last setting
    std::vector<Item> items;       // a menu section's items, in the order of their first lines
    std::vector<FixedLine> fixed;  // a menu section's lines that belong to no item
    bool submenus = false;         // items between "-name" and "--" stand in a submenu
    long long firstNumber = 1;     // the number of the first item when numbered anew
    VersionLines itemLines;      // the items' lines item by item, where an item's lines stand apart
    std::vector<char> contents;  // the items' contents, item by item
};

// Where a menu's submenus stand: a submenu runs from an item whose caption is "-" and a name to
// the item whose caption is "--". Only the Directory Hotlist and the Start Menu have submenus.
struct Submenus {
    // For each item, the item that opens the submenu it stands in, or nothing at the top level;
    // an item "--" stands in the menu around the submenu that it ends.
    std::vector<std::optional<std::size_t>> inside;
    // For each item "--", the item that opens the submenu that it ends; nothing for other items.
    std::vector<std::optional<std::size_t>> ends;

    // The caption of the submenu that opens at the item, or empty.
    static std::string_view CaptionOf(const SectionBody& section,
                                      std::optional<std::size_t> opener);
};

Submenus SubmenusOf(const SectionBody& section);

// The model of a file: its lines, which the sections view, so it is moved, never copied.
struct IniModel {
    IniModel() = default;
    IniModel(IniModel&&) = default;
    IniModel& operator=(IniModel&&) = default;
    IniModel(const IniModel&) = delete;
    IniModel& operator=(const IniModel&) = delete;

    VersionLines lines;
    std::span<const VersionLine> preamble;  // the lines above the first section's block
    std::vector<Section> sections;
};

}  // namespace mirquet
