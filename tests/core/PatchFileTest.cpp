/*
 * Checks that IPS and BPS patches carry one image to another byte for byte, and that damaged or
 * mismatched patches are refused with an exact message and an empty result. The first tests send
 * pairs of images through PatchFile::Make and PatchFile::Apply and compare some IPS patches with
 * their expected bytes. The later ones assemble patches from small builders, which put together a
 * header, actions or records and, for BPS, the closing checksums. Because the builders compute
 * valid checksums, a patch can be wrong in one chosen place and reach the check meant for it.
 */
#include "core/PatchFile.h"

#include <gtest/gtest.h>
#ifdef __linux__
#include <sys/resource.h>
#endif

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/BpsPatch.h"
#include "core/CommonTools.h"
#include "core/IpsPatch.h"
#include "core/RomImage.h"

namespace fenmap {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Gives an empty image when the demo cannot be read. The round trip test asserts that it is not
// empty before it runs the pairs, since the demo's edit indexes into it without a bounds check.
Bytes Demo() {
    auto bytes = CommonTools::ReadWholeFile(std::string(FENMAP_DEMO_DIR) + "/demo.nes");
    return bytes ? *bytes : Bytes();
}

// Pairs of images a patch must carry from one to the other byte for byte.
struct RoundTrip {
    // The images are made by functions, not stored, so the pairs of more than 4 MiB exist one at a
    // time. Modify takes its image by value and leaves the original as it was for the comparison.
    const char* name;
    std::function<Bytes()> original;
    std::function<Bytes(Bytes)> modify;
};

std::vector<RoundTrip> RoundTrips() {
    auto ramp = [](size_t n) {
        Bytes bytes(n);
        for (size_t i = 0; i < n; ++i) {
            // Neighbours differ by 7, so the ramp has no runs of equal bytes. The added i >> 8
            // shifts each block of 256 by one, so byte 0 is 0 and byte 256 is 1, and nearby blocks
            // are not copies of each other.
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
             // The image must end at 9000 although the last byte that is not zero is at 8000, so a
             // patch also has to carry the length of the zero tail.
             b.resize(9000, 0);
             b[8000] = 0x42;
             return b;
         }},
        {"longer by zeros", [=] { return ramp(5000); },
         [](Bytes b) {
             // The added bytes are all zeros. A maker that compared the tail with imagined zeros
             // would find no difference and leave the image at 5000 bytes.
             b.resize(5300, 0);
             return b;
         }},
        {"shorter", [=] { return ramp(5000); },
         [](Bytes b) {
             // Needs both parts of an IPS patch: a record for byte 10, which was 70, and the size
             // to cut to after the end mark.
             b.resize(3000);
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
             // Each pair of changes has one unchanged byte between them, which tests how close
             // differences are joined. The last pair is at 69370 and 69372, so i + 2 stays inside
             // the 70000 bytes.
             for (size_t i = 3; i < b.size(); i += 977) {
                 b[i] = static_cast<uint8_t>(b[i] + 1);
                 b[i + 2] = static_cast<uint8_t>(b[i + 2] + 3);
             }
             return b;
         }},
        {"a change at 0x454F46", [=] { return ramp(0x460000); },
         [](Bytes b) {
             // The offset 0x454F46 is "EOF" in ASCII. A record that began there would read as the
             // end mark, so the maker has to reach this byte from a record that starts elsewhere.
             b[IpsPatch::kEofOffset] ^= 0x10;
             return b;
         }},
        // A first record of 65535 bytes would end where the next one starts,
        // at 0x454F46: as a run, and as plain bytes.
        {"a run across 0x454F46", [] { return Bytes(0x460000, 0); },
         [](Bytes b) {
             std::fill(b.begin() + IpsPatch::kEofOffset - 65535,
                       b.begin() + IpsPatch::kEofOffset + 20, 0xA5);
             return b;
         }},
        {"plain bytes across 0x454F46", [] { return Bytes(0x460000, 0); },
         [](Bytes b) {
             for (uint32_t i = IpsPatch::kEofOffset - 65535; i < IpsPatch::kEofOffset + 20; ++i) {
                 // The values go from 1 to 251, so each one differs from the zero it replaces and
                 // from its neighbour. That rules out a run and makes the maker split plain data.
                 b[i] = static_cast<uint8_t>(i % 251 + 1);
             }
             return b;
         }},
        {"the demo, edited", [] { return Demo(); },
         [](Bytes b) {
             for (size_t i = 0x4000; i < 0x4100; ++i) {
                 b[i] ^= 0x5A;
             }
             // The demo must be longer than 0x30000 bytes for this write to be inside it.
             b[0x30000] = 0x99;
             return b;
         }},
    };
}

