/*
 * Makes patches with PatchFile and IpsPatch, applies them again and compares the results byte for
 * byte, and pins down the two formats with literal byte sequences. RoundTrips supplies pairs of
 * images chosen for the edges of the formats; the first test sends each pair through Make and then
 * Apply, in IPS and in BPS. The later tests check exact encodings, a hand-written BPS patch,
 * refusals and the choice of format by file name. Where a call must fail, the output vector
 * usually starts with junk in it, so that an empty vector afterwards proves it was cleared.
 */
#include "core/PatchFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/BpsPatch.h"
#include "core/CommonTools.h"
#include "core/IpsPatch.h"

namespace fenmap {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Gives an empty image when the file cannot be read, so a caller has to check for that before it
// edits fixed offsets.
Bytes Demo() {
    auto bytes = CommonTools::ReadWholeFile(std::string(FENMAP_DEMO_DIR) + "/demo.nes");
    return bytes ? *bytes : Bytes();
}

// Pairs of images a patch must carry from one to the other byte for byte.
struct RoundTrip {
    // Printed with a failed expectation, since the pairs share one loop and nothing else would
    // tell them apart.
    const char* name;
    std::function<Bytes()> original;
    // Gets its own copy of the original, so it can edit in place and return the same vector.
    std::function<Bytes(Bytes)> modify;
};

// The images are built by functions, so that the large ones exist just while their own pair is
// tested.
std::vector<RoundTrip> RoundTrips() {
    auto ramp = [](size_t n) {
        Bytes bytes(n);
        for (size_t i = 0; i < n; ++i) {
            // Multiplying by 7 alone would repeat after 256 bytes; adding i >> 8 shifts each block
            // by one. Byte 0 is 0, for example, while byte 256 is 1793 & 0xFF = 1.
            bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
        }
        return bytes;
    };
    return {
        {"no difference", [=] { return ramp(5000); }, [](Bytes b) { return b; }},
        {"last byte", [=] { return ramp(5000); },
         [](Bytes b) {
             b.back() ^= 0xFF;
             return b;
         }},
        {"first byte", [=] { return ramp(5000); },
         [](Bytes b) {
             b.front() ^= 0x01;
             return b;
         }},
        {"longer", [=] { return ramp(5000); },
         [](Bytes b) {
             // The image grows by 4000 bytes with a single nonzero one among them, so zeros both
             // before and after it have to come out right.
             b.resize(9000, 0);
             b[8000] = 0x42;
             return b;
         }},
        {"longer by zeros", [=] { return ramp(5000); },
         [](Bytes b) {
             // The added bytes are all zero, so the new length of 5300 is the thing most easily
             // lost here.
             b.resize(5300, 0);
             return b;
         }},
        {"shorter", [=] { return ramp(5000); },
         [](Bytes b) {
             b.resize(3000);
             // Byte 10 of the ramp is 70, so this is a real change, and the patch has to carry
             // both an edit and a cut.
             b[10] = 0;
             return b;
         }},
        {"a run of 70000 equal bytes", [=] { return ramp(100000); },
         [](Bytes b) {
             std::fill(b.begin() + 1000, b.begin() + 71000, 0xAB);
             return b;
         }},
        {"scattered changes", [=] { return ramp(70000); },
         [](Bytes b) {
             // Byte i + 1 stays as it was between two changed ones, giving gaps of a single equal
             // byte. The last i is 3 + 71 * 977 = 69370, so i + 2 stays inside the 70000 bytes.
             for (size_t i = 3; i < b.size(); i += 977) {
                 b[i] = static_cast<uint8_t>(b[i] + 1);
                 b[i + 2] = static_cast<uint8_t>(b[i + 2] + 3);
             }
             return b;
         }},
        {"a change at 0x454F46", [=] { return ramp(0x460000); },
         [](Bytes b) {
             // The offset's three bytes are 45 4F 46, the letters "EOF", so a record starting here
             // would read as the end of the patch.
             b[IpsPatch::kEofOffset] ^= 0x10;
             return b;
         }},
        // A first record of 65535 bytes would end where the next one starts,
        // at 0x454F46: as a run, and as plain bytes.
        {"a run across 0x454F46", [] { return Bytes(0x460000, 0); },
         [](Bytes b) {
             // The run is 65535 + 20 bytes long, so a full first record leaves 20 bytes that would
             // begin exactly at the reserved offset.
             std::fill(b.begin() + IpsPatch::kEofOffset - 65535,
                       b.begin() + IpsPatch::kEofOffset + 20, 0xA5);
             return b;
         }},
        {"plain bytes across 0x454F46", [] { return Bytes(0x460000, 0); },
         [](Bytes b) {
             for (uint32_t i = IpsPatch::kEofOffset - 65535; i < IpsPatch::kEofOffset + 20; ++i) {
                 // The values go from 1 to 251, so each differs from the zero below it, and
                 // neighbours differ from each other, so no run can form.
                 b[i] = static_cast<uint8_t>(i % 251 + 1);
             }
             return b;
         }},
        {"the demo, edited", [] { return Demo(); },
         [](Bytes b) {
             // These fixed offsets need an image longer than 0x30000 bytes; the test asserts
             // beforehand that the demo was at least read.
             for (size_t i = 0x4000; i < 0x4100; ++i) {
                 b[i] ^= 0x5A;
             }
             b[0x30000] = 0x99;
             return b;
         }},
    };
}

// The record offsets of an IPS patch.
std::vector<uint32_t> RecordOffsets(const Bytes& patch) {
    std::vector<uint32_t> offsets;
    // The first record follows the five letters "PATCH".
    size_t at = 5;
    while (at + 3 <= patch.size()) {
        const uint32_t offset =
            uint32_t{patch[at]} << 16 | uint32_t{patch[at + 1]} << 8 | patch[at + 2];
        if (offset == IpsPatch::kEofOffset) {
            break;
        }
        offsets.push_back(offset);
        const uint32_t length = uint32_t{patch[at + 3]} << 8 | patch[at + 4];
        // A record has three offset bytes and two length bytes, then its data. Length 0 marks a
        // run, which has a two-byte count and one value instead: a run record at 5 takes 8 bytes,
        // and the next starts at 13.
        at += 5 + (length == 0 ? 3 : length);
    }
    return offsets;
}

TEST(PatchFileTest, MakeThenApplyGivesTheModifiedImageByteForByte) {
    // An unreadable demo would otherwise reach the last pair as an empty image, which its edits
    // would index past the end.
    ASSERT_FALSE(Demo().empty());
    for (const RoundTrip& trip : RoundTrips()) {
        const Bytes original = trip.original();
        const Bytes modified = trip.modify(original);
        for (PatchFile::Format format : {PatchFile::Format::Ips, PatchFile::Format::Bps}) {
            const char* kind = format == PatchFile::Format::Ips ? "IPS" : "BPS";
            Bytes patch;
            std::string error;
            ASSERT_TRUE(PatchFile::Make(format, original, modified, patch, error))
                << trip.name << " " << kind << ": " << error;
            Bytes out;
            ASSERT_TRUE(PatchFile::Apply(original, patch, out, error))
                << trip.name << " " << kind << ": " << error;
            // Compared with == inside EXPECT_TRUE, so a mismatch does not print images of several
            // megabytes.
            EXPECT_TRUE(out == modified) << trip.name << " " << kind;
            if (format == PatchFile::Format::Ips) {
                for (uint32_t offset : RecordOffsets(patch)) {
                    EXPECT_NE(offset, IpsPatch::kEofOffset) << trip.name;
                }
            }
            if (original == modified) {
                // IPS: "PATCH" and "EOF" alone; BPS: its header, one source
                // read of the whole image and the checksums.
                Bytes expected = Text("BPS1");
                // For 5000 bytes the parts are 4 for the magic, 2 and 2 for the sizes, 1 for the
                // empty metadata and 3 for the action number 4999 << 2 = 19996. With three
                // checksums of 4 bytes each that makes 24.
                BpsPatch::PutNumber(expected, original.size());
                BpsPatch::PutNumber(expected, original.size());
                BpsPatch::PutNumber(expected, 0);
                // An action number holds the length less one above two bits that select the
                // action; 0 there is a source read.
                BpsPatch::PutNumber(expected, (original.size() - 1) << 2);
                EXPECT_EQ(patch.size(),
                          format == PatchFile::Format::Ips ? 8u : expected.size() + 12)
                    << kind;
            }
        }
    }
}

TEST(PatchFileTest, IpsRecordsAreAtMost65535BytesWithRunsForRepeats) {
    Bytes original(8, 0);
    Bytes modified = original;
    modified[3] = 0x41;
    Bytes patch;
    std::string error;
    ASSERT_TRUE(IpsPatch::Make(original, modified, patch, error));
    // After "PATCH" come the offset 00 00 03, the length 00 01 and the one data byte, high bytes
    // first.
    EXPECT_EQ(patch, (Bytes{'P', 'A', 'T', 'C', 'H', 0, 0, 3, 0, 1, 0x41, 'E', 'O', 'F'}));

    // 70000 equal bytes: two run records, 65535 and 4465 long.
    original.assign(80000, 0);
    modified = original;
    std::fill(modified.begin() + 16, modified.begin() + 70016, 0xAB);
    ASSERT_TRUE(IpsPatch::Make(original, modified, patch, error));
    // Both records have length 00 00, which marks a run, followed by the count and the value. The
    // second begins at 16 + 65535 = 0x1000F and has the count 4465 = 0x1171.
    EXPECT_EQ(patch, (Bytes{'P',  'A',  'T',  'C',  'H', 0, 0,    0x10, 0,    0,   0xFF, 0xFF,
                            0xAB, 0x01, 0x00, 0x0F, 0,   0, 0x11, 0x71, 0xAB, 'E', 'O',  'F'}));

    // A shorter image: the size to cut to follows "EOF".
    ASSERT_TRUE(IpsPatch::Make(Bytes(0x20000, 7), Bytes(0x10203, 7), patch, error));
    // The bytes both images share are equal, so no record is written, and the size 0x10203 stands
    // alone in three bytes.
    EXPECT_EQ(patch, (Bytes{'P', 'A', 'T', 'C', 'H', 'E', 'O', 'F', 0x01, 0x02, 0x03}));
}

TEST(PatchFileTest, IpsRefusesDifferencesBeyond16MiB) {
    // The last index is 0x1000000, one more than the largest offset three bytes can hold.
    const Bytes original(0x1000001, 0);
    Bytes modified = original;
    modified.back() = 1;
    Bytes patch{1, 2, 3};
    std::string error;
    EXPECT_FALSE(IpsPatch::Make(original, modified, patch, error));
    EXPECT_TRUE(patch.empty());
    EXPECT_EQ(error,
              "The images differ beyond 16 MiB, which an IPS patch cannot reach; make a BPS patch "
              "instead.");
    // A change just below the limit still fits.
    modified.back() = 0;
    modified[0xFFFFFF] = 1;
    EXPECT_TRUE(IpsPatch::Make(original, modified, patch, error)) << error;
}

// A patch written out by hand: "abcd" to "abZZZdab" with each of the four
// actions (source read "ab", target read "Z", target copy "ZZ" reading what
// it writes, source copy "d" forward and "ab" backward).
const Bytes kHandPatch = {0x42, 0x50, 0x53, 0x31, 0x84, 0x88, 0x80, 0x84, 0x81, 0x5A,
                          0x87, 0x84, 0x82, 0x86, 0x86, 0x89, 0x11, 0xCD, 0x82, 0xED,
                          0xD3, 0x08, 0xC8, 0x8E, 0x72, 0x94, 0xF7, 0x92};

TEST(PatchFileTest, BpsAppliesAHandWrittenPatchWithAllFourActions) {
    Bytes out;
    std::string error;
    // The target copy overlaps its own output: it starts reading at index 2, the first "Z", and
    // writes index 3, then reads index 3 for index 4. Copying the block in one go would read a
    // byte not yet written.
    ASSERT_TRUE(BpsPatch::Apply(Text("abcd"), kHandPatch, out, error)) << error;
    EXPECT_EQ(out, Text("abZZZdab"));
    EXPECT_EQ(BpsPatch::Crc32(Text("abcd")), 0xED82CD11u);

    // The numbers of the format: 7 bits a byte, the last marked, each byte
    // after the first counting one more.
    const std::vector<std::pair<uint64_t, Bytes>> numbers = {{0, {0x80}},
                                                             {127, {0xFF}},
                                                             {128, {0x00, 0x80}},
                                                             {16511, {0x7F, 0xFF}},
                                                             {16512, {0x00, 0x00, 0x80}}};
    // For example, 7F FF is 127 + (127 + 1) * 128 = 16511. Because of the added one, 00 80 means
    // 128 and no number has two encodings.
    for (const auto& [value, encoded] : numbers) {
        Bytes bytes;
        BpsPatch::PutNumber(bytes, value);
        EXPECT_EQ(bytes, encoded) << value;
    }
}

TEST(PatchFileTest, BpsRefusesAWrongBaseNamingBothChecksums) {
    Bytes out{9};
    std::string error;
    EXPECT_FALSE(BpsPatch::Apply(Text("abce"), kHandPatch, out, error));
    EXPECT_TRUE(out.empty());
    const std::string expected =
        "The patch is for another image: it was made against an image of "
        "4 bytes with CRC-32 ED82CD11, the base image has 4 bytes with "
        "CRC-32 " +
        [] {
            char text[16];
            // Eight digits with leading zeros, so that a small checksum still matches the message.
            std::snprintf(text, sizeof text, "%08X", BpsPatch::Crc32(Text("abce")));
            return std::string(text);
        }() +
        ".";
    EXPECT_EQ(error, expected);
}

TEST(PatchFileTest, DamagedPatchesAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        Bytes patch;
        const char* start;
    };
    Bytes flipped = kHandPatch;
    // Index 9 holds the literal "Z" of the target read. Changing it leaves the structure of the
    // patch intact, so it is the checksum that has to catch it.
    flipped[9] = 'Y';
    // The record announces 9 data bytes and 2 follow.
    Bytes ipsCut = {'P', 'A', 'T', 'C', 'H', 0, 0, 3, 0, 9, 1, 2};
    const std::vector<Case> cases = {
        {"bps checksum", flipped,
         "The BPS patch is damaged: its checksum is 92F79472, its bytes give"},
        {"bps cut", Bytes(kHandPatch.begin(), kHandPatch.begin() + 14), "The BPS patch is damaged"},
        {"ips cut", ipsCut, "The IPS patch is damaged: it ends inside a record"},
        {"ips without EOF", Bytes{'P', 'A', 'T', 'C', 'H'}, "The IPS patch is damaged"},
        {"neither", Text("hello world"), "The file is neither an IPS nor a BPS patch."},
    };
    for (const Case& c : cases) {
        Bytes out{1};
        std::string error;
        EXPECT_FALSE(PatchFile::Apply(Text("abcd"), c.patch, out, error)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
        // rfind from position 0 can match just at the start, so this is a prefix test; the rest of
        // the message may vary.
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.name << ": " << error;
    }
}

TEST(PatchFileTest, TheFormatComesFromTheFileName) {
    // The ending counts in either case, and just at the end of the whole path: ".ips" in a folder
    // name gives Unknown.
    EXPECT_EQ(PatchFile::FormatOfName("a/b.ips"), PatchFile::Format::Ips);
    EXPECT_EQ(PatchFile::FormatOfName("HACK.BPS"), PatchFile::Format::Bps);
    EXPECT_EQ(PatchFile::FormatOfName("x.ips/patch"), PatchFile::Format::Unknown);
    EXPECT_EQ(PatchFile::FormatOfName("patch.zip"), PatchFile::Format::Unknown);
    Bytes patch;
    std::string error;
    EXPECT_FALSE(PatchFile::Make(PatchFile::Format::Unknown, {1}, {2}, patch, error));
    EXPECT_EQ(error, "The patch file name must end in .ips or .bps.");
}

}  // namespace
}  // namespace fenmap
