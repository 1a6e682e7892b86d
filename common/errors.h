// The run time's errors. A checked operation that fails throws RuntimeError with the message a
// user sees in the message box; whoever dispatched the handler catches it and shows it, and the
// program goes on with its state as far as the handler got.
#pragma once

#include <stdexcept>
#include <string>

namespace common {

class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A range-checked index or a narrowing that does not fit.
class RangeError : public RuntimeError {
public:
    RangeError() : RuntimeError("Range check error") {}
};

inline constexpr const char* kIntegerOverflow = "Integer overflow";
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kFloatDivisionByZero = "Floating point division by zero";
inline constexpr const char* kInvalidFloatOperation = "Invalid floating point operation";
inline constexpr const char* kOutOfMemory = "Out of memory";

[[noreturn]] void ThrowRangeError();
[[noreturn]] void ThrowIntegerOverflow();
[[noreturn]] void ThrowDivisionByZero();
[[noreturn]] void ThrowFloatDivisionByZero();
[[noreturn]] void ThrowInvalidFloatOperation();
[[noreturn]] void ThrowOutOfMemory();
// "'%s' is not a valid integer value", a long text shortened (see ShortItem)
[[noreturn]] void ThrowNotAnInteger(const std::string& text);

}  // namespace common
