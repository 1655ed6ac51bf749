/*
 * Turns the writes noted during a step into compact undo steps and moves those steps between an
 * undo and a redo stack. CloseStep compares the notes with the image as it is now, so callers must
 * pass the same image the notes were taken from. Undo and Redo close the open step first, then
 * apply the top step of one stack and push it on the other. The count of held bytes covers both
 * stacks, so it changes when a step is added or dropped but not when one moves across.
 */
#include "core/EditJournal.h"

#include <algorithm>

namespace fenmap {

size_t EditJournal::Step::Bytes() const {
    size_t total = 0;
    for (const Range& range : ranges) {
        total += range.before.size() + range.after.size();
    }
    return total;
}

void EditJournal::BeginAction(const std::vector<uint8_t>& bytes, const std::string& fallbackName) {
    // Must come before the new name is set, because the step being closed takes its name from
    // name_.
    CloseStep(bytes);
    name_ = fallbackName;
    named_ = false;
}

void EditJournal::NameStep(const std::string& name) {
    if (!named_ && !name.empty()) {
        name_ = name;
        named_ = true;
    }
}

bool EditJournal::CloseStep(const std::vector<uint8_t>& bytes) {
    if (notes_.empty()) {
        return false;
    }
    // Each offset has one note, from its first write: the value it had when
    // the step began.
    std::sort(notes_.begin(), notes_.end(),
              [](const Noted& a, const Noted& b) { return a.offset < b.offset; });

    Step step;
    step.name = name_;
    Range* open = nullptr;
    uint32_t last = 0;
    for (const Noted& note : notes_) {
        // A byte written and later set back to its old value is no change, and an offset past the
        // end of the image has no current value to record.
        if (note.offset >= bytes.size() || bytes[note.offset] == note.old) {
            continue;
        }
        // With a merge gap of 8, changes at 10 and 19 share a range that also stores bytes 11 to
        // 18; a change at 20 instead of 19 would start a new range.
        if (open != nullptr && note.offset - last <= kMergeGap + 1) {
            // The unchanged bytes in between hold the same value before and after.
            for (uint32_t between = last + 1; between < note.offset; ++between) {
                open->before.push_back(bytes[between]);
                open->after.push_back(bytes[between]);
            }
        } else {
            step.ranges.push_back(Range{note.offset, {}, {}});
            open = &step.ranges.back();
        }
        open->before.push_back(note.old);
        open->after.push_back(bytes[note.offset]);
        last = note.offset;
    }
    // Done before the early return, so that a step without changes leaves no marks that would keep
    // the next step from noting those offsets.
    ForgetNotes();
    named_ = false;
    if (step.ranges.empty()) {
        return false;
    }
    DropRedo();
    // Counted before the move below, which leaves step without its ranges.
    held_ += step.Bytes();
    undo_.push_back(std::move(step));
    DropOldest();
    return true;
}

bool EditJournal::RevertOpenNotes(std::vector<uint8_t>& bytes) {
    // The present values are saved before anything is overwritten, so the last loop can tell
    // whether restoring made a difference. The 0 for an offset outside the image is never
    // compared.
    std::vector<uint8_t> current;
    current.reserve(notes_.size());
    for (const Noted& note : notes_) {
        current.push_back(note.offset < bytes.size() ? bytes[note.offset] : 0);
    }
    for (const Noted& note : notes_) {
        if (note.offset < bytes.size()) {
            bytes[note.offset] = note.old;
        }
    }
    bool changed = false;
    for (size_t i = 0; i < notes_.size(); ++i) {
        if (notes_[i].offset < bytes.size() && bytes[notes_[i].offset] != current[i]) {
            changed = true;
        }
    }
    ForgetNotes();
    return changed;
}

std::string EditJournal::UndoName() const {
    return undo_.empty() ? std::string() : undo_.back().name;
}

std::string EditJournal::RedoName() const {
    return redo_.empty() ? std::string() : redo_.back().name;
}

void EditJournal::Apply(const Step& step, std::vector<uint8_t>& bytes, bool forward) {
    for (const Range& range : step.ranges) {
        const std::vector<uint8_t>& values = forward ? range.after : range.before;
        // Only overwrites bytes and never resizes the image; the part of a range past its end is
        // skipped.
        for (size_t i = 0; i < values.size() && range.offset + i < bytes.size(); ++i) {
            bytes[range.offset + i] = values[i];
        }
    }
}

bool EditJournal::Undo(std::vector<uint8_t>& bytes) {
    CloseStep(bytes);
    if (undo_.empty()) {
        return false;
    }
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // Later steps are undone first, so within a step the ranges may be put
    // back in any order: no two ranges of a step overlap.
    Apply(step, bytes, false);
    redo_.push_back(std::move(step));
    return true;
}

bool EditJournal::Redo(std::vector<uint8_t>& bytes) {
    // If the open step changed something, closing it empties the redo stack, and Redo then returns
    // false.
    CloseStep(bytes);
    if (redo_.empty()) {
        return false;
    }
    Step step = std::move(redo_.back());
    redo_.pop_back();
    Apply(step, bytes, true);
    undo_.push_back(std::move(step));
    return true;
}

void EditJournal::DropRedo() {
    for (const Step& dropped : redo_) {
        held_ -= dropped.Bytes();
    }
    redo_.clear();
}

// Clears the marks note by note, so the cost follows the number of writes and not the size of the
// image. The marks must be reset before the notes that list them are gone.
void EditJournal::ForgetNotes() {
    for (const Noted& note : notes_) {
        noted_[note.offset] = 0;
    }
    notes_.clear();
}

// The limit and the suspend count stay as they are.
void EditJournal::Clear() {
    ForgetNotes();
    notes_.shrink_to_fit();
    noted_.clear();
    noted_.shrink_to_fit();
    undo_.clear();
    redo_.clear();
    held_ = 0;
    name_.clear();
    named_ = false;
}

void EditJournal::SetLimit(size_t bytes) {
    limit_ = bytes;
    DropOldest();
}

void EditJournal::DropOldest() {
    // The newest undo step always stays, however large.
    size_t drop = 0;
    // Example: with limit 100 and undo steps of 60, 50 and 40 bytes, oldest first, dropping the
    // first brings 150 down to 90 and the loop stops. Redo steps count towards the total but are
    // not dropped here.
    while (held_ > limit_ && drop + 1 < undo_.size()) {
        held_ -= undo_[drop].Bytes();
        ++drop;
    }
    undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(drop));
}

}  // namespace fenmap
