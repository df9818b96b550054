#include "merge/section_merge.h"

#include <utility>

#include "document/menu_lines.h"
#include "merge/conflict_marks.h"
#include "merge/keyed_merge.h"
#include "merge/menu_merge.h"
#include "merge/volatile_sections.h"

namespace mirquet {
namespace {

class ModelMerge {
  public:
    ModelMerge(IniModel base, IniModel ours, IniModel theirs, const MergeOptions& options)
        : base_(std::move(base)),
          ours_(std::move(ours)),
          theirs_(std::move(theirs)),
          options_(options) {}

    MergedLines run() {
        add(MergeLinesOfUnit(base_.preamble.lines, ours_.preamble.lines, theirs_.preamble.lines));
        for (const Slot& slot : KeyedLayout(keysOf(base_), keysOf(ours_), keysOf(theirs_))) {
            Section* base = slot.base ? &base_.sections[*slot.base] : nullptr;
            Section* ours = slot.ours ? &ours_.sections[*slot.ours] : nullptr;
            Section* theirs = slot.theirs ? &theirs_.sections[*slot.theirs] : nullptr;
            mergeSection(base, ours, theirs);
        }
        return std::move(result_);
    }

  private:
    static Keys keysOf(const IniModel& model) {
        Keys keys;
        for (const Section& section : model.sections) {
            keys.push_back(section.key);
        }
        return keys;
    }

    void add(Piece piece) {
        result_.conflicted = result_.conflicted || piece.conflict;
        AppendPiece(result_.lines, std::move(piece), options_.markerSize);
    }

    bool isVolatile(const Section& section) const {
        return !options_.allSections && IsVolatileSection(section.name);
    }

    // A section that one side removed: gone when the other left it as it was; else, for a
    // volatile section, ours' version; else the change in conflict with nothing.
    // The sections' lines are moved into the result.
    void mergeSection(Section* base, Section* ours, Section* theirs) {
        if (ours != nullptr && theirs != nullptr) {
            mergeBoth(base, *ours, *theirs);
            return;
        }
        Section& kept = ours != nullptr ? *ours : *theirs;
        if (base == nullptr) {
            add(Clean(std::move(kept.lines)));  // added by one side
        } else if (kept.lines == base->lines) {
            return;  // removed by the other
        } else if (isVolatile(kept)) {
            if (ours != nullptr) {
                add(Clean(std::move(ours->lines)));
            }
        } else if (ours != nullptr) {
            add(Conflict(std::move(ours->lines), {}));
        } else {
            add(Conflict({}, std::move(theirs->lines)));
        }
    }

    // A section both sides have; base is missing when both added it.
    void mergeBoth(Section* base, Section& ours, Section& theirs) {
        Section empty;
        Section& b = base != nullptr ? *base : empty;
        switch (WinnerOf(b.lines, ours.lines, theirs.lines)) {
            case Winner::Ours:
                add(Clean(std::move(ours.lines)));
                return;
            case Winner::Theirs:
                add(Clean(std::move(theirs.lines)));
                return;
            case Winner::Neither:
                break;
        }
        if (isVolatile(ours)) {
            add(Clean(std::move(ours.lines)));
        } else if (ours.menu != theirs.menu || (base != nullptr && base->menu != ours.menu) ||
                   (base == nullptr && ours.menu)) {
            // Read by different rules, or a menu both sides built: no item to match against.
            add(Conflict(std::move(ours.lines), std::move(theirs.lines)));
        } else {
            mergeBodies(std::move(b), std::move(ours), std::move(theirs));
        }
    }

    void mergeBodies(Section baseSection, Section oursSection, Section theirsSection) {
        const bool menu = oursSection.menu;
        const bool buttonBar = IsButtonBarSection(oursSection.name);
        SectionBody base = ParseBody(std::move(baseSection));
        SectionBody ours = ParseBody(std::move(oursSection));
        SectionBody theirs = ParseBody(std::move(theirsSection));
        add(MergeLinesOfUnit(base.head.lines, ours.head.lines, theirs.head.lines));
        std::vector<Piece> body = menu ? MergeMenuBody(base, ours, theirs, buttonBar)
                                       : MergeUnits(base.settings, ours.settings, theirs.settings);
        for (Piece& piece : body) {
            add(std::move(piece));
        }
        add(MergeLinesOfUnit(base.tail, ours.tail, theirs.tail));
    }

    IniModel base_;
    IniModel ours_;
    IniModel theirs_;
    const MergeOptions& options_;
    MergedLines result_;
};

}  // namespace

MergedLines MergeModels(IniModel base, IniModel ours, IniModel theirs,
                        const MergeOptions& options) {
    return ModelMerge(std::move(base), std::move(ours), std::move(theirs), options).run();
}

}  // namespace mirquet
