#pragma once

#include <string>
#include <vector>

namespace fenmap::test {

// Files that are not regular files, made in a test's folder, for the tests
// that the editor reads and writes regular files only: a FIFO, a character
// device (a copy of /dev/null's, where the test may make one; as a stand-in
// otherwise /dev/null itself, which is then only read, never offered for a
// write), a socket and a folder.
struct SpecialFile {
    std::string kind;
    std::string path;
    // What the editor calls it: "is a FIFO".
    std::string reason;
    // False for a system device that a test must not offer for writing.
    bool writable = true;
};

// Makes them in folder.
std::vector<SpecialFile> MakeSpecialFiles(const std::string& folder);

// Ends the test program (as a failure) when a test blocks longer than
// seconds, for example in an open that waits on a FIFO.
class HangGuard {
  public:
    explicit HangGuard(unsigned seconds);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace fenmap::test
