// Overflow-checked integer arithmetic and range-checked indexing. Nothing the user can type
// reaches undefined behaviour: every failure raises the run time's error instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "errors.h"

namespace common {

inline int32_t Narrow32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        ThrowRangeError();
    return static_cast<int32_t>(v);
}

// 32-bit operations go through 64 bits, which holds every exact result.
inline int32_t Checked32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        ThrowIntegerOverflow();
    return static_cast<int32_t>(v);
}
inline int32_t Add(int32_t a, int32_t b) { return Checked32(int64_t{a} + b); }
inline int32_t Sub(int32_t a, int32_t b) { return Checked32(int64_t{a} - b); }
inline int32_t Mul(int32_t a, int32_t b) { return Checked32(int64_t{a} * b); }
// Truncating division and remainder (the remainder takes the sign of the dividend).
inline int32_t Div(int32_t a, int32_t b) {
    if (b == 0) ThrowDivisionByZero();
    return Checked32(int64_t{a} / b);
}
inline int32_t Mod(int32_t a, int32_t b) {
    if (b == 0) ThrowDivisionByZero();
    return static_cast<int32_t>(int64_t{a} % b);
}

inline int64_t Add64(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) ThrowIntegerOverflow();
    return r;
}
inline int64_t Sub64(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_sub_overflow(a, b, &r)) ThrowIntegerOverflow();
    return r;
}
inline int64_t Mul64(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) ThrowIntegerOverflow();
    return r;
}
inline int64_t Mod64(int64_t a, int64_t b) {
    if (b == 0) ThrowDivisionByZero();
    if (b == -1) return 0;
    return a % b;
}

// Real division: x/0 is an error, as the run time's floating-point unit is set to trap.
inline double FDiv(double a, double b) {
    if (b == 0.0) {
        if (a == 0.0 || a != a) ThrowInvalidFloatOperation();
        ThrowFloatDivisionByZero();
    }
    return a / b;
}

// The same division, told in full when it fails (see Explain): the words cost nothing until then.
inline double FDiv(double a, double b, std::string_view wrong, std::string_view todo) {
    if (b == 0.0) ThrowExplained(a == 0.0 || a != a ? kInvalidFloatOperation : kFloatDivisionByZero, wrong, todo);
    return a / b;
}

inline std::size_t Index(int64_t i, std::size_t size) {
    if (i < 0 || static_cast<uint64_t>(i) >= size) ThrowRangeError();
    return static_cast<std::size_t>(i);
}

}  // namespace common
