#include "merge/section_merge.h"

#include "document/menu_lines.h"
#include "merge/conflict_marks.h"
#include "merge/keyed_merge.h"
#include "merge/menu_merge.h"
#include "merge/volatile_sections.h"

namespace mirquet {
namespace {

class ModelMerge {
  public:
    ModelMerge(const IniModel& base, const IniModel& ours, const IniModel& theirs,
               const MergeOptions& options)
        : base_(base), ours_(ours), theirs_(theirs), options_(options) {}

    MergedLines run() {
        add(MergeLinesOfUnit(base_.preamble.lines, ours_.preamble.lines, theirs_.preamble.lines));
        for (const Slot& slot : KeyedLayout(keysOf(base_), keysOf(ours_), keysOf(theirs_))) {
            const Section* base = slot.base ? &base_.sections[*slot.base] : nullptr;
            const Section* ours = slot.ours ? &ours_.sections[*slot.ours] : nullptr;
            const Section* theirs = slot.theirs ? &theirs_.sections[*slot.theirs] : nullptr;
            mergeSection(base, ours, theirs);
        }
        return std::move(result_);
    }

  private:
    static std::vector<std::string> keysOf(const IniModel& model) {
        std::vector<std::string> keys;
        for (const Section& section : model.sections) {
            keys.push_back(section.key);
        }
        return keys;
    }

    void add(const Piece& piece) {
        result_.conflicted = result_.conflicted || piece.conflict;
        AppendPiece(result_.lines, piece, options_.markerSize);
    }

    bool isVolatile(const Section& section) const {
        return !options_.allSections && IsVolatileSection(section.name);
    }

    // A section that one side removed: gone when the other left it as it was; else, for a
    // volatile section, ours' version; else the change in conflict with nothing.
    void mergeSection(const Section* base, const Section* ours, const Section* theirs) {
        if (ours != nullptr && theirs != nullptr) {
            mergeBoth(base, *ours, *theirs);
            return;
        }
        const Section& kept = ours != nullptr ? *ours : *theirs;
        if (base == nullptr) {
            add(Clean(kept.lines));  // added by one side
        } else if (kept.lines == base->lines) {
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
    void mergeBoth(const Section* base, const Section& ours, const Section& theirs) {
        const Section empty;
        const Section& b = base != nullptr ? *base : empty;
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
            add(Clean(ours.lines));
        } else if (ours.menu != theirs.menu || (base != nullptr && base->menu != ours.menu) ||
                   (base == nullptr && ours.menu)) {
            // Read by different rules, or a menu both sides built: no item to match against.
            add(Conflict(ours.lines, theirs.lines));
        } else {
            mergeBodies(b, ours, theirs);
        }
    }

    void mergeBodies(const Section& baseSection, const Section& oursSection,
                     const Section& theirsSection) {
        const SectionBody base = ParseBody(baseSection);
        const SectionBody ours = ParseBody(oursSection);
        const SectionBody theirs = ParseBody(theirsSection);
        add(MergeLinesOfUnit(base.head.lines, ours.head.lines, theirs.head.lines));
        const std::vector<Piece> body =
            oursSection.menu
                ? MergeMenuBody(base, ours, theirs, IsButtonBarSection(oursSection.name))
                : MergeUnits(base.settings, ours.settings, theirs.settings);
        for (const Piece& piece : body) {
            add(piece);
        }
        add(MergeLinesOfUnit(base.tail, ours.tail, theirs.tail));
    }

    const IniModel& base_;
    const IniModel& ours_;
    const IniModel& theirs_;
    const MergeOptions& options_;
    MergedLines result_;
};

}  // namespace

MergedLines MergeModels(const IniModel& base, const IniModel& ours, const IniModel& theirs,
                        const MergeOptions& options) {
    return ModelMerge(base, ours, theirs, options).run();
}

}  // namespace mirquet
