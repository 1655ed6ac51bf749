#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenmap::WholeFile {

// Whole files, read and written only when they are regular files. A FIFO, a
// device, a socket or a folder is refused before it is opened for anything
// that could block or replace it, and every failure comes with its reason in
// words: the system's ("No such file or directory", "No space left on
// device", "Permission denied") or what the path is ("is a FIFO").

// The largest file read or written (RomImage::kMaxSize).
uint64_t MaxSize();

// The bytes of the regular file at path, at most MaxSize() of them, an empty
// file included. On failure nothing, with the reason in reason.
std::optional<std::vector<uint8_t>> ReadRegular(const std::string& path, std::string& reason);
// The same for a file that must hold something: an empty file fails too.
std::optional<std::vector<uint8_t>> Read(const std::string& path, std::string& reason);

// Writes size bytes to path through a temporary file in the same folder that
// replaces path only when it has been written completely (and, with sync,
// forced to the disk). A link at path is followed, and the replaced file's
// permissions are kept. Only a new file or a regular file is written: any
// other kind of file at path is refused. False, with the reason, leaving any
// existing file untouched, when anything fails; after a successful write the
// temporary files that killed saves of the same target left behind are
// removed.
bool Write(const std::string& path, const uint8_t* block, uint64_t size, std::string& reason,
           bool sync = true);

// True when both paths name one existing file (the same device and inode,
// links followed), whatever their names.
bool SameFile(const std::string& a, const std::string& b);

// "PATH: reason", the path cut to a length a message box can show.
std::string FailureLine(const std::string& path, const std::string& reason);

}  // namespace fenmap::WholeFile
