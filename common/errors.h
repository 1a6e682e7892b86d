// The run time's errors. A checked operation that fails throws RuntimeError with the message a
// user sees in the message box; whoever dispatched the handler catches it and shows it, and the
// program goes on with its state as far as the handler got.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace common {

class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fast evaluator and the full rescore disagree about a trial: a fault of the program, never
// of the grid, which no search may take for a trial it could turn down.
class ScoringCheckFailure : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

// A range-checked index or a narrowing that does not fit.
class RangeError : public RuntimeError {
public:
    RangeError() : RuntimeError("Range check error") {}
    // The same error told in full (see Explain).
    explicit RangeError(const std::string& message) : RuntimeError(message) {}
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
// "'%s' is not a valid integer value", the text quoted as QuotedItem quotes it
[[noreturn]] void ThrowNotAnInteger(const std::string& text);

// A failure the user can act on: the run time's text first, so that whatever matches it still
// does, then what is wrong and what to do about it, in every planner alike:
// "Range check error: the break 100 lies past the last game (80); type breaks from 0 to 80."
std::string Explain(std::string_view runTimeText, std::string_view wrong, std::string_view todo);
[[noreturn]] void ThrowRangeError(std::string_view wrong, std::string_view todo);
[[noreturn]] void ThrowExplained(std::string_view runTimeText, std::string_view wrong, std::string_view todo);

// The tables Setup sized hold `setUp` teams (or players: `noun`), and the field now says `now`:
// fewer would leave some of the grid's unscored, more have no room.
[[noreturn]] void ThrowCountChangedSinceSetup(std::string_view noun, int64_t now, int64_t setUp);

// A score that passes the 32 bits it is kept in, with the run time's text of the check that
// found it.
[[noreturn]] void ThrowScoreTooLarge(std::string_view runTimeText, std::string_view todo);

}  // namespace common
