/*
 * Builds and throws the run time's error messages, from the bare texts in errors.h to explained
 * messages that join the run time's text, what is wrong and what to do. Every explained thrower
 * ends in Explain, and a range error stays a RangeError through ThrowExplained.
 */
#include "errors.h"

#include "text.h"

namespace common {

void ThrowRangeError() { throw RangeError(); }
void ThrowIntegerOverflow() { throw RuntimeError(kIntegerOverflow); }
void ThrowDivisionByZero() { throw RuntimeError(kDivisionByZero); }
void ThrowFloatDivisionByZero() { throw RuntimeError(kFloatDivisionByZero); }
void ThrowInvalidFloatOperation() { throw RuntimeError(kInvalidFloatOperation); }
void ThrowOutOfMemory() { throw RuntimeError(kOutOfMemory); }
void ThrowNotAnInteger(const std::string& text) {
    throw RuntimeError(QuotedItem(text) + " is not a valid integer value");
}

std::string Explain(std::string_view runTimeText, std::string_view wrong, std::string_view todo) {
    std::string text(runTimeText);
    text.append(": ").append(wrong).append("; ").append(todo).append(".");
    return text;
}

void ThrowRangeError(std::string_view wrong, std::string_view todo) {
    throw RangeError(Explain(RangeError().what(), wrong, todo));
}

// Only a text equal to "Range check error" takes the RangeError path; any other text becomes a
// plain RuntimeError.
void ThrowExplained(std::string_view runTimeText, std::string_view wrong, std::string_view todo) {
    // A range error stays one, for whoever catches range errors alone.
    if (runTimeText == RangeError().what()) ThrowRangeError(wrong, todo);
    throw RuntimeError(Explain(runTimeText, wrong, todo));
}

// With noun "teams", now 10 and setUp 8 the message is "Range check error: the number of teams is
// now 10, but the grid was set up for 8; set it back to 8 or press Setup again."
void ThrowCountChangedSinceSetup(std::string_view noun, int64_t now, int64_t setUp) {
    const std::string setUpText = std::to_string(setUp);
    ThrowRangeError("the number of " + std::string(noun) + " is now " + std::to_string(now) +
                        ", but the grid was set up for " + setUpText,
                    "set it back to " + setUpText + " or press Setup again");
}

// Goes through ThrowExplained, so a range check's text still throws a RangeError.
void ThrowScoreTooLarge(std::string_view runTimeText, std::string_view todo) {
    ThrowExplained(runTimeText, "the score passes 2147483647, the largest it can hold", todo);
}

}  // namespace common
