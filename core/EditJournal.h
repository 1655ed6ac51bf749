#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fenmap {

// The undo history of an image: every byte written to the image is noted here
// (offset and the value it had) while a step is open; closing the step turns
// the notes into the ranges whose bytes changed, with their old and new
// values. Undo puts the old values back, redo the new ones.
//
// A step is one user action. The editor opens a new step at every press of a
// mouse button or a key, so a drag from press to release, a button click, a
// keystroke in a field or a data operation with all its moves and pointer
// fix-ups is one step. A step that changed nothing is dropped, and a new step
// that changed something drops whatever could be redone.
//
// The history keeps at most Limit() bytes of recorded old and new values;
// past that the oldest steps are dropped, never the newest.
class EditJournal {
  public:
    // Default limit of the recorded bytes (old and new values together).
    static constexpr size_t kDefaultLimit = size_t{64} << 20;
    // Unchanged bytes between two changed ones that are stored rather than
    // starting a new range (saves the bookkeeping of many tiny ranges).
    static constexpr uint32_t kMergeGap = 8;

    struct Range {
        uint32_t offset = 0;
        std::vector<uint8_t> before;
        std::vector<uint8_t> after;
    };
    struct Step {
        std::string name;
        std::vector<Range> ranges;
        // Bytes the step holds (old and new values).
        size_t Bytes() const;
    };

    // Called before every write of the byte at offset whose value is old.
    // Only the first write of an offset in a step is kept: it holds the
    // value the byte had when the step began, and a data operation that
    // moves the same bytes again and again keeps no more notes than the
    // image has bytes.
    void Note(uint32_t offset, uint8_t old) {
        if (suspended_ != 0) {
            return;
        }
        if (offset >= noted_.size()) {
            noted_.resize(size_t{offset} + 1, 0);
        }
        if (noted_[offset] == 0) {
            noted_[offset] = 1;
            notes_.push_back({offset, old});
        }
    }

    // Closes the open step (against the image's current bytes) and opens a
    // new one whose name is fallbackName until NameStep names it.
    void BeginAction(const std::vector<uint8_t>& bytes, const std::string& fallbackName);
    // Names the open step: the first name given wins over later ones and over
    // the fallback.
    void NameStep(const std::string& name);
    // Closes the open step. True when it changed something and became the
    // newest undo step.
    bool CloseStep(const std::vector<uint8_t>& bytes);
    // True while the open step has noted writes (they may still turn out to
    // change nothing).
    bool HasOpenNotes() const { return !notes_.empty(); }
    // Puts back the old value of every byte noted in the open step and
    // forgets the notes. True when a byte had changed.
    bool RevertOpenNotes(std::vector<uint8_t>& bytes);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The name of the step Undo (Redo) would take back (do again); empty when
    // there is none.
    std::string UndoName() const;
    // The name the open step has so far.
    const std::string& OpenStepName() const { return name_; }
    std::string RedoName() const;
    // Closes the open step, then restores the old bytes of the newest step
    // (writes the new bytes of the step last undone). False when there was
    // nothing to undo (redo).
    bool Undo(std::vector<uint8_t>& bytes);
    bool Redo(std::vector<uint8_t>& bytes);

    // Forgets what could be redone: an edit was made that the journal does
    // not hold yet (paint on the Map editing page).
    void DropRedo();
    // Forgets every step and every note (another image was read).
    void Clear();

    void SetLimit(size_t bytes);
    size_t Limit() const { return limit_; }
    // Bytes the kept steps hold.
    size_t HeldBytes() const { return held_; }
    size_t UndoCount() const { return undo_.size(); }
    size_t RedoCount() const { return redo_.size(); }
    const std::vector<Step>& UndoSteps() const { return undo_; }

    // While suspended (nested), writes are not noted: for writes that are
    // not edits of the user.
    void Suspend() { ++suspended_; }
    void Resume() {
        if (suspended_ > 0) {
            --suspended_;
        }
    }

  private:
    struct Noted {
        uint32_t offset;
        uint8_t old;
    };
    void DropOldest();
    // Forgets the open step's notes.
    void ForgetNotes();
    static void Apply(const Step& step, std::vector<uint8_t>& bytes, bool forward);

    std::vector<Noted> notes_;
    // 1 at every offset that has a note in the open step.
    std::vector<uint8_t> noted_;
    std::string name_;
    bool named_ = false;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    size_t limit_ = kDefaultLimit;
    size_t held_ = 0;
    int suspended_ = 0;
};

}  // namespace fenmap
