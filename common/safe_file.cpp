/*
 * Writes a whole file through a temporary file in the target's folder, renaming it over the target
 * only after the text was written and closed without error. Each failure after the open removes
 * the temporary file and throws through Fail, which names the path.
 */
#include "safe_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "errors.h"
#include "text.h"

namespace common {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw RuntimeError("Cannot write " + QuotedItem(path, kQuotedPathLength) + ": " + reason);
}

}  // namespace

void WriteFileSafely(const std::string& path, std::string_view contents) {
    namespace fs = std::filesystem;
    if (path.empty()) Fail(path, "no file name");
    std::error_code error;
    const fs::path target(path);
    if (fs::is_directory(target, error)) Fail(path, "it is a folder");
    // A name of our own beside the target, so the rename stays on one file system.
    std::random_device device;
    const fs::path temporary =
        target.parent_path() / (target.filename().string() + ".tmp-" + std::to_string(device() % 1000000));
    std::FILE* file = std::fopen(temporary.string().c_str(), "wb");
    if (!file) Fail(path, std::strerror(errno));
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // Kept before fclose, which may set errno again: a failed write reports this reason, a failed
    // close the later errno.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        fs::remove(temporary, error);
        Fail(path, std::strerror(written ? errno : writeError));
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        Fail(path, error.message());
    }
}

}  // namespace common
