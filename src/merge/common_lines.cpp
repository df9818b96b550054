#include "merge/common_lines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "merge/form_merge.h"
#include "merge/ini_parser.h"
#include "merge/item_matching.h"
#include "merge/key_table.h"
#include "merge/lines/sequence_diff.h"
#include "platform/text/file_forms.h"

namespace mirquet {
namespace {

constexpr std::size_t kNoPartner = std::size_t(-1);

// What a line is compared by, as the merge compares lines: an item line without its number.
// The texts made are kept in the store.
std::string_view ComparedText(const VersionLine& line, std::deque<std::string>& store) {
    if (line.numberAt == std::string::npos) {
        return line.text;
    }
    return store.emplace_back(std::string(line.beforeNumber()) + std::string(line.afterNumber()));
}

std::vector<std::string_view> ComparedTexts(std::span<const VersionLine> lines,
                                            std::deque<std::string>& store) {
    std::vector<std::string_view> texts;
    texts.reserve(lines.size());
    for (const VersionLine& line : lines) {
        texts.push_back(ComparedText(line, store));
    }
    return texts;
}

// For each of first's texts, its partner in second in a longest sequence of equal texts that both
// hold in the same order, or kNoPartner.
std::vector<std::size_t> PartnersIn(const std::vector<std::string_view>& first,
                                    const std::vector<std::string_view>& second) {
    // Each text gets a number, so that the search compares numbers.
    KeyTable<std::uint32_t> numbers(first.size() + second.size());
    std::uint32_t distinct = 0;
    const auto numbered = [&](const std::vector<std::string_view>& texts) {
        std::vector<std::uint32_t> symbols;
        symbols.reserve(texts.size());
        for (const std::string_view text : texts) {
            std::uint32_t& number = numbers.at(text, UINT32_MAX);
            if (number == UINT32_MAX) {
                number = distinct++;
            }
            symbols.push_back(number);
        }
        return symbols;
    };
    const std::vector<std::uint32_t> firstSymbols = numbered(first);
    const std::vector<std::uint32_t> secondSymbols = numbered(second);
    std::vector<std::size_t> partners(first.size(), kNoPartner);
    std::size_t i = 0;
    std::size_t j = 0;
    // Between the hunks, and after the last, the texts are equal one by one.
    for (const DiffHunk& hunk : DiffSequences(firstSymbols, secondSymbols, distinct)) {
        for (; i < hunk.baseBegin; ++i, ++j) {
            partners[i] = j;
        }
        i = hunk.baseEnd;
        j = hunk.sideEnd;
    }
    for (; i < first.size(); ++i, ++j) {
        partners[i] = j;
    }
    return partners;
}

// For each line of first, its partner in a longest sequence of lines that both hold in the same
// order.
std::vector<std::size_t> HeldLines(std::span<const VersionLine> first,
                                   std::span<const VersionLine> second) {
    std::deque<std::string> store;
    return PartnersIn(ComparedTexts(first, store), ComparedTexts(second, store));
}

// The lines of first that both hold in the same order, appended to common.
void AppendHeldLines(std::span<const VersionLine> first, std::span<const VersionLine> second,
                     VersionLines& common) {
    const std::vector<std::size_t> held = HeldLines(first, second);
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (held[i] != kNoPartner) {
            common.push_back(first[i]);
        }
    }
}

// For each of this copy's entries, the other copy's entry that is the same, found by the merge's
// own rules (the same lines, moved or renamed, one caption on both sides, most lines alike at one
// place), so that the base holds each entry as a later merge would match it. An entry known by
// its place alone shares nothing to hold. In a menu with submenus an entry is the same only in a
// submenu of the same name, and an item "--" only where it ends one: the base never joins one
// copy's submenu to the other's.
std::vector<std::optional<std::size_t>> SameEntries(const SectionBody& mine,
                                                    const SectionBody& theirs) {
    const ItemMatches matches = MatchSectionItems(mine, theirs);
    const Submenus mineSubmenus = SubmenusOf(mine);
    const Submenus theirSubmenus = SubmenusOf(theirs);
    const auto sameSubmenus = [&](std::size_t i, std::size_t j) {
        return Submenus::CaptionOf(mine, mineSubmenus.inside[i]) ==
                   Submenus::CaptionOf(theirs, theirSubmenus.inside[j]) &&
               Submenus::CaptionOf(mine, mineSubmenus.ends[i]) ==
                   Submenus::CaptionOf(theirs, theirSubmenus.ends[j]);
    };
    std::vector<std::optional<std::size_t>> partners(mine.items.size());
    for (std::size_t j = 0; j < theirs.items.size(); ++j) {
        const auto i = matches.baseOf[j];
        if (i && !matches.byPlaceAlone[j] && sameSubmenus(*i, j)) {
            partners[*i] = j;
        }
    }
    return partners;
}

// The lines of the entry's fields that its partner holds alike.
std::vector<const VersionLine*> FieldsHeldAlike(const Item& item, const Item& partner) {
    const std::vector<Unit> partnerFields = FieldsOf(partner);
    std::vector<const VersionLine*> held;
    for (const Unit& field : FieldsOf(item)) {
        const auto alike = std::ranges::find_if(partnerFields, [&field](const Unit& other) {
            return other.key == field.key && std::ranges::equal(other.lines, field.lines);
        });
        if (alike != partnerFields.end()) {
            for (const VersionLine& line : field.lines) {
                held.push_back(&line);
            }
        }
    }
    return held;
}

// What a menu's lines that belong to no item are compared by, each unit's lines with their
// lengths: a button count without its count.
std::vector<std::string_view> ComparedTexts(const std::vector<FixedLine>& fixed,
                                            std::deque<std::string>& store) {
    std::vector<std::string_view> texts;
    texts.reserve(fixed.size());
    for (const FixedLine& line : fixed) {
        std::string text;
        for (const VersionLine& part : line.unit.lines) {
            const std::string_view compared = ComparedText(part, store);
            text += std::to_string(compared.size()) + ':' + std::string(compared);
        }
        texts.push_back(store.emplace_back(std::move(text)));
    }
    return texts;
}

// The lines after the header of a section that both copies hold as menus, or as numbered lists:
// the head lines, the lines that belong to no item, and the items, each compared whole, that both
// hold in the same order. They stand in this copy's order, the items numbered anew from the
// section's first number so that the base reads as the same kind of section, and a button count
// counts the items kept.
void AppendHeldItems(const Section& mine, const Section& theirs, VersionLines& common) {
    const SectionBody mineBody = ParseBody(mine);
    const SectionBody theirBody = ParseBody(theirs);
    // The lines kept, each with its number, found by where its text starts: an item's lines may
    // be copies of the section's, as where they stand apart.
    std::unordered_map<const char*, VersionLine> kept;
    const auto keep = [&kept](VersionLine line, long long number) {
        line.newNumber = line.numberAt == std::string::npos ? -1 : number;
        kept.emplace(line.text.data(), line);
    };
    const std::span<const VersionLine> mineHead = mineBody.head.subspan(mine.headerAt + 1);
    const std::vector<std::size_t> heldHead =
        HeldLines(mineHead, theirBody.head.subspan(theirs.headerAt + 1));
    for (std::size_t i = 0; i < mineHead.size(); ++i) {
        if (heldHead[i] != kNoPartner) {
            keep(mineHead[i], -1);
        }
    }
    const std::vector<std::optional<std::size_t>> partners = SameEntries(mineBody, theirBody);
    long long number = mineBody.firstNumber;
    for (std::size_t i = 0; i < mineBody.items.size(); ++i) {
        if (!partners[i]) {
            continue;
        }
        const std::vector<const VersionLine*> held =
            FieldsHeldAlike(mineBody.items[i], theirBody.items[*partners[i]]);
        for (const VersionLine* line : held) {
            keep(*line, number);
        }
        number += held.empty() ? 0 : 1;
    }
    std::deque<std::string> store;
    const std::vector<std::size_t> heldFixed =
        PartnersIn(ComparedTexts(mineBody.fixed, store), ComparedTexts(theirBody.fixed, store));
    for (std::size_t i = 0; i < mineBody.fixed.size(); ++i) {
        if (heldFixed[i] != kNoPartner) {
            for (const VersionLine& line : mineBody.fixed[i].unit.lines) {
                keep(line, number - mineBody.firstNumber);
            }
        }
    }
    for (const VersionLine& line : mine.lines.subspan(mine.headerAt + 1)) {
        if (const auto found = kept.find(line.text.data()); found != kept.end()) {
            common.push_back(found->second);
        }
    }
}

// The section's block as the base holds it: the lines above its header that both hold, this
// copy's header, and the lines below it that both hold.
void AppendHeldSection(const Section& mine, const Section& theirs, VersionLines& common) {
    AppendHeldLines(mine.lines.first(mine.headerAt), theirs.lines.first(theirs.headerAt), common);
    common.push_back(mine.lines[mine.headerAt]);
    if ((mine.menu && theirs.menu) || (mine.list && theirs.list)) {
        AppendHeldItems(mine, theirs, common);
    } else {
        AppendHeldLines(mine.lines.subspan(mine.headerAt + 1),
                        theirs.lines.subspan(theirs.headerAt + 1), common);
    }
}

const Section* MatchingSection(const IniModel& model, const UnitKey& key) {
    for (const Section& section : model.sections) {
        if (section.key == key) {
            return &section;
        }
    }
    return nullptr;
}

}  // namespace