// The record offsets of an IPS patch.
std::vector<uint32_t> RecordOffsets(const Bytes& patch) {
    std::vector<uint32_t> offsets;
    size_t at = 5;
    while (at + 3 <= patch.size()) {
        const uint32_t offset =
            uint32_t{patch[at]} << 16 | uint32_t{patch[at + 1]} << 8 | patch[at + 2];
        if (offset == IpsPatch::kEofOffset) {
            break;
        }
        offsets.push_back(offset);
        const uint32_t length = uint32_t{patch[at + 3]} << 8 | patch[at + 4];
        // Moves past the offset and length, 5 bytes, and then the data. A length of 0 marks a run,
        // whose data is a 2-byte count and one byte. A one-byte record at position 5 thus leads to
        // 5 + 5 + 1 = 11.
        at += 5 + (length == 0 ? 3 : length);
    }
    return offsets;
}

TEST(PatchFileTest, MakeThenApplyGivesTheModifiedImageByteForByte) {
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
                // For 5000 bytes the two sizes take 2 bytes each, the empty metadata 1 and the
                // action number 19996 takes 3. With "BPS1" that is 12, and the three checksums of
                // 4 bytes bring the patch to 24.
                BpsPatch::PutNumber(expected, original.size());
                BpsPatch::PutNumber(expected, original.size());
                BpsPatch::PutNumber(expected, 0);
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
    // One record: a 3-byte offset, a 2-byte length and the byte itself, with the high byte first
    // in both numbers.
    EXPECT_EQ(patch, (Bytes{'P', 'A', 'T', 'C', 'H', 0, 0, 3, 0, 1, 0x41, 'E', 'O', 'F'}));

    // 70000 equal bytes: two run records, 65535 and 4465 long.
    original.assign(80000, 0);
    modified = original;
    // The second run starts at 16 + 65535 = 65551, which is 0x01000F, and its length of 4465 is
    // 0x1171. Both are visible in the expected bytes.
    std::fill(modified.begin() + 16, modified.begin() + 70016, 0xAB);
    ASSERT_TRUE(IpsPatch::Make(original, modified, patch, error));
    EXPECT_EQ(patch, (Bytes{'P',  'A',  'T',  'C',  'H', 0, 0,    0x10, 0,    0,   0xFF, 0xFF,
                            0xAB, 0x01, 0x00, 0x0F, 0,   0, 0x11, 0x71, 0xAB, 'E', 'O',  'F'}));

    // A shorter image: the size to cut to follows "EOF".
    ASSERT_TRUE(IpsPatch::Make(Bytes(0x20000, 7), Bytes(0x10203, 7), patch, error));
    // The images agree over their common length, so there are no records, and the cut to 0x010203
    // alone carries the difference.
    EXPECT_EQ(patch, (Bytes{'P', 'A', 'T', 'C', 'H', 'E', 'O', 'F', 0x01, 0x02, 0x03}));
}

TEST(PatchFileTest, IpsRefusesDifferencesBeyond16MiB) {
    const Bytes original(0x1000001, 0);
    Bytes modified = original;
    // The last byte is at offset 0x1000000, one more than the 24 bits of a record's offset can
    // hold.
    modified.back() = 1;
    // Starts with bytes in it, so the check below shows that a refusal clears what the caller
    // passed in.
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
    // The encoding of 128 shows the extra count: its low 7 bits give 0x00, and the rest, 128 >> 7
    // = 1, is lowered by one to 0 and marked as 0x80. Every number therefore has one encoding, and
    // two bytes end at 16511.
    for (const auto& [value, encoded] : numbers) {
        Bytes bytes;
        BpsPatch::PutNumber(bytes, value);
        EXPECT_EQ(bytes, encoded) << value;
    }
}

