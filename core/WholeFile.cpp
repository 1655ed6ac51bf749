#include "core/WholeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

#include "core/CommonTools.h"
#include "core/RomImage.h"

namespace fenmap::WholeFile {

namespace {

// Closes a file descriptor when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    // Closes it now; false (errno set) when closing reports an error.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

std::string SystemReason(int error) {
    return std::strerror(error);
}

// What a file that is not a regular file is, in words; empty for a regular
// file.
std::string KindProblem(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return "is a directory";
    }
    if (S_ISFIFO(mode)) {
        return "is a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "is a character device";
    }
    if (S_ISBLK(mode)) {
        return "is a block device";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket";
    }
    return "is not a regular file";
}

std::string TooLarge(uint64_t size) {
    return "is larger than the largest file the editor handles (" + std::to_string(size) +
           " bytes, at most " + std::to_string(MaxSize()) + ")";
}

// Writes all size bytes to fd, continuing after partial writes and signals.
// False with errno set when a write fails.
bool WriteAll(int fd, const uint8_t* block, uint64_t size) {
    uint64_t written = 0;
    while (written < size) {
        const ssize_t step = ::write(fd, block + written, size - written);
        if (step < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (step == 0) {
            errno = EIO;
            return false;
        }
        written += static_cast<uint64_t>(step);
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

uint64_t MaxSize() {
    return RomImage::kMaxSize;
}

std::optional<std::vector<uint8_t>> ReadRegular(const std::string& path, std::string& reason) {
    // The kind is looked at before the file is opened (a FIFO would block
    // the open, a socket cannot be opened) and again on what was opened, in
    // case the path changed in between; the open itself never blocks.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) {
        reason = SystemReason(errno);
        return std::nullopt;
    }
    reason = KindProblem(status.st_mode);
    if (!reason.empty()) {
        return std::nullopt;
    }
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        reason = SystemReason(errno);
        return std::nullopt;
    }
    if (::fstat(file.Get(), &status) != 0) {
        reason = SystemReason(errno);
        return std::nullopt;
    }
    reason = KindProblem(status.st_mode);
    if (!reason.empty()) {
        return std::nullopt;
    }
    const auto size = static_cast<uint64_t>(status.st_size);
    if (size > MaxSize()) {
        reason = TooLarge(size);
        return std::nullopt;
    }
    std::vector<uint8_t> block;
    try {
        block.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        reason = SystemReason(ENOMEM);
        return std::nullopt;
    }
    size_t read = 0;
    while (read < block.size()) {
        const ssize_t step = ::read(file.Get(), block.data() + read, block.size() - read);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0) {
            reason = SystemReason(errno);
            return std::nullopt;
        }
        if (step == 0) {
            reason = "became shorter while it was read";
            return std::nullopt;
        }
        read += static_cast<size_t>(step);
    }
    return block;
}

std::optional<std::vector<uint8_t>> Read(const std::string& path, std::string& reason) {
    std::optional<std::vector<uint8_t>> block = ReadRegular(path, reason);
    if (block && block->empty()) {
        reason = "is empty";
        return std::nullopt;
    }
    return block;
}

bool Write(const std::string& path, const uint8_t* block, uint64_t size, std::string& reason,
           bool sync) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target(path);
    if (target.empty()) {
        reason = SystemReason(ENOENT);
        return false;
    }
    if (size > MaxSize()) {
        reason = TooLarge(size);
        return false;
    }
    if (size > 0 && block == nullptr) {
        reason = SystemReason(EINVAL);
        return false;
    }
    // A link is written through, so the file it names is the one replaced.
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        fs::path resolved = fs::canonical(target, error);
        if (error) {
            reason = "is a link to a file that cannot be reached (" + error.message() + ")";
            return false;
        }
        target = resolved;
    }
    // Only a regular file is replaced: renaming over a FIFO or a device
    // would put a file in its place.
    struct stat existing;
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        reason = SystemReason(errno);
        return false;
    }
    if (exists) {
        reason = KindProblem(existing.st_mode);
        if (!reason.empty()) {
            return false;
        }
    }
    fs::path temporary = target;
    temporary += kTemporaryMarker + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.Get() < 0) {
        reason = SystemReason(errno);
        return false;
    }
    // The replacement keeps the permissions of the file it replaces; should
    // that fail, the new file keeps the default ones, which is no reason to
    // fail the save.
    if (exists) {
        static_cast<void>(::fchmod(file.Get(), existing.st_mode & 07777));
    }
    bool complete = WriteAll(file.Get(), block, size) && (!sync || ::fsync(file.Get()) == 0);
    int failure = complete ? 0 : errno;
    if (!file.Close() && complete) {
        complete = false;
        failure = errno;
    }
    if (complete && ::rename(temporary.c_str(), target.c_str()) != 0) {
        complete = false;
        failure = errno;
    }
    if (!complete) {
        ::unlink(temporary.c_str());
        reason = SystemReason(failure);
        return false;
    }
    RemoveStaleTemporaries(target);
    reason.clear();
    return true;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first;
    struct stat second;
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string FailureLine(const std::string& path, const std::string& reason) {
    return CommonTools::Shortened(path) + ": " + reason;
}

}  // namespace fenmap::WholeFile
