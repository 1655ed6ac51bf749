/*
 * Checks the undo and redo history that an image keeps of the writes to its bytes. Each test fills
 * a small image with known values, names steps with BeginEdit and writes through WriteRomByte or
 * WriteRomWord, which note the old bytes in the image's journal. BeginEdit also closes the step
 * before it, so a test opens one more step, or calls Undo, before it looks at what was stored. The
 * results are compared with a copy of the bytes taken beforehand or with the fill formula.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/EditJournal.h"
#include "core/RomImage.h"

namespace fenmap {
namespace {

RomImage MakeImage(uint32_t size) {
    RomImage image;
    image.bytes.resize(size);
    for (uint32_t i = 0; i < size; ++i) {
        // The value follows from the offset, modulo 256: byte 10 holds 70 and byte 200 holds 120.
        // The tests pick written values that differ from these when they need a real change.
        image.bytes[i] = static_cast<uint8_t>(i * 7);
    }
    // Makes the filled bytes the saved state, so an undo back to them turns IsModified false
    // again.
    image.MarkSaved();
    return image;
}

TEST(EditJournalTest, OneActionIsOneStepThatUndoesAndRedoesByteForByte) {
    RomImage image = MakeImage(256);
    const std::vector<uint8_t> before = image.bytes;

    image.BeginEdit("Insert screen");
    image.WriteRomByte(10, 0xAA);
    image.WriteRomByte(10, 0xBB);  // the same byte twice: its first value is kept
    image.WriteRomWord(12, 0x1234);
    image.WriteRomByte(200, 0x01);
    image.WriteRomByte(5000, 0x01);  // outside: dropped, nothing noted
    const std::vector<uint8_t> after = image.bytes;

    EXPECT_EQ(image.journal.OpenStepName(), "Insert screen");
    EXPECT_TRUE(image.Undo());
    EXPECT_EQ(image.bytes, before);
    EXPECT_FALSE(image.IsModified());
    EXPECT_EQ(image.journal.RedoName(), "Insert screen");
    EXPECT_FALSE(image.journal.CanUndo());

    EXPECT_TRUE(image.Redo());
    EXPECT_EQ(image.bytes, after);
    EXPECT_EQ(image.journal.UndoName(), "Insert screen");
    // Close changes share a range; the far one has its own.
    ASSERT_EQ(image.journal.UndoSteps().size(), 1u);
    const EditJournal::Step& step = image.journal.UndoSteps()[0];
    ASSERT_EQ(step.ranges.size(), 2u);
    EXPECT_EQ(step.ranges[0].offset, 10u);
    // The range runs from 10 to 13. Byte 11 was not written, but it lies between two changes and
    // is carried along.
    EXPECT_EQ(step.ranges[0].before.size(), 4u);
    EXPECT_EQ(step.ranges[1].offset, 200u);
}

TEST(EditJournalTest, StepsThatChangeNothingAreDroppedAndNewEditsDropTheRedo) {
    RomImage image = MakeImage(64);
    image.BeginEdit("a");
    image.WriteRomByte(3, 0x55);
    image.BeginEdit("b");
    // Written and put back within the step: no change, no step.
    const uint8_t old = image.ReadRomByte(4);
    image.WriteRomByte(4, 0x99);
    image.WriteRomByte(4, old);
    image.BeginEdit("c");
    image.WriteRomByte(7, image.ReadRomByte(7));  // the value already there
    image.BeginEdit("d");
    // Opening "d" closed "c", so by now all three earlier steps have been judged and "a" alone was
    // kept.
    EXPECT_EQ(image.journal.UndoCount(), 1u);
    EXPECT_EQ(image.journal.UndoName(), "a");

    EXPECT_TRUE(image.Undo());
    EXPECT_TRUE(image.journal.CanRedo());
    image.BeginEdit("e");
    image.WriteRomByte(9, 1);
    image.BeginEdit("f");
    EXPECT_FALSE(image.journal.CanRedo());
    EXPECT_EQ(image.journal.UndoName(), "e");
    EXPECT_FALSE(image.Redo());
}

TEST(EditJournalTest, TheFirstNameGivenWinsOverLaterOnesAndTheFallback) {
    RomImage image = MakeImage(16);
    image.BeginEdit("Edit");
    image.NameEdit("Convert and Write");
    image.NameEdit("Insert screen");
    // Byte 1 starts as 7, so writing 0 is a real change. Without one the step would be dropped and
    // there would be no name to check.
    image.WriteRomByte(1, 0);
    image.BeginEdit("Edit");
    EXPECT_EQ(image.journal.UndoName(), "Convert and Write");
    EXPECT_EQ(image.journal.OpenStepName(), "Edit");
}

TEST(EditJournalTest, UndoClosesTheOpenStepFirst) {
    RomImage image = MakeImage(16);
    const std::vector<uint8_t> before = image.bytes;
    image.BeginEdit("typing");
    image.WriteRomByte(2, 0xFE);
    // No further press: the step is still open when undo is asked for.
    EXPECT_TRUE(image.journal.HasOpenNotes());
    EXPECT_TRUE(image.Undo());
    EXPECT_EQ(image.bytes, before);
}

TEST(EditJournalTest, TheLimitDropsTheOldestStepsNeverTheNewest) {
    RomImage image = MakeImage(4096);
    image.journal.SetLimit(600);
    for (uint32_t s = 0; s < 5; ++s) {
        image.BeginEdit("step " + std::to_string(s));
        for (uint32_t i = 0; i < 100; ++i) {
            image.WriteRomByte(s * 512 + i, 0);
        }
    }
    image.BeginEdit("next");
    // 200 bytes a step: three fit.
    EXPECT_EQ(image.journal.UndoCount(), 3u);
    // A step holds bytes for both directions, so 100 written bytes cost about 200. A fourth step
    // would bring the total near 800.
    EXPECT_LE(image.journal.HeldBytes(), 600u);
    EXPECT_EQ(image.journal.UndoSteps().front().name, "step 2");

    // A single step larger than the limit is still kept.
    image.journal.SetLimit(10);
    // The new limit takes effect at once, without waiting for another step to close.
    EXPECT_EQ(image.journal.UndoCount(), 1u);
    EXPECT_EQ(image.journal.UndoName(), "step 4");
    EXPECT_TRUE(image.Undo());
    for (uint32_t i = 0; i < 100; ++i) {
        EXPECT_EQ(image.bytes[4 * 512 + i], static_cast<uint8_t>((4 * 512 + i) * 7));
    }
}

TEST(EditJournalTest, RevertOpenNotesPutsBackTheOpenStepsBytes) {
    RomImage image = MakeImage(32);
    const std::vector<uint8_t> before = image.bytes;
    // No BeginEdit came first: writes are noted in the open step even when it was never named.
    image.WriteRomByte(1, 0x10);
    image.WriteRomByte(1, 0x20);
    image.WriteRomWord(8, 0xBEEF);
    EXPECT_TRUE(image.journal.RevertOpenNotes(image.bytes));
    EXPECT_EQ(image.bytes, before);
    EXPECT_FALSE(image.journal.HasOpenNotes());
    // Written and put back: nothing had changed.
    image.WriteRomByte(3, 0);
    image.WriteRomByte(3, before[3]);
    EXPECT_FALSE(image.journal.RevertOpenNotes(image.bytes));
}

TEST(EditJournalTest, EachStepNotesTheBytesItWritesAgain) {
    // A byte written in step after step, and written again and again within
    // each: every undo goes back to the value its step began with.
    RomImage image = MakeImage(16);
    const uint8_t original = image.bytes[5];
    for (const char* name : {"a", "b", "c"}) {
        image.BeginEdit(name);
        for (uint32_t value = 0; value < 50; ++value) {
            // The values pass through 35, which is what byte 5 held at first. Meeting the old
            // value midway must not end or replace the note.
            image.WriteRomByte(5, value);
        }
        image.WriteRomByte(5, static_cast<uint8_t>(name[0]));
    }
    image.BeginEdit("d");
    // After a revert the open step notes the byte again.
    image.WriteRomByte(5, 0xEE);
    EXPECT_TRUE(image.journal.RevertOpenNotes(image.bytes));
    image.WriteRomByte(5, 0xEF);
    EXPECT_TRUE(image.journal.RevertOpenNotes(image.bytes));
    EXPECT_EQ(image.bytes[5], 'c');
    for (const uint8_t back : {uint8_t{'b'}, uint8_t{'a'}, original}) {
        ASSERT_TRUE(image.Undo());
        EXPECT_EQ(image.bytes[5], back);
    }
    EXPECT_FALSE(image.Undo());
    ASSERT_TRUE(image.Redo());
    EXPECT_EQ(image.bytes[5], 'a');
}

TEST(EditJournalTest, ReadingAnotherImageClearsTheHistory) {
    RomImage image = MakeImage(16);
    image.BeginEdit("a");
    image.WriteRomByte(0, 1);
    image.BeginEdit("b");
    ASSERT_TRUE(image.journal.CanUndo());
    // The history goes even though the load fails. Its steps hold offsets and bytes of the earlier
    // image and would not fit another one.
    EXPECT_FALSE(image.Load("/nonexistent/image.nes"));
    EXPECT_FALSE(image.journal.CanUndo());
    EXPECT_FALSE(image.journal.HasOpenNotes());
    EXPECT_EQ(image.journal.HeldBytes(), 0u);
}

}  // namespace
}  // namespace fenmap
