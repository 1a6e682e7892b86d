// A rule's values by count (0, 1, 2, …) for one key, kept in a table so that a score's hot
// loops look a count's cost up rather than work it out. The rule is a plain function
// `Value rule(Count count, Key key)` (Key may be taken by const reference); the table holds
// counts 0 … size - 1, and a count outside it goes to the rule every time it is asked for.
//
// Each entry is worked out at most once per key: all of them when the key is set (kUpFront),
// or each when it is first asked for (kLazily, for tables whose entries cost more to work out
// than a search will ever ask for). Only the caching lives here; the rule, its rounding and
// what stands for an overflow stay with the planner that owns them.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace common {

enum class CountFill { kLazily, kUpFront };

template <class Rule>
struct CountRuleTraits;
template <class V, class C, class K>
struct CountRuleTraits<V (*)(C, K)> {
    using Value = V;
    using Count = C;
    using Key = std::remove_cvref_t<K>;
};

template <auto Rule, CountFill Fill>
class CostByCount {
    using Traits = CountRuleTraits<decltype(Rule)>;

public:
    using Value = typename Traits::Value;
    using Count = typename Traits::Count;
    using Key = typename Traits::Key;
    static_assert(std::is_integral_v<Count>, "a rule takes a whole count");

    // A table of counts 0 … size - 1, empty until For gives it a key.
    explicit CostByCount(int64_t size = 0) : size_(size > 0 ? static_cast<std::size_t>(size) : 0) {}

    // Makes the table the one of `key`, unless it is that key's already. A key that is not
    // equal to itself (NaN) is never kept, so it is worked out afresh at each call. When the
    // rule raises while the table is filled, the table is left without a key.
    void For(const Key& key) {
        if (keyed_ && key == key_) return;
        keyed_ = false;
        if constexpr (Fill == CountFill::kUpFront) {
            entries_.resize(size_);
            try {
                for (std::size_t c = 0; c < size_; ++c) entries_[c] = Rule(static_cast<Count>(c), key);
            } catch (...) {
                entries_.clear();
                throw;
            }
        } else {
            entries_.assign(size_, Entry{});
        }
        key_ = key;
        keyed_ = true;
    }

    // The rule's value of `count` under the key last given to For.
    [[gnu::always_inline]] Value operator()(Count count) const {
        const auto c = static_cast<uint64_t>(static_cast<int64_t>(count));
        if (c < entries_.size()) [[likely]] {
            if constexpr (Fill == CountFill::kUpFront) {
                return entries_[c];
            } else {
                const Entry& entry = entries_[c];
                if (entry.known) [[likely]] return entry.value;
                return WorkOut(c);
            }
        }
        return Rule(count, key_);
    }

    // The counts tabled: 0 … Size() - 1 (0 until For is called).
    int64_t Size() const { return static_cast<int64_t>(entries_.size()); }
    // An up-front table's values, for a loop that indexes counts it knows to be below Size().
    const Value* Data() const
        requires(Fill == CountFill::kUpFront)
    {
        return entries_.data();
    }

private:
    struct Known {
        Value value{};
        bool known = false;
    };
    using Entry = std::conditional_t<Fill == CountFill::kUpFront, Value, Known>;

    [[gnu::noinline]] Value WorkOut(std::size_t c) const
        requires(Fill == CountFill::kLazily)
    {
        Entry& entry = entries_[c];
        entry.value = Rule(static_cast<Count>(c), key_);
        entry.known = true;
        return entry.value;
    }

    std::size_t size_;
    Key key_{};
    bool keyed_ = false;
    // Worked out lazily on a const lookup: the cache is not part of what the table means.
    mutable std::vector<Entry> entries_;
};

}  // namespace common