TEST(PatchFileTest, BpsRefusesAWrongBaseNamingBothChecksums) {
    Bytes out{9};
    std::string error;
    // "abce" has the length the patch expects, so the checksum is what tells it apart from "abcd".
    EXPECT_FALSE(BpsPatch::Apply(Text("abce"), kHandPatch, out, error));
    EXPECT_TRUE(out.empty());
    const std::string expected =
        "The patch is for another image: it was made against an image of "
        "4 bytes with CRC-32 ED82CD11, the base image has 4 bytes with "
        "CRC-32 " +
        [] {
            char text[16];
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
    // Replaces the literal byte of the target read with another letter. The patch still parses, so
    // its own checksum is what finds the change.
    flipped[9] = 'Y';
    // The record announces 9 bytes of data and the patch ends after 2.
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
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. Some cases give just the opening of a longer message.
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.name << ": " << error;
    }
}

TEST(PatchFileTest, TheFormatComesFromTheFileName) {
    EXPECT_EQ(PatchFile::FormatOfName("a/b.ips"), PatchFile::Format::Ips);
    EXPECT_EQ(PatchFile::FormatOfName("HACK.BPS"), PatchFile::Format::Bps);
    // The ending counts only in the last part of the path. A folder called "x.ips" does not make
    // the file in it an IPS patch.
    EXPECT_EQ(PatchFile::FormatOfName("x.ips/patch"), PatchFile::Format::Unknown);
    EXPECT_EQ(PatchFile::FormatOfName("patch.zip"), PatchFile::Format::Unknown);
    Bytes patch;
    std::string error;
    EXPECT_FALSE(PatchFile::Make(PatchFile::Format::Unknown, {1}, {2}, patch, error));
    EXPECT_EQ(error, "The patch file name must end in .ips or .bps.");
}

