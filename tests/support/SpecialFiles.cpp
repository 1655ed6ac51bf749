/*
 * Creates one file system entry per kind and reports each with its path and the wording expected
 * for it. A FIFO or socket that can't be made is left out of the list, whereas the device falls
 * back to an existing one. HangGuard covers the blocking such files can cause, using the process's
 * alarm.
 */
#include "support/SpecialFiles.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>

namespace fenmap::test {

std::vector<SpecialFile> MakeSpecialFiles(const std::string& folder) {
    std::vector<SpecialFile> files;
    const std::string fifo = folder + "/fifo.nes";
    if (::mkfifo(fifo.c_str(), 0600) == 0) {
        files.push_back({"FIFO", fifo, "is a FIFO"});
    }
    // The null device's numbers, 1 and 3, as a node of the test's own.
    const std::string device = folder + "/device.nes";
    if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        files.push_back({"character device", device, "is a character device"});
    } else {
        files.push_back({"character device", "/dev/null", "is a character device", false});
    }
    const std::string socketPath = folder + "/socket.nes";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, because the copy below includes the terminating null.
    if (fd >= 0 && socketPath.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            files.push_back({"socket", socketPath, "is a socket"});
        }
    }
    // Closing the descriptor leaves the bound socket's name in the folder.
    if (fd >= 0) {
        ::close(fd);
    }
    const std::string directory = folder + "/folder.nes";
    std::error_code error;
    std::filesystem::create_directory(directory, error);
    files.push_back({"directory", directory, "is a directory"});
    return files;
}

HangGuard::HangGuard(unsigned seconds) {
    // The default action of SIGALRM ends the process, even inside a blocked system call. A process
    // has one pending alarm, so a second guard replaces the first one's time.
    std::signal(SIGALRM, SIG_DFL);
    ::alarm(seconds);
}

HangGuard::~HangGuard() {
    ::alarm(0);
}

}  // namespace fenmap::test
