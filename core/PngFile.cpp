#include "core/PngFile.h"

#include <png.h>

#include <cstring>

#include "core/CommonTools.h"
#include "core/SurfaceTools.h"
#include "core/WholeFile.h"

namespace fenmap::PngFile {

bool Encode(const PixelSurface& surface, std::vector<uint8_t>& png, std::string& error) {
    png.clear();
    if (surface.width <= 0 || surface.height <= 0 || surface.pixels == nullptr) {
        error = "There is no picture to write.";
        return false;
    }
    const size_t width = static_cast<size_t>(surface.width);
    const size_t height = static_cast<size_t>(surface.height);
    std::vector<uint8_t> rgb(width * height * 3);
    for (size_t i = 0; i < width * height; ++i) {
        const uint32_t pixel = surface.pixels[i];
        rgb[3 * i] = static_cast<uint8_t>(pixel >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(pixel >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(pixel);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Speed before the last bytes of compression: a folder of Rooms is
    // written in a moment.
    image.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) == 0) {
        error = std::string("The PNG picture could not be made: ") + image.message;
        png_image_free(&image);
        return false;
    }
    png.resize(size);
    if (png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr) == 0) {
        error = std::string("The PNG picture could not be made: ") + image.message;
        png_image_free(&image);
        png.clear();
        return false;
    }
    png.resize(size);
    return true;
}

bool Write(const std::string& path, const PixelSurface& surface, std::string& error) {
    std::vector<uint8_t> png;
    if (!Encode(surface, png, error)) {
        return false;
    }
    // Written beside the target and renamed over it when complete, but not
    // forced to the disk as an image is: a picture is made again easily, and
    // a folder of them would otherwise take seconds.
    std::string reason;
    if (!WholeFile::Write(path, png.data(), png.size(), reason, false)) {
        error = "Failed to write the file " + CommonTools::Shortened(path) + ".\n" +
                WholeFile::FailureLine(path, reason);
        return false;
    }
    return true;
}

bool Read(const std::string& path, SurfaceBuffer& picture, std::string& error) {
    std::string reason;
    auto bytes = WholeFile::Read(path, reason);
    if (!bytes) {
        error = "Failed to read the file " + CommonTools::Shortened(path) + ".\n" +
                WholeFile::FailureLine(path, reason);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes->data(), bytes->size()) == 0) {
        error = std::string("The file is not a PNG picture: ") + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        error = std::string("The PNG picture could not be read: ") + image.message;
        png_image_free(&image);
        return false;
    }
    CommonTools::CreateSurfaceBuffer(picture, static_cast<int32_t>(image.height),
                                     static_cast<int32_t>(image.width));
    const size_t count = size_t{image.width} * image.height;
    for (size_t i = 0; i < count; ++i) {
        picture.surface.pixels[i] =
            uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    }
    return true;
}

}  // namespace fenmap::PngFile
