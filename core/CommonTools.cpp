#include "core/CommonTools.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include "core/RomImage.h"

namespace fenmap::CommonTools {

namespace {

// Writes all size bytes to fd, continuing after partial writes and signals.
bool WriteAll(int fd, const uint8_t* block, uint32_t size) {
    uint32_t written = 0;
    while (written < size) {
        ssize_t step = ::write(fd, block + written, size - written);
        if (step < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (step == 0) {
            return false;
        }
        written += static_cast<uint32_t>(step);
    }
    return true;
}

// Temporary files of a save are named after the target, this marker and the
// saving process's id.
constexpr const char* kTemporaryMarker = ".fenmap-save-";

// Removes the temporary files that saves of target by processes that no
// longer run have left beside it (a save that was killed). Files of a
// process that still runs are left alone: it may be saving right now.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string prefix = target.filename().string() + kTemporaryMarker;
    fs::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const pid_t owner = static_cast<pid_t>(std::stol(digits));
        if (owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH)) {
            ::unlink(it->path().c_str());
        }
    }
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return std::nullopt;
    }
    // tellg gives -1 when the position cannot be told (a folder, for one).
    std::streamoff size = file.tellg();
    if (size <= 0 || size > static_cast<std::streamoff>(RomImage::kMaxSize)) {
        return std::nullopt;
    }
    file.seekg(0, std::ios::beg);
    if (!file) {
        return std::nullopt;
    }
    std::vector<uint8_t> block;
    try {
        block.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    file.read(reinterpret_cast<char*>(block.data()), size);
    if (file.gcount() != size) {
        return std::nullopt;
    }
    return block;
}

bool WriteWholeFile(const std::string& path, const uint8_t* block, uint32_t size) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target(path);
    if (target.empty() || (size > 0 && block == nullptr) || fs::is_directory(target, error)) {
        return false;
    }
    // A link is written through, so the file it names is the one replaced.
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        fs::path resolved = fs::canonical(target, error);
        if (error) {
            return false;
        }
        target = resolved;
    }
    fs::path temporary = target;
    temporary += kTemporaryMarker + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    // The replacement keeps the permissions of the file it replaces; should
    // that fail, the new file keeps the default ones, which is no reason to
    // fail the save.
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
    }
    bool complete = WriteAll(fd, block, size) && ::fsync(fd) == 0;
    complete = ::close(fd) == 0 && complete;
    if (!complete || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    RemoveStaleTemporaries(target);
    return true;
}

std::string ToHexText(int32_t value) {
    std::ostringstream stream;
    stream << std::hex << static_cast<uint32_t>(value);
    return stream.str();
}

std::string ToDecimalText(int32_t value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

uint32_t ParseHex(std::string_view text) {
    // The value is built modulo 2^32, where 16^position is 0 from the ninth
    // position on; the position therefore stops counting at 8.
    constexpr uint32_t kPositions = 8;
    uint32_t value = 0;
    uint32_t position = 0;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        char c = *it;
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else if (c == '-') {
            value = 0u - value;
            position = std::min(position + 1, kPositions);
            continue;
        } else {
            continue;
        }
        if (position < kPositions) {
            value += digit << (4 * position);
        }
        position = std::min(position + 1, kPositions);
    }
    return value;
}

std::string JoinStrings(std::initializer_list<std::string_view> pieces) {
    std::string joined;
    for (std::string_view piece : pieces) {
        joined += piece;
    }
    return joined;
}

}  // namespace fenmap::CommonTools
