#include "read_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace common {

std::string ReadFileWithin(const std::string& path, uint64_t limit, const std::string& tooLarge) {
    auto refuse = [](const std::string& reason) -> std::string { throw FileReadError(reason); };
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return refuse("no such file");
    if (status.type() == std::filesystem::file_type::directory) return refuse("it is a directory");
    if (status.type() == std::filesystem::file_type::regular) {
        const auto size = std::filesystem::file_size(path, error);
        if (!error && size > limit) return refuse(tooLarge);
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(errno == EACCES ? "permission denied" : errno ? std::strerror(errno) : "it cannot be opened");
    // Read in pieces up to one byte past the limit, so an endless device (/dev/zero) or a pipe
    // stops there instead of filling the memory.
    std::string text;
    char piece[1 << 16];
    while (in) {
        in.read(piece, sizeof piece);
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) return refuse(tooLarge);
    }
    if (in.bad()) return refuse(errno ? std::strerror(errno) : "a read failed");
    return text;
}

}  // namespace common
