#include "merge/item_matching.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mirquet {
namespace {

// Above this many cells the common sequence is not searched; the matches by content alone
// still find every unchanged item, only repeated ones may pair up out of order.
constexpr std::size_t kMaxCommonSequenceCells = 4'000'000;

using Matches = std::vector<std::optional<std::size_t>>;

class Matcher {
  public:
    Matcher(const std::vector<Item>& base, const std::vector<Item>& side)
        : base_(base), side_(side), matches_(side.size()), taken_(base.size(), false) {
        std::unordered_map<std::string_view, std::size_t> ids;
        const auto idsOf = [&ids](const std::vector<Item>& items) {
            std::vector<std::size_t> numbers;
            for (const Item& item : items) {
                numbers.push_back(ids.try_emplace(item.content, ids.size()).first->second);
            }
            return numbers;
        };
        baseIds_ = idsOf(base);
        sideIds_ = idsOf(side);
    }

    Matches run() {
        matchInOrder();
        matchBy([](const Item& item) -> const std::string& { return item.content; });
        matchBy([](const Item& item) -> const std::string& { return item.uncaptioned; },
                [](const Item& item) { return item.fields.size() > 1; });
        matchUniqueCaptions();
        return std::move(matches_);
    }

  private:
    void pair(std::size_t s, std::size_t b) {
        matches_[s] = b;
        taken_[b] = true;
    }

    // The longest common sequence of equal items, after their common start and end.
    void matchInOrder() {
        std::size_t front = 0;
        while (front < base_.size() && front < side_.size() && baseIds_[front] == sideIds_[front]) {
            pair(front, front);
            ++front;
        }
        std::size_t back = 0;
        while (back + front < base_.size() && back + front < side_.size() &&
               baseIds_[base_.size() - 1 - back] == sideIds_[side_.size() - 1 - back]) {
            pair(side_.size() - 1 - back, base_.size() - 1 - back);
            ++back;
        }
        const std::size_t n = base_.size() - front - back;
        const std::size_t m = side_.size() - front - back;
        if (n == 0 || m == 0 || (n + 1) * (m + 1) > kMaxCommonSequenceCells) {
            return;
        }
        // length[i][j]: the longest common sequence of base items from i and side items from j.
        std::vector<std::uint32_t> length((n + 1) * (m + 1), 0);
        const auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t j = m; j-- > 0;) {
                length[at(i, j)] = baseIds_[front + i] == sideIds_[front + j]
                                       ? length[at(i + 1, j + 1)] + 1
                                       : std::max(length[at(i + 1, j)], length[at(i, j + 1)]);
            }
        }
        for (std::size_t i = 0, j = 0; i < n && j < m;) {
            if (baseIds_[front + i] == sideIds_[front + j]) {
                pair(front + j, front + i);
                ++i;
                ++j;
            } else if (length[at(i + 1, j)] >= length[at(i, j + 1)]) {
                ++i;
            } else {
                ++j;
            }
        }
    }

    // Pairs the items left over by a key: each side item with the first free base item that
    // has its key.
    template <typename KeyOf, typename Usable = bool (*)(const Item&)>
    void matchBy(
        KeyOf keyOf, Usable usable = [](const Item&) { return true; }) {
        std::unordered_map<std::string, std::vector<std::size_t>> free;
        for (std::size_t b = base_.size(); b-- > 0;) {
            if (!taken_[b] && usable(base_[b])) {
                free[keyOf(base_[b])].push_back(b);
            }
        }
        for (std::size_t s = 0; s < side_.size(); ++s) {
            if (matches_[s] || !usable(side_[s])) {
                continue;
            }
            const auto found = free.find(keyOf(side_[s]));
            if (found != free.end() && !found->second.empty()) {
                pair(s, found->second.back());
                found->second.pop_back();
            }
        }
    }

    // A caption that occurs once among the base items and once among the side items.
    void matchUniqueCaptions() {
        const auto count = [](const std::vector<Item>& items) {
            std::map<std::string, std::vector<std::size_t>> at;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (!items[i].separatorCaption) {
                    at[items[i].caption].push_back(i);
                }
            }
            return at;
        };
        const auto inBase = count(base_);
        for (const auto& [caption, sides] : count(side_)) {
            const auto found = inBase.find(caption);
            if (sides.size() != 1 || found == inBase.end() || found->second.size() != 1) {
                continue;
            }
            const std::size_t s = sides.front();
            const std::size_t b = found->second.front();
            if (!matches_[s] && !taken_[b]) {
                pair(s, b);
            }
        }
    }

    const std::vector<Item>& base_;
    const std::vector<Item>& side_;
    std::vector<std::size_t> baseIds_;  // equal content, equal number
    std::vector<std::size_t> sideIds_;
    Matches matches_;
    std::vector<bool> taken_;
};

}  // namespace

std::vector<std::optional<std::size_t>> MatchItems(const std::vector<Item>& base,
                                                   const std::vector<Item>& side) {
    return Matcher(base, side).run();
}

}  // namespace mirquet
