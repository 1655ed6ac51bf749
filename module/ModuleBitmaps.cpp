/*
 * Loads the shared pictures from disk and prepares them for drawing. Both loaders build a path,
 * then go through ReadPicture, which reads, decodes and reports a failure in one place. Physics
 * icons are then shrunk and tinted, while door images are decoded straight into their final
 * buffers. The first failure ends a loader, and pictures loaded before it stay in place.
 */
#include "module/ModuleBitmaps.h"

#include <cmath>
#include <filesystem>

#include "core/BmpDecoder.h"
#include "core/CommonTools.h"
#include "core/Resampler.h"
#include "core/SurfaceTools.h"
#include "core/WholeFile.h"
#include "core/WindowTools.h"

namespace fenmap {
namespace {

// Reads and decodes baseFolder/relativePath into picture; on failure reports
// the file, ends the program and returns false.
bool ReadPicture(const std::string& baseFolder, const std::string& relativePath,
                 SurfaceBuffer& picture, Dialogs& dialogs) {
    const std::string path = (std::filesystem::path(baseFolder) / relativePath).string();
    std::string reason;
    const auto bytes = WholeFile::Read(path, reason);
    std::string error;
    // An unreadable file and an undecodable one get different texts, and only the first carries a
    // reason from the file system.
    if (!bytes) {
        error =
            ModuleBitmaps::MissingText(relativePath) + "\n" + WholeFile::FailureLine(path, reason);
    } else if (WindowTools::DecodeBmp(*bytes, picture) != WindowTools::kBmpDecoded) {
        error = ModuleBitmaps::UndecodableText(relativePath);
    } else {
        return true;
    }
    // Both kinds of failure leave through here. The false result matters because EndProgram can
    // return under scripted dialogs.
    WindowTools::ShowError(dialogs, error);
    dialogs.EndProgram(Dialogs::kFailedExitCode);
    return false;
}

}  // namespace

std::string ModuleBitmaps::PhysicsIconPath(int n) {
    return "bitmap/" + CommonTools::ToDecimalText(n) + ".bmp";
}

std::string ModuleBitmaps::DoorImagePath(int n) {
    return "bitmap/door" + CommonTools::ToDecimalText(n) + ".bmp";
}

std::string ModuleBitmaps::MissingText(const std::string& relativePath) {
    return "Couldn't load the bitmap file " + relativePath + "!";
}

std::string ModuleBitmaps::UndecodableText(const std::string& relativePath) {
    return "The bitmap file " + relativePath + " is not an 8-bit or 24-bit BMP picture!";
}

int32_t ModuleBitmaps::IconSize(int32_t pictureSize) {
    // The product of a 32-bit integer and a single-precision value is exact
    // in double precision.
    return static_cast<int32_t>(
        std::trunc(static_cast<double>(pictureSize) * static_cast<double>(kIconScale)));
}

bool ModuleBitmaps::LoadPhysicsIcons(const std::string& baseFolder,
                                     const std::array<uint32_t, 16>& physicsColors,
                                     Dialogs& dialogs) {
    for (int n = 0; n < static_cast<int>(PhysicsIcons.size()); ++n) {
        // The full-size picture is decoded into a local buffer, so a failed read does not touch
        // icon n.
        SurfaceBuffer picture;
        if (!ReadPicture(baseFolder, PhysicsIconPath(n), picture, dialogs)) {
            return false;
        }
        SurfaceBuffer& icon = PhysicsIcons[n];
        // Height is passed before width. Each is scaled by itself: a picture 100 wide and 50 high
        // gives an icon 56 wide and 28 high.
        CommonTools::CreateSurfaceBuffer(icon, IconSize(picture.surface.height),
                                         IconSize(picture.surface.width));
        Resampler::ResizeImage(icon.surface, picture.surface);
        // Each channel becomes trunc(channel x colour channel / 255), red with
        // red; TintSurface takes the colour in system order.
        CommonTools::TintSurface(icon.surface, CommonTools::SwapColourOrder(physicsColors[n]));
    }
    return true;
}

bool ModuleBitmaps::LoadDoorImages(const std::string& baseFolder, Dialogs& dialogs) {
    // File numbers start at 1 and array indexes at 0, so door1.bmp lands in DoorImages[0].
    for (int n = 1; n <= static_cast<int>(DoorImages.size()); ++n) {
        if (!ReadPicture(baseFolder, DoorImagePath(n), DoorImages[n - 1], dialogs)) {
            return false;
        }
    }
    return true;
}

}  // namespace fenmap
