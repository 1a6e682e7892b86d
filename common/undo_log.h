// The old value of every entry a tentative change writes, so that the change is undone by
// putting them back (in reverse order) instead of working it out backwards.
//
// Entries of 1, 4 and 8 bytes are logged, each size in its own log; all the writes to one entry
// go to the log of its size, in order, so undoing every log in reverse restores every entry to
// its value before the first write since the last Clear.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace common {

class UndoLog {
public:
    // Writes `value` to `at`, logging the old value first while recording.
    template <class T>
    [[gnu::always_inline]] void Set(T& at, T value) {
        if (on_) Of<sizeof(T)>().Push(&at);
        at = value;
    }
    void Record(bool on) { on_ = on; }
    bool Recording() const { return on_; }
    // Forgets the logged values: the writes so far stay.
    void Clear() { bytes_.used = words_.used = longs_.used = 0; }
    // Puts back every logged value, the latest first, and clears the log.
    void Undo() {
        bytes_.Undo();
        words_.Undo();
        longs_.Undo();
    }
    // Room for `n` entries of each size, so that logging allocates nothing up to there.
    void Reserve(std::size_t n) {
        bytes_.Reserve(n);
        words_.Reserve(n);
        longs_.Reserve(n);
    }

private:
    template <class U>
    struct Log {
        struct Entry {
            U* at;
            U old;
        };
        std::vector<Entry> entries;
        std::size_t used = 0;
        [[gnu::always_inline]] void Push(void* at) {
            if (used == entries.size()) entries.resize(entries.size() * 2 + 1024);
            Entry& e = entries[used++];
            e.at = static_cast<U*>(at);
            std::memcpy(&e.old, at, sizeof(U));
        }
        void Undo() {
            // Locals, so that the writes back cannot be taken to change them.
            const Entry* const first = entries.data();
            for (const Entry* e = first + used; e != first;) {
                --e;
                std::memcpy(e->at, &e->old, sizeof(U));
            }
            used = 0;
        }
        void Reserve(std::size_t n) {
            if (entries.size() < n) entries.resize(n);
        }
    };
    template <std::size_t N>
    auto& Of() {
        static_assert(N == 1 || N == 4 || N == 8, "entries of 1, 4 or 8 bytes");
        if constexpr (N == 1) return bytes_;
        else if constexpr (N == 4) return words_;
        else return longs_;
    }
    Log<uint8_t> bytes_;
    Log<uint32_t> words_;
    Log<uint64_t> longs_;
    bool on_ = false;
};

}  // namespace common
