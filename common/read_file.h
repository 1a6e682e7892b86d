// Reading a file the user names, up to a limit: a file larger than the limit is refused by its
// size before it is read, and a device or pipe without end stops one byte past it.
#pragma once

#include <cstdint>
#include <string>

#include "errors.h"

namespace common {

// Why a file could not be read ("no such file", "it is a directory", `tooLarge`, …), for the
// caller to put in its own message.
class FileReadError : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

std::string ReadFileWithin(const std::string& path, uint64_t limit, const std::string& tooLarge);

}  // namespace common
