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
    throw RuntimeError("'" + ShortItem(text) + "' is not a valid integer value");
}

}  // namespace common
