#include "merge/section_merge.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "document/text.h"
#include "merge/ini_parser.h"
#include "merge/keyed_merge.h"
#include "merge/menu_merge.h"
#include "merge/volatile_sections.h"

namespace mirquet {
namespace {

class ModelMerge {
  public:
    ModelMerge(IniModel base, IniModel ours, IniModel theirs, const MergeOptions& options,
               const LineTest& unwritable)
        : base_(std::move(base)),
          ours_(std::move(ours)),
          theirs_(std::move(theirs)),
          options_(options),
          unwritable_(unwritable),
          result_(options.markerSize) {
        // Room for both sides' lines, more than most results hold: the pages of the room that
        // stays unused are never touched.
        result_.reserve(ours_.lines.size() + theirs_.lines.size());
    }

    MergedResult run() {
        const std::size_t before = result_.lines().size();
        add(MergeLinesOfUnit(base_.preamble, ours_.preamble, theirs_.preamble));
        keepOursIfUnwritable(before, ours_.preamble);
        KeyedLayout(keysOf(base_), keysOf(ours_), keysOf(theirs_), [this](const Slot& slot) {
            Section* base = slot.base ? &base_.sections[*slot.base] : nullptr;
            Section* ours = slot.ours ? &ours_.sections[*slot.ours] : nullptr;
            Section* theirs = slot.theirs ? &theirs_.sections[*slot.theirs] : nullptr;
            const std::size_t start = result_.lines().size();
            mergeSection(base, ours, theirs);
            keepOursIfUnwritable(start,
                                 ours != nullptr ? ours->lines : std::span<const VersionLine>());
        });
        return std::move(result_);
    }

  private:
    static Keys keysOf(const IniModel& model) {
        Keys keys;
        for (const Section& section : model.sections) {
            keys.push_back(&section.key);
        }
        return keys;
    }

    void add(const Piece& piece) { result_.add(piece); }

    // Ours' lines against nothing in place of the lines merged since before, when one of those
    // is a line the result cannot hold.
    void keepOursIfUnwritable(std::size_t before, std::span<const VersionLine> ours) {
        if (!unwritable_) {
            return;
        }
        const VersionLines& lines = result_.lines();
        if (!std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
                         [this](const VersionLine& line) { return unwritable_(line.text); })) {
            return;
        }
        result_.truncate(before);
        add(Conflict(ours, {}));
        result_.setKeptOurs();
    }

    bool isVolatile(const Section& section) const {
        return !options_.allSections && IsVolatileSection(section.name);
    }

    // The side whose volatile sections the result keeps as they are, or nothing.
    std::optional<OwnSide> ownVolatile(const Section& section) const {
        if (options_.own == OwnSide::None || !isVolatile(section)) {
            return std::nullopt;
        }
        return options_.own;
    }

    // A section that one side removed: gone when the other left it as it was; else, for a
    // volatile section, ours' version; else the change in conflict with nothing. A result for
    // one side's copy keeps that side's volatile sections, and none that it does not have.
    void mergeSection(Section* base, Section* ours, Section* theirs) {
        if (const auto own = ownVolatile(ours != nullptr ? *ours : *theirs)) {
            if (Section* kept = *own == OwnSide::Ours ? ours : theirs) {
                add(Clean(kept->lines));
            }
            return;
        }
        if (ours != nullptr && theirs != nullptr) {
            mergeBoth(base, *ours, *theirs);
            return;
        }
        Section& kept = ours != nullptr ? *ours : *theirs;
        if (base == nullptr) {
            add(Clean(kept.lines));  // added by one side
        } else if (std::ranges::equal(kept.lines, base->lines)) {
            return;  // removed by the other
        } else if (isVolatile(kept)) {
            if (ours != nullptr) {
                add(Clean(ours->lines));
            }
        } else if (ours != nullptr) {
            add(Conflict(ours->lines, {}));
        } else {
            add(Conflict({}, theirs->lines));
        }
    }

    // A section both sides have; base is missing when both added it.
    void mergeBoth(Section* base, Section& ours, Section& theirs) {
        Section empty;
        Section& b = base != nullptr ? *base : empty;
        switch (WinnerOf(b.lines, ours.lines, theirs.lines)) {
            case Winner::Ours:
                add(Clean(ours.lines));
                return;
            case Winner::Theirs:
                add(Clean(theirs.lines));
                return;
            case Winner::Neither:
                break;
        }
        if (isVolatile(ours)) {
            mergeBodies(AsPlain(b), AsPlain(ours), AsPlain(theirs), Volatile::Yes);
        } else if (ours.menu != theirs.menu || (base != nullptr && base->menu != ours.menu) ||
                   (base == nullptr && ours.menu)) {
            // Read by different rules, or a menu both sides built: no item to match against.
            add(Conflict(ours.lines, theirs.lines));
        } else if (base != nullptr && ours.list && theirs.list &&
                   ours.firstNumber == theirs.firstNumber &&
                   ((base->list && base->firstNumber == ours.firstNumber) || HoldsNoLine(*base))) {
            // A list both sides filled from an empty section, as a first sync's base holds it
            // where the copies share no entry, merges as a list too.
            Section list = *base;
            list.list = true;
            list.firstNumber = ours.firstNumber;
            mergeBodies(list, ours, theirs, Volatile::No);
        } else {
            mergeBodies(AsPlain(b), AsPlain(ours), AsPlain(theirs), Volatile::No);
        }
    }

    // True for a section of its header alone, with blank or comment lines at most.
    static bool HoldsNoLine(const Section& section) {
        return std::ranges::all_of(
            section.lines.subspan(section.headerAt + 1),
            [](const VersionLine& line) { return IsBlankOrCommentText(line.text); });
    }

    // The section read as settings, whatever else it may be read as.
    static Section AsPlain(const Section& section) {
        Section plain = section;
        plain.list = false;
        return plain;
    }

    enum class Volatile { No, Yes };

    // A volatile section merges setting by setting, and where both sides changed one, ours'
    // version holds.
    void mergeBodies(const Section& baseSection, const Section& oursSection,
                     const Section& theirsSection, Volatile isVolatile) {
        const SectionBody base = ParseBody(baseSection);
        const SectionBody ours = ParseBody(oursSection);
        const SectionBody theirs = ParseBody(theirsSection);
        const auto addUnit = [this, isVolatile](const Piece& piece) {
            add(isVolatile == Volatile::Yes && piece.conflict ? Clean(piece.ours) : piece);
        };
        addUnit(MergeLinesOfUnit(base.head, ours.head, theirs.head));
        if (oursSection.menu || oursSection.list) {
            MergeMenuBody(base, ours, theirs, result_);
        } else {
            ForEachSlot(
                base.settings, ours.settings, theirs.settings,
                [&](const Slot&, std::span<const VersionLine> b, std::span<const VersionLine> o,
                    std::span<const VersionLine> t) { addUnit(MergeLinesOfUnit(b, o, t)); });
        }
        addUnit(MergeLinesOfUnit(base.tail, ours.tail, theirs.tail));
    }

    IniModel base_;
    IniModel ours_;
    IniModel theirs_;
    const MergeOptions& options_;
    const LineTest& unwritable_;
    MergedResult result_;
};

}  // namespace

MergedResult MergeModels(IniModel base, IniModel ours, IniModel theirs, const MergeOptions& options,
                         const LineTest& unwritable) {
    return ModelMerge(std::move(base), std::move(ours), std::move(theirs), options, unwritable)
        .run();
}

}  // namespace mirquet
