// A memo's characters in one growing block. It grows with realloc, which moves a large block by
// remapping its pages rather than copying them, and never touches the room it has not used yet:
// a report of many megabytes appended line by line costs about its own bytes, where a string
// doubling its capacity would copy the text again at each step and write fresh pages for it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace common {

class CharBuffer {
public:
    CharBuffer() = default;
    ~CharBuffer() { std::free(data_); }
    CharBuffer(const CharBuffer&) = delete;
    CharBuffer& operator=(const CharBuffer&) = delete;
    CharBuffer(CharBuffer&& other) noexcept { Swap(other); }
    CharBuffer& operator=(CharBuffer&& other) noexcept {
        CharBuffer(std::move(other)).Swap(*this);
        return *this;
    }

    std::size_t Size() const { return size_; }
    // Never a null pointer, even before the buffer has a block: a view of an empty line may be
    // handed to fwrite or memcpy.
    std::string_view View(std::size_t start, std::size_t length) const {
        return data_ ? std::string_view(data_ + start, length) : std::string_view("", 0);
    }

    void Reserve(std::size_t capacity) {
        if (capacity <= capacity_) return;
        char* grown = static_cast<char*>(std::realloc(data_, capacity));
        if (!grown) throw std::bad_alloc();
        data_ = grown;
        capacity_ = capacity;
    }
    // Replaces `length` characters at `start` by `text`.
    void Replace(std::size_t start, std::size_t length, std::string_view text) {
        if (!text.empty() && text.data() >= data_ && text.data() < data_ + size_) {
            const std::string copy(text);  // the text is this buffer's own, which may move
            Replace(start, length, copy);
            return;
        }
        const std::size_t size = size_ - length + text.size();
        if (size > capacity_) Reserve(std::max(size, capacity_ + capacity_ / 2 + 64));
        // An empty buffer has no block yet: nothing to move, and no null pointer handed on.
        if (const std::size_t tail = size_ - start - length; tail > 0)
            std::memmove(data_ + start + text.size(), data_ + start + length, tail);
        if (!text.empty()) std::memcpy(data_ + start, text.data(), text.size());
        size_ = size;
    }
    void Append(std::string_view text) { Replace(size_, 0, text); }
    void Insert(std::size_t at, std::string_view text) { Replace(at, 0, text); }
    void EraseFront(std::size_t length) { Replace(0, length, {}); }
    // Empties the buffer and gives its memory back.
    void Clear() { CharBuffer().Swap(*this); }

private:
    void Swap(CharBuffer& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace common
