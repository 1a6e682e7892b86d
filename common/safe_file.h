// Writing a file so that a failure never damages the file it replaces: the text goes to a
// temporary file beside it, which is flushed and then renamed over the old one.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Throws RuntimeError with a message naming the file and the reason ("Cannot write 'x.csv':
// Permission denied") when any step fails; the earlier file, if any, stays as it was.
void WriteFileSafely(const std::string& path, std::string_view contents);

}  // namespace common