// Takes the left side by value and appends to that copy, so the shared pieces such as kBase and
// kIpsHeader stay unchanged when patches are chained together from them.
Bytes operator+(Bytes left, const Bytes& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// The base image for the BPS cases below. Header takes its size from here and Bps its default
// source checksum, so a change here alters the patches and the limits their cases are built
// around.
const Bytes kBase = Text("abcd");

// The numbers of the format, one after another.
Bytes Numbers(std::initializer_list<uint64_t> values) {
    Bytes bytes;
    for (uint64_t value : values) {
        BpsPatch::PutNumber(bytes, value);
    }
    return bytes;
}

// The header after "BPS1": a source of kBase's size, the target size, no
// metadata.
Bytes Header(uint64_t targetSize) {
    return Numbers({kBase.size(), targetSize, 0});
}

Bytes Action(BpsPatch::Action action, uint64_t length) {
    // The lowest two bits name the action and the rest hold the length less one, so length must be
    // at least 1: 0 would wrap to a huge number. A source read of 4 gives 3 << 2 | 0 = 12.
    return Numbers({(length - 1) << 2 | action});
}

// The signed move of a copy's position.
Bytes Move(int64_t distance) {
    // The sign goes into the lowest bit: -1 becomes 1 << 1 | 1 = 3 and +3 becomes 6. Negating as
    // an unsigned value avoids the signed overflow that the most negative distance would cause.
    const uint64_t magnitude = distance < 0 ? 0 - static_cast<uint64_t>(distance) : distance;
    return Numbers({magnitude << 1 | (distance < 0 ? 1 : 0)});
}

void Put32(Bytes& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        // The lowest byte comes first, so 0x12345678 is stored as 78 56 34 12.
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// "BPS1", body (header and actions), then the checksums: of sourceCrc's
// image, targetCrc, and of the patch itself.
Bytes Bps(const Bytes& body, uint32_t targetCrc, uint32_t sourceCrc = BpsPatch::Crc32(kBase)) {
    // The order matters: the last checksum covers everything before it, the other two checksums
    // included, so it has to be computed once they are in place.
    Bytes patch = Text("BPS1") + body;
    Put32(patch, sourceCrc);
    Put32(patch, targetCrc);
    Put32(patch, BpsPatch::Crc32(patch));
    return patch;
}

std::string Checksum(uint32_t value) {
    char text[16];
    // Eight upper-case digits with leading zeros, the form in which the error messages show a
    // checksum.
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// Goes through the refusals of BpsPatch::Apply one by one. Most of the patches come from Bps, so
// their own checksum is right even where the contents are not, and the error comes from the part
// that was spoiled.
TEST(BpsPatchTest, EachDamagedPatchIsRefusedWithItsOneReasonAndNoImage) {
    const uint32_t abcd = BpsPatch::Crc32(kBase);
    const std::string largest = std::to_string(RomImage::kMaxSize);
    const std::string tooLarge = ", larger than the largest image the editor can load (";
    Bytes flipped = Bps(Header(4) + Action(BpsPatch::kSourceRead, 4), abcd);
    // The patch's checksum leaves out its own last four bytes, hence the shorter length. It is
    // taken before the byte is flipped and again after, because the message names both values.
    const uint32_t stored = BpsPatch::Crc32(flipped, flipped.size() - 4);
    // Byte 6 is the metadata size, after "BPS1" and the two image sizes. The expected error is
    // still the checksum, so that is compared before the header is trusted.
    flipped[6] ^= 0x01;
    const uint32_t given = BpsPatch::Crc32(flipped, flipped.size() - 4);
    // Nine bytes that go on, then a tenth that adds 2^63 to a number already
    // past it; and ten bytes that go on.
    const Bytes overflowing = Bytes(9, 0x00) + Bytes{0x81};
    const Bytes endless = Bytes(10, 0x00) + Bytes{0x80};

    struct Case {
        const char* name;
        Bytes patch;
        std::string error;
        uint64_t largestImage = RomImage::kMaxSize;
    };
    const std::string damaged = "The BPS patch is damaged: ";
    // Where a case gives 0 as the target checksum, another reason is expected first and the value
    // has no part in it. Copies start at position 0: a source copy of 2 moved by 3 would end at 5
    // in a base of 4, and a move of -1 falls before the start. Header and action numbers must also
    // end before the 12 checksum bytes, which is how a header cut short is noticed.
    const std::vector<Case> cases = {
        {"a target of 4 GiB", Bps(Header(uint64_t{1} << 32), 0),
         "The BPS patch makes an image of 4294967296 bytes" + tooLarge + largest + " bytes)."},
        {"a target one byte above the largest image", Bps(Header(RomImage::kMaxSize + 1ull), 0),
         "The BPS patch makes an image of 1324351421 bytes" + tooLarge + largest + " bytes)."},
        {"the largest 64-bit target", Bps(Header(UINT64_MAX), 0),
         "The BPS patch makes an image of 18446744073709551615 bytes" + tooLarge + largest +
             " bytes)."},
        {"a target above the largest image asked for", Bps(Header(1001), 0),
         "The BPS patch makes an image of 1001 bytes" + tooLarge + "1000 bytes).", 1000},
        {"the largest image, without actions", Bps(Header(RomImage::kMaxSize), 0),
         damaged + "its actions make 0 of the " + largest + " bytes it gives as the image's size."},
        {"actions that stop early", Bps(Header(8) + Action(BpsPatch::kSourceRead, 4), 0),
         damaged + "its actions make 4 of the 8 bytes it gives as the image's size."},
        {"too short", Text("BPS1") + Bytes(12, 0), damaged + "it is too short."},
        {"a wrong patch checksum", flipped,
         damaged + "its checksum is " + Checksum(stored) + ", its bytes give " + Checksum(given) +
             "."},
        {"a header cut short", Bps(Numbers({4}) + Bytes{0x00, 0x00}, 0),
         damaged + "its header is cut short."},
        {"a header number past 64 bits", Bps(Numbers({4}) + overflowing + Numbers({0}), 0),
         damaged + "its header holds a number too large for 64 bits."},
        {"a header number of 11 bytes", Bps(Numbers({4}) + endless + Numbers({0}), 0),
         damaged + "its header holds a number longer than 10 bytes."},
        {"metadata past the end", Bps(Numbers({4, 4, 100}) + Bytes(10, 'm'), 0),
         damaged + "its metadata of 100 bytes runs past its end."},
        {"an action cut short", Bps(Header(8) + Bytes{0x00}, 0),
         damaged + "an action is cut short."},
        {"an action number past 64 bits", Bps(Header(8) + overflowing, 0),
         damaged + "an action holds a number too large for 64 bits."},
        {"an action number of 11 bytes", Bps(Header(8) + endless, 0),
         damaged + "an action holds a number longer than 10 bytes."},
        {"bytes of a target read cut short",
         Bps(Header(8) + Action(BpsPatch::kTargetRead, 5) + Text("ab"), 0),
         damaged + "it ends inside the bytes of an action."},
        {"an action past the target", Bps(Header(2) + Action(BpsPatch::kSourceRead, 4), 0),
         damaged + "an action writes past the end of the image it makes (2 bytes)."},
        {"a source read past the base", Bps(Header(8) + Action(BpsPatch::kSourceRead, 8), 0),
         damaged + "a source read reaches past the end of the base image."},
        {"a source copy before the start",
         Bps(Header(4) + Action(BpsPatch::kSourceCopy, 1) + Move(-1), 0),
         damaged + "a source copy moves before the start of the base image."},
        {"a source copy past the end",
         Bps(Header(4) + Action(BpsPatch::kSourceCopy, 2) + Move(3), 0),
         damaged + "a source copy reaches past the end of the base image."},
        {"a source copy moved far past the end",
         Bps(Header(4) + Action(BpsPatch::kSourceCopy, 1) + Move(int64_t{1} << 62), 0),
         damaged + "a source copy reaches past the end of the base image."},
        {"a target copy before the start",
         Bps(Header(4) + Action(BpsPatch::kTargetRead, 1) + Text("a") +
                 Action(BpsPatch::kTargetCopy, 3) + Move(-1),
             0),
         damaged + "a target copy moves before the start of the image it makes."},
        {"a target copy of nothing made yet",
         Bps(Header(4) + Action(BpsPatch::kTargetCopy, 4) + Move(0), 0),
         damaged + "a target copy reads past the bytes made so far."},
        {"a wrong target checksum", Bps(Header(4) + Action(BpsPatch::kSourceRead, 4), 0x12345678),
         damaged + "the image it makes has CRC-32 " + Checksum(abcd) + ", not 12345678."},
        {"a wrong source size", Bps(Numbers({5, 4, 0}) + Action(BpsPatch::kSourceRead, 4), abcd),
         "The patch is for another image: it was made against an image of 5 bytes with CRC-32 " +
             Checksum(abcd) + ", the base image has 4 bytes with CRC-32 " + Checksum(abcd) + "."},
        {"a wrong source checksum",
         Bps(Header(4) + Action(BpsPatch::kSourceRead, 4), abcd, 0xCAFEF00D),
         "The patch is for another image: it was made against an image of 4 bytes with CRC-32 "
         "CAFEF00D, the base image has 4 bytes with CRC-32 " +
             Checksum(abcd) + "."},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that an empty result proves the refusal cleared it.
        Bytes out{1, 2, 3};
        std::string error;
        EXPECT_FALSE(BpsPatch::Apply(kBase, c.patch, out, error, c.largestImage)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(BpsPatchTest, ATargetCopyRepeatsWhatItWritesUpToTheSizeGiven) {
    // One byte, then a copy that reads each byte it has just written: a
    // million of them from a patch of 35 bytes.
    const Bytes expected(1000000, 'x');
    // The copy starts at position 0 with one byte made and a length of 999999. It has to go byte
    // by byte, since a block copy would read places that are not written yet.
    const Bytes patch = Bps(Header(expected.size()) + Action(BpsPatch::kTargetRead, 1) + Text("x") +
                                Action(BpsPatch::kTargetCopy, expected.size() - 1) + Move(0),
                            BpsPatch::Crc32(expected));
    Bytes out;
    std::string error;
    ASSERT_TRUE(BpsPatch::Apply(kBase, patch, out, error)) << error;
    EXPECT_TRUE(out == expected);
    EXPECT_TRUE(error.empty());
    // The same patch asked for an image of at most one byte less.
    EXPECT_FALSE(BpsPatch::Apply(kBase, patch, out, error, expected.size() - 1));
    // The result of the successful call was still in out, so the refusal must have removed a
    // complete image.
    EXPECT_TRUE(out.empty());
}

#ifdef __linux__
// Kilobytes the process has held in memory at most.
long PeakResidentKiB() {
    // On Linux ru_maxrss is in kilobytes. It is a peak for the whole process and does not fall
    // when memory is freed, so the difference of two readings shows how far a call went above the
    // earlier peak.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
#endif

TEST(BpsPatchTest, ADamagedPatchCostsOnlyTheBytesItsActionsMade) {
#ifdef __linux__
    // The largest image there is, of which the actions make 16 MiB: an image
    // made and cleared before the first action would hold 1.2 GiB.
    const uint64_t made = uint64_t{16} << 20;
    // One byte is read and made - 1 are copied, which gives exactly 16777216 bytes under a header
    // that promises the largest image.
    const Bytes patch = Bps(Header(RomImage::kMaxSize) + Action(BpsPatch::kTargetRead, 1) +
                                Text("x") + Action(BpsPatch::kTargetCopy, made - 1) + Move(0),
                            0);
    const long before = PeakResidentKiB();
    Bytes out;
    std::string error;
    EXPECT_FALSE(BpsPatch::Apply(kBase, patch, out, error));
    EXPECT_EQ(error, "The BPS patch is damaged: its actions make 16777216 of the " +
                         std::to_string(RomImage::kMaxSize) +
                         " bytes it gives as the image's size.");
    // The bound is 256 MiB, counted in kilobytes. It leaves room for a 16 MiB result that grows by
    // reallocation but not for an image of the promised size.
    EXPECT_LT(PeakResidentKiB() - before, 256 * 1024);
#else
    GTEST_SKIP() << "the peak of memory held is read on Linux";
#endif
}

// 1 KiB of distinct-looking bytes.
Bytes IpsBase() {
    Bytes bytes(0x400);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    }
    return bytes;
}

const Bytes kIpsHeader = Text("PATCH");
const Bytes kIpsEof = Text("EOF");

TEST(IpsPatchTest, EachDamagedPatchIsRefusedWithItsOneReasonAndNoImage) {
    struct Case {
        const char* name;
        Bytes patch;
        std::string error;
        uint64_t largestImage = RomImage::kMaxSize;
    };
    const std::string damaged = "The IPS patch is damaged: ";
    const std::string cut = damaged + "it ends inside a record, before the EOF mark: ";
    // Builds the message for data after the end mark. The number is all of that data: a 3-byte
    // size followed by the 13 characters of a note counts as 16.
    auto after = [&](size_t bytes) {
        return damaged + "it has " + std::to_string(bytes) +
               " bytes of data after the EOF mark, where only a 3-byte size to cut the image to "
               "may follow.";
    };
    // The record that takes in the end mark announces 5 bytes, so 1, 2 and "EOF" become its data
    // and no mark is left. The run past the limit starts at 0xFFFFF0 and is 32 long, ending at
    // 16777232 where 16777216 is allowed.
    const std::vector<Case> cases = {
        {"no EOF mark", kIpsHeader, damaged + "it ends before its EOF mark."},
        {"half an EOF mark", kIpsHeader + Text("EO"), damaged + "it ends before its EOF mark."},
        {"a record without its size", kIpsHeader + Bytes{0, 0, 3, 0},
         cut + "the record at 0x000003 has no size."},
        {"a run without its count and byte", kIpsHeader + Bytes{0, 0x12, 0x34, 0, 0, 0, 5},
         cut + "the run at 0x001234 has no count and byte."},
        {"a record cut short", kIpsHeader + Bytes{0, 0, 3, 0, 9, 1, 2},
         cut + "the record at 0x000003 has 2 of its 9 bytes."},
        {"a record that takes in the EOF mark", kIpsHeader + Bytes{0, 0, 3, 0, 5, 1, 2} + kIpsEof,
         damaged + "it ends before its EOF mark."},
        {"one byte after EOF", kIpsHeader + kIpsEof + Bytes{0}, after(1)},
        {"two bytes after EOF", kIpsHeader + kIpsEof + Bytes{0, 1}, after(2)},
        {"four bytes after EOF", kIpsHeader + kIpsEof + Bytes{0, 1, 0, 0}, after(4)},
        {"a note after EOF", kIpsHeader + kIpsEof + Bytes{0, 1, 0} + Text(" made by hand"),
         after(16)},
        {"a run past the largest image asked for",
         kIpsHeader + Bytes{0xFF, 0xFF, 0xF0, 0, 0, 0, 0x20, 0xAA} + kIpsEof,
         "The IPS patch makes an image of at least 16777232 bytes, larger than the largest image "
         "the editor can load (16777216 bytes).",
         0x1000000},
    };
    for (const Case& c : cases) {
        Bytes out{1, 2, 3};
        std::string error;
        EXPECT_FALSE(IpsPatch::Apply(IpsBase(), c.patch, out, error, c.largestImage)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(IpsPatchTest, ThreeBytesAfterEofCutTheImageAndNothingAfterItKeepsItsSize) {
    const Bytes base = IpsBase();
    Bytes cut(base.begin(), base.begin() + 0x100);
    // The base ends at 0x400 and the record writes at 0x402, so the two bytes in between have to
    // appear as zeros.
    Bytes grown = base + Bytes{0, 0, 'Z'};
    Bytes run = base;
    std::fill(run.begin() + 2, run.begin() + 5, 'r');
    struct Case {
        const char* name;
        Bytes patch;
        Bytes expected;
    };
    // The size after the mark can shorten the image but not lengthen it: 0x400 equals the base and
    // 0x800 is above it, and both leave it alone. Where a patch has records as well, they are
    // applied first and the cut comes last.
    const std::vector<Case> cases = {
        {"EOF alone", kIpsHeader + kIpsEof, base},
        {"EOF and a size to cut to", kIpsHeader + kIpsEof + Bytes{0, 1, 0}, cut},
        {"EOF and the image's size", kIpsHeader + kIpsEof + Bytes{0, 4, 0}, base},
        {"EOF and a size larger than the image", kIpsHeader + kIpsEof + Bytes{0, 8, 0}, base},
        {"a record past the end, the gap zeros", kIpsHeader + Bytes{0, 4, 2, 0, 1, 'Z'} + kIpsEof,
         grown},
        {"a run", kIpsHeader + Bytes{0, 0, 2, 0, 0, 0, 3, 'r'} + kIpsEof, run},
        {"a record then a cut",
         kIpsHeader + Bytes{0, 0, 2, 0, 0, 0, 3, 'r'} + kIpsEof + Bytes{0, 1, 0},
         Bytes(run.begin(), run.begin() + 0x100)},
    };
    for (const Case& c : cases) {
        Bytes out;
        std::string error;
        ASSERT_TRUE(IpsPatch::Apply(base, c.patch, out, error)) << c.name << ": " << error;
        EXPECT_TRUE(error.empty()) << c.name;
        EXPECT_TRUE(out == c.expected) << c.name << ": " << out.size() << " bytes";
    }
}

}  // namespace
}  // namespace fenmap
