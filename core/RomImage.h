#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/EditJournal.h"

namespace fenmap {

// The in-memory copy of the cartridge image: the whole iNES file, header
// included, byte for byte. Its size never changes while it is loaded; every
// read and write goes through the four accessors, which treat offsets outside
// the image as reading 0x55 and dropping writes. Every write is noted in the
// journal, which gives undo and redo; nothing else may change the bytes while
// the editor runs.
class RomImage {
  public:
    // Largest file accepted as an image (and by WholeFile).
    static constexpr uint32_t kMaxSize = 0x4EEFFFBC;

    std::string path;
    std::vector<uint8_t> bytes;
    EditJournal journal;

    uint32_t Size() const { return static_cast<uint32_t>(bytes.size()); }

    // The reads are here, to be inlined: every drawn tile and every pointer
    // fix-up goes through them.
    uint8_t ReadRomByte(uint32_t offset) const {
        if (offset >= Size()) {
            return 0x55;
        }
        return bytes[offset];
    }
    // Reads count bytes from offset into out, as ReadRomByte would one by one.
    void ReadRomBytes(uint32_t offset, uint32_t count, uint8_t* out) const;
    uint16_t ReadRomWord(uint32_t offset) const {
        // The first test also keeps offset + 1 from wrapping to 0.
        if (offset >= Size() || offset + 1 >= Size()) {
            return 0x5555;
        }
        return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    }
    void WriteRomByte(uint32_t offset, uint32_t value);
    // Stores both bytes or, when the second lies outside, neither.
    void WriteRomWord(uint32_t offset, uint32_t value);

    // Replaces the bytes with the contents of the file at path (which becomes
    // the image's path) and forgets the undo history. On failure the image is
    // left empty and false returned.
    bool Load(const std::string& fromPath);
    // Reads the file at path as Load does, but as one undo step named
    // stepName: the bytes that differ are written as edits, so one undo
    // brings the image that was in memory back (Revert, a reload of a file
    // changed on disk). The step is left open for the rest of the action. A file of another size
    // cannot be an edit of the image: the history is forgotten then. The bytes become the file's
    // state. On failure the image is left empty, as by Load.
    bool Reload(const std::string& fromPath, const std::string& stepName);
    // Writes the whole image to toPath through a temporary file that replaces
    // the target only when complete. Returns false when the write failed, and
    // for an empty image (no image is loaded), which would leave a file that
    // cannot be read back. The path is not changed.
    bool Save(const std::string& toPath);
    // Why the last Load or Save failed, in words ("No space left on device",
    // "is a FIFO").
    std::string failure;

    // True while the bytes differ from what was last read from or written to
    // the file.
    bool IsModified() const { return bytes != savedBytes_; }
    // Takes the current bytes as the state of the file (after a read or write).
    void MarkSaved() { savedBytes_ = bytes; }
    // The file's bytes as the editor last read or wrote them.
    const std::vector<uint8_t>& SavedBytes() const { return savedBytes_; }
    // Takes onDisk as the state of the file (another program wrote it): the
    // image is unsaved wherever it differs.
    void TakeFileState(std::vector<uint8_t> onDisk) { savedBytes_ = std::move(onDisk); }

    // Opens a new undo step (closing the one before) named fallbackName until
    // an operation names it.
    void BeginEdit(const std::string& fallbackName) { journal.BeginAction(bytes, fallbackName); }
    // Gives the open undo step its name (the first name given wins).
    void NameEdit(const std::string& name) { journal.NameStep(name); }
    // Takes back the newest step (does the last undone step again). False
    // when there is none.
    bool Undo() { return journal.Undo(bytes); }
    bool Redo() { return journal.Redo(bytes); }

  private:
    // Takes block as the image read from fromPath (the history is the
    // caller's); no block leaves the image empty. False for no block.
    bool Take(const std::string& fromPath, std::optional<std::vector<uint8_t>> block);

    std::vector<uint8_t> savedBytes_;
};

}  // namespace fenmap