std::string CommonLines(std::string_view a, std::string_view b, int codePage) {
    // One copy 8-bit and the other Unicode: the 8-bit one read in its code page as the merge
    // reads it, so that their lines compare as text; where that code page is not certain, each
    // is compared as it is.
    std::string_view firstText;
    std::string_view secondText;
    std::array<FileForm, 2> forms;
    Encoding written;
    HeldFiles held = HoldTogether({ReadVersion({}), ReadVersion(a), ReadVersion(b)},
                                  MergeOptions{.codePage = codePage});
    std::array<DecodedFile, 2> own;
    if (held.uncertainNote.empty()) {
        firstText = held.texts[1];
        secondText = held.texts[2];
        forms = {held.forms[1], held.forms[2]};
        written = held.mixed && forms[0].encoding == Encoding::Plain ? Encoding::Utf8Bom
                                                                     : forms[0].encoding;
    } else {
        own = {DecodeFile(std::string(a)), DecodeFile(std::string(b))};
        firstText = own[0].text;
        secondText = own[1].text;
        forms = {own[0].form, own[1].form};
        written = forms[0].encoding;
    }
    const IniModel mine = ParseIni(SplitLines(firstText, forms[0].lineEnd));
    const IniModel theirs = ParseIni(SplitLines(secondText, forms[1].lineEnd));
    VersionLines common;
    AppendHeldLines(mine.preamble, theirs.preamble, common);
    bool sectionInCommon = false;
    for (const Section& section : mine.sections) {
        if (const Section* matching = MatchingSection(theirs, section.key)) {
            AppendHeldSection(section, *matching, common);
            sectionInCommon = true;
        }
    }
    if (!sectionInCommon) {
        return {};
    }
    const std::string text = JoinLines(common, forms[0].lineEnd);
    return written == Encoding::Plain ? text : EncodeFile(text, written);
}

}  // namespace mirquet
