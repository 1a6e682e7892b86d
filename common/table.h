// Range-checked dynamic arrays: an index outside the table raises "Range check error".
// Resizing keeps the entries that remain and sets added entries to zero.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "checked.h"

namespace common {

template <class T>
class Table {
public:
    Table() = default;
    explicit Table(int64_t n) { Resize(n); }

    int64_t Size() const { return static_cast<int64_t>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    void Resize(int64_t n) {
        if (n < 0) ThrowRangeError();
        items_.resize(static_cast<std::size_t>(n), T{});
    }
    void Fill(const T& v) { std::fill(items_.begin(), items_.end(), v); }

    T& operator[](int64_t i) { return items_[Index(i, items_.size())]; }
    const T& operator[](int64_t i) const { return items_[Index(i, items_.size())]; }

    T* Data() { return items_.data(); }
    const T* Data() const { return items_.data(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const Table&) const = default;

private:
    std::vector<T> items_;
};

// A square or rectangular table of rows × columns in one block, each access checked.
template <class T>
class Matrix {
public:
    int64_t Rows() const { return rows_; }
    int64_t Columns() const { return columns_; }

    // Keeps entry (r, c) wherever both sizes allow it; new entries are zero.
    void Resize(int64_t rows, int64_t columns) {
        if (rows < 0 || columns < 0) ThrowRangeError();
        if (columns == columns_) {
            items_.resize(static_cast<std::size_t>(rows * columns), T{});
        } else {
            std::vector<T> next(static_cast<std::size_t>(rows * columns), T{});
            const int64_t keepRows = std::min(rows, rows_);
            const int64_t keepColumns = std::min(columns, columns_);
            for (int64_t r = 0; r < keepRows; ++r)
                std::copy_n(items_.begin() + r * columns_, keepColumns, next.begin() + r * columns);
            items_.swap(next);
        }
        rows_ = rows;
        columns_ = columns;
    }
    void Fill(const T& v) { std::fill(items_.begin(), items_.end(), v); }

    T& operator()(int64_t r, int64_t c) { return items_[Offset(r, c)]; }
    const T& operator()(int64_t r, int64_t c) const { return items_[Offset(r, c)]; }

    // Row r as a pointer to its columns; r is checked, the caller stays below Columns().
    T* Row(int64_t r) { return items_.data() + Index(r, static_cast<std::size_t>(rows_)) * columns_; }
    const T* Row(int64_t r) const {
        return items_.data() + Index(r, static_cast<std::size_t>(rows_)) * columns_;
    }

    bool operator==(const Matrix&) const = default;

private:
    std::size_t Offset(int64_t r, int64_t c) const {
        return Index(r, static_cast<std::size_t>(rows_)) * static_cast<std::size_t>(columns_) +
               Index(c, static_cast<std::size_t>(columns_));
    }

    int64_t rows_ = 0;
    int64_t columns_ = 0;
    std::vector<T> items_;
};

}  // namespace common
