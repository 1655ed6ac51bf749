#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Dialogs.h"
#include "core/SurfaceBuffer.h"

namespace fenmap {

// The pictures shared by all modules, read from "bitmap/" in the working
// directory: one icon per physics type ("bitmap/0.bmp" to "bitmap/15.bmp"),
// scaled to 0.57 of its size and tinted with the type's colour, and the four
// door markers ("bitmap/door1.bmp" to "bitmap/door4.bmp") as they are.
class ModuleBitmaps {
  public:
    // Single-precision scale of the physics icons; it lies slightly below 0.57,
    // so a 100 pixel wide picture gives a 56 pixel wide icon.
    static constexpr float kIconScale = 0.57f;

    virtual ~ModuleBitmaps() = default;

    // Relative paths of the files.
    static std::string PhysicsIconPath(int n);
    static std::string DoorImagePath(int n);  // n = 1 to 4
    // Error box texts naming the file: it cannot be read, or is not a BMP
    // picture that can be decoded.
    static std::string MissingText(const std::string& relativePath);
    static std::string UndecodableText(const std::string& relativePath);
    // Icon width or height for a picture width or height: the integer part of
    // size x kIconScale.
    static int32_t IconSize(int32_t pictureSize);

    // Loads the sixteen icons, tinting icon n with physicsColors[n] (0x00RRGGBB).
    // A file that is missing or does not decode shows an error box naming it
    // and ends the program with exit code 0; the result is then false and the
    // icons from that one on are left as they were.
    bool LoadPhysicsIcons(const std::string& baseFolder,
                          const std::array<uint32_t, 16>& physicsColors, Dialogs& dialogs);
    // Loads the four door images, unscaled and untinted, with the same error
    // handling.
    bool LoadDoorImages(const std::string& baseFolder, Dialogs& dialogs);

    std::array<SurfaceBuffer, 16> PhysicsIcons;
    std::array<SurfaceBuffer, 4> DoorImages;
};

}  // namespace fenmap
