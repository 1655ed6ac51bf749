// Fuzz target: the IPS and BPS patch readers, applying the input to a small
// fixed base, the first 4 KiB of the demo image. Byte 0 of the input picks how
// the rest is read:
//   0 a whole patch file, either format (told apart by its first bytes);
//   1 a BPS patch without "BPS1" and its three checksums: its header and
//     actions, then the made image's CRC-32 (4 bytes, little-endian); "BPS1",
//     the base's CRC-32 and the patch's own are added, so that mutated
//     actions are read instead of being refused for their checksum;
//   2 an IPS patch without "PATCH".
// Images are limited to 64 KiB, so that one execution stays short (IPS
// offsets reach 16 MiB, and a BPS copy makes megabytes from a few bytes);
// the limit itself is checked as the editor's is. What each result must be: a refusal
// leaves no image and gives a reason; an image made is no larger than the
// limit, and the patches made from the base to it, in both formats, give it
// back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/BpsPatch.h"
#include "core/CommonTools.h"
#include "core/IpsPatch.h"
#include "core/PatchFile.h"
#include "tests/fuzz/FuzzCores.h"
#include "tests/fuzz/FuzzGame.h"

namespace {

using Bytes = std::vector<uint8_t>;

// scripts/fuzz makes its seeds from the same bytes.
constexpr size_t kBaseSize = 4096;
constexpr uint64_t kLargestImage = uint64_t{64} << 10;

const Bytes& Base() {
    static const Bytes* base = [] {
        const std::string path = fenmap::fuzz::FuzzGame::Folder() + "/demo.nes";
        auto bytes = fenmap::CommonTools::ReadWholeFile(path);
        if (!bytes || bytes->size() < kBaseSize) {
            std::fprintf(stderr, "fuzz: %s cannot be read\n", path.c_str());
            std::abort();
        }
        return new Bytes(bytes->begin(), bytes->begin() + kBaseSize);
    }();
    return *base;
}

void Check(bool holds, const char* what, const std::string& error) {
    if (!holds) {
        std::fprintf(stderr, "fuzz: %s (error: \"%s\")\n", what, error.c_str());
        std::abort();
    }
}

void Put32(Bytes& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// The BPS patch of mode 1: "BPS1", the body, the checksums.
Bytes BpsAround(const uint8_t* data, size_t size) {
    const size_t body = size >= 4 ? size - 4 : size;
    Bytes patch{'B', 'P', 'S', '1'};
    patch.insert(patch.end(), data, data + body);
    Put32(patch, fenmap::BpsPatch::Crc32(Base()));
    for (size_t i = body; i < body + 4; ++i) {
        patch.push_back(i < size ? data[i] : 0);
    }
    Put32(patch, fenmap::BpsPatch::Crc32(patch));
    return patch;
}

// A patch made from the base to image must give image back.
void CheckRoundTrip(const Bytes& image) {
    using namespace fenmap;
    for (PatchFile::Format format : {PatchFile::Format::Ips, PatchFile::Format::Bps}) {
        Bytes patch;
        std::string error;
        // IPS refuses images that differ beyond 16 MiB; none here do.
        Check(PatchFile::Make(format, Base(), image, patch, error), "a patch cannot be made",
              error);
        Bytes again;
        Check(PatchFile::Apply(Base(), patch, again, error, kLargestImage),
              "a patch made is refused", error);
        Check(again == image, "a patch made gives another image", error);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fenmap::fuzz::ListCoresWhenAsked(*argc, *argv, {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fenmap;
    if (size == 0) {
        return 0;
    }
    const uint8_t* rest = data + 1;
    const size_t length = size - 1;
    Bytes patch;
    switch (data[0] % 3) {
        case 0:
            patch.assign(rest, rest + length);
            break;
        case 1:
            patch = BpsAround(rest, length);
            break;
        default:
            patch = {'P', 'A', 'T', 'C', 'H'};
            patch.insert(patch.end(), rest, rest + length);
            break;
    }
    Bytes out{0};
    std::string error;
    if (!PatchFile::Apply(Base(), patch, out, error, kLargestImage)) {
        Check(out.empty(), "a refused patch leaves an image", error);
        Check(!error.empty(), "a patch is refused without a reason", error);
        return 0;
    }
    Check(error.empty(), "an applied patch gives a reason", error);
    Check(out.size() <= kLargestImage, "an image larger than the limit is made", error);
    CheckRoundTrip(out);
    return 0;
}
