/*
 * Turns pictures into PNG data and back along two routes. Plain RGB surfaces go through libpng's
 * simplified png_image calls; indexed writes, and reads that keep indices, exact colours and
 * texts, use the full API. There EncodeIndexed and Decode own the libpng structs and a Stream,
 * while small helpers run the header, row and write calls, each arming its own setjmp and
 * answering with a bool. OnError leaves the message in the Stream, for the owner to pick up once
 * the helper has returned false. File access passes through WriteFile and ReadFile, so encoding
 * and decoding work on memory alone.
 */
#include "core/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/CommonTools.h"
#include "core/SurfaceTools.h"
#include "core/WholeFile.h"

namespace fenmap::PngFile {

namespace {

// What the libpng callbacks of one read or write work with. Only plain
// values: an error jumps back into the functions below, past nothing that has
// a destructor.
struct Stream {
    // A write uses out; a read uses in, size and at, where at is the next byte to hand over and
    // never passes size. None of the buffers belong to the Stream.
    std::vector<uint8_t>* out = nullptr;
    const uint8_t* in = nullptr;
    size_t size = 0;
    size_t at = 0;
    // A fixed array, so that keeping the message needs no allocation; a longer one is cut to 255
    // characters.
    char message[256] = {};
};

// libpng must not get control back after an error, so this keeps the message and jumps to the
// setjmp armed last on this png. The function that armed it must still be running, which is why
// each helper below arms its own.
void OnError(png_structp png, png_const_charp message) {
    auto* stream = static_cast<Stream*>(png_get_error_ptr(png));
    std::snprintf(stream->message, sizeof stream->message, "%s", message);
    png_longjmp(png, 1);
}

// Takes the place of libpng's default handler, which prints warnings to stderr.
void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void OnWrite(png_structp png, png_bytep data, size_t length) {
    auto* stream = static_cast<Stream*>(png_get_io_ptr(png));
    stream->out->insert(stream->out->end(), data, data + length);
}

// The bytes are already in the vector, so there is nothing to flush. The function is still needed:
// given a null pointer, libpng falls back to a default that treats the io pointer as a FILE.
void OnFlush(png_structp /*png*/) {}

void OnRead(png_structp png, png_bytep data, size_t length) {
    auto* stream = static_cast<Stream*>(png_get_io_ptr(png));
    // Compares with what is left rather than adding to at, so a huge length cannot overflow. With
    // size 100 and at 96, a request for 8 bytes exceeds the 4 left and png_error jumps away before
    // the copy.
    if (length > stream->size - stream->at) {
        png_error(png, "the file ends too early");
    }
    std::memcpy(data, stream->in + stream->at, length);
    stream->at += length;
}

// The prepared parts of an indexed picture for libpng.
struct IndexedParts {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    const png_color* palette = nullptr;
    int entries = 0;
    png_text* texts = nullptr;
    int textCount = 0;
    // One pointer for each of the height rows, top row first, into pixels the caller keeps.
    png_bytep* rows = nullptr;
};

// Every libpng call of an indexed write; false when libpng reported an error.
bool WriteIndexedParts(png_structp png, png_infop info, const IndexedParts& parts) {
    // Control comes back here with a value other than 0 when a call below fails. The function has
    // no locals of its own, so the jump skips no destructor and leaves no half-changed value to be
    // read.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_IHDR(png, info, parts.width, parts.height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, parts.palette, parts.entries);
    if (parts.textCount > 0) {
        png_set_text(png, info, parts.texts, parts.textCount);
    }
    // Rows of indices compress best unfiltered.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // Writes everything that stands ahead of the pixels, so the palette and the texts have to be
    // set before it.
    png_write_info(png, info);
    png_write_image(png, parts.rows);
    png_write_end(png, info);
    return true;
}

// The header's values.
struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
};

bool ReadHeader(png_structp png, png_infop info, Header& header) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    // Stops ahead of the pixel data, which lets DecodeRead judge the size before it takes memory
    // for the rows.
    png_read_info(png, info);
    png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colourType,
                 nullptr, nullptr, nullptr);
    return true;
}

// Sets what libpng turns the rows into: one byte per index for a palette
// picture, 8- or 16-bit RGB without alpha for everything else; interlaced
// pictures are read whole.
bool SetTransforms(png_structp png, png_infop info, const Header& header) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    if (header.colourType == PNG_COLOR_TYPE_PALETTE) {
        // Spreads indices of 1, 2 or 4 bits to a byte each without scaling them: index 3 of a
        // 2-bit picture stays 3.
        png_set_packing(png);
    } else {
        if ((header.colourType & PNG_COLOR_MASK_COLOR) == 0) {
            // Grey samples are scaled, unlike indices: a 2-bit sample of 2 becomes 170. Each is
            // then repeated as red, green and blue, so TakeColourRow meets three samples a pixel
            // here too.
            png_set_expand_gray_1_2_4_to_8(png);
            png_set_gray_to_rgb(png);
        }
        if ((header.colourType & PNG_COLOR_MASK_ALPHA) != 0) {
            png_set_strip_alpha(png);
        }
    }
    png_set_interlace_handling(png);
    // Has to follow the transforms, as it works them into info; without it png_get_rowbytes would
    // still give the row size of the file's own format, and the rows would be allocated wrongly.
    png_read_update_info(png, info);
    return true;
}

bool ReadRows(png_structp png, png_infop end, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_image(png, rows);
    // Reads on past the pixels, so that chunks standing after them are collected in end.
    png_read_end(png, end);
    return true;
}

// The text chunks libpng found in info, appended to texts.
void TakeTexts(png_structp png, png_infop info,
               std::vector<std::pair<std::string, std::string>>& texts) {
    png_textp found = nullptr;
    const int count = png_get_text(png, info, &found, nullptr);
    for (int i = 0; i < count; ++i) {
        // libpng keeps the length of an iTXt text (compression 1 or 2) in a field of its own; tEXt
        // (-1) and zTXt (0) use text_length.
        const size_t length =
            found[i].compression > 0 ? found[i].itxt_length : found[i].text_length;
        texts.emplace_back(found[i].key,
                           std::string(found[i].text == nullptr ? "" : found[i].text, length));
    }
}

// A 16-bit sample's 8-bit value when both bytes are the same, else -1.
int ExactSample(const uint8_t* sample) {
    // Widening an 8-bit value to 16 bits multiplies it by 257, which repeats the byte: 0x80
    // becomes 0x8080 and gives 0x80 back here, while 0x8081 matches no 8-bit value and gives -1.
    return sample[0] == sample[1] ? sample[0] : -1;
}

// The colours of one decoded RGB row (8 or 16 bits a sample).
void TakeColourRow(const uint8_t* row, int32_t width, bool wide, uint32_t* colours) {
    for (int32_t x = 0; x < width; ++x) {
        if (!wide) {
            const uint8_t* p = row + 3 * x;
            colours[x] = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
            continue;
        }
        const uint8_t* p = row + 6 * x;
        const int red = ExactSample(p);
        const int green = ExactSample(p + 2);
        const int blue = ExactSample(p + 4);
        // One inexact sample is enough to mark the whole pixel, since a colour with a rounded part
        // could pass for an exact one.
        colours[x] = red < 0 || green < 0 || blue < 0
                         ? PngPicture::kInexactColour
                         : static_cast<uint32_t>(red << 16 | green << 8 | blue);
    }
}

// Reads the picture through reader once its streams are set. False when
// libpng failed (error left empty) or the picture was refused (error set).
bool DecodeRead(png_structp reader, png_infop info, png_infop end, PngPicture& picture,
                std::string& error, const SizeCheck& accept) {
    // Holds vectors, so it arms no setjmp itself: a libpng error ends inside a helper, and this
    // function then returns in the normal way and frees them.
    Header header;
    if (!ReadHeader(reader, info, header)) {
        return false;
    }
    const auto width = static_cast<int32_t>(header.width);
    const auto height = static_cast<int32_t>(header.height);
    // Multiplied in 64 bits, as two 32-bit sides could overflow. The limit is 8388608 pixels: 4096
    // x 2048 is just allowed, 4096 x 2049 is refused.
    if (int64_t{header.width} * header.height > kMaxPixels) {
        error = "The picture is " + std::to_string(header.width) + " x " +
                std::to_string(header.height) + " pixels, more than can be read.";
        return false;
    }
    // Asked before the rows are allocated. An empty accept lets through whatever size passed the
    // limit above.
    if (accept && !accept(width, height, error)) {
        return false;
    }
    if (!SetTransforms(reader, info, header)) {
        return false;
    }
    const size_t rowBytes = png_get_rowbytes(reader, info);
    // One block holds all the rows and the pointers in rows lead into it, so it must not be
    // resized while libpng fills it.
    std::vector<uint8_t> block(rowBytes * header.height);
    std::vector<png_bytep> rows(header.height);
    for (size_t y = 0; y < rows.size(); ++y) {
        rows[y] = block.data() + y * rowBytes;
    }
    if (!ReadRows(reader, end, rows.data())) {
        return false;
    }
    // No failure is returned from here on, so picture is filled only once all the rows have been
    // read.
    picture.width = width;
    picture.height = height;
    picture.indexed = header.colourType == PNG_COLOR_TYPE_PALETTE;
    const size_t count = size_t{header.width} * header.height;
    if (picture.indexed) {
        picture.indices.resize(count);
        for (size_t y = 0; y < rows.size(); ++y) {
            // After png_set_packing a row has one index in each byte, whatever the file's bit
            // depth, so width bytes are the whole row.
            std::memcpy(picture.indices.data() + y * header.width, rows[y], header.width);
        }
        png_colorp entries = nullptr;
        int entryCount = 0;
        png_get_PLTE(reader, info, &entries, &entryCount);
        for (int i = 0; i < entryCount; ++i) {
            picture.palette.push_back(uint32_t{entries[i].red} << 16 |
                                      uint32_t{entries[i].green} << 8 | entries[i].blue);
        }
    } else {
        picture.colours.resize(count);
        for (size_t y = 0; y < rows.size(); ++y) {
            // SetTransforms brings smaller samples to 8 bits and leaves 16-bit ones alone, so the
            // depth in the file's header still tells 3-byte pixels from 6-byte ones.
            TakeColourRow(rows[y], width, header.bitDepth == 16,
                          picture.colours.data() + y * header.width);
        }
    }
    // Texts ahead of the pixels come from info and those after them from end; taking info first
    // keeps the order of the file.
    TakeTexts(reader, info, picture.texts);
    TakeTexts(reader, end, picture.texts);
    return true;
}

// Writes a PNG file beside the target and renames it over it when complete,
// but does not force it to the disk as an image is: a picture is made again
// easily, and a folder of them would otherwise take seconds.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& png, std::string& error) {
    std::string reason;
    if (!WholeFile::Write(path, png.data(), png.size(), reason, false)) {
        error = "Failed to write the file " + CommonTools::Shortened(path) + ".\n" +
                WholeFile::FailureLine(path, reason);
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::string& error) {
    std::string reason;
    auto bytes = WholeFile::Read(path, reason);
    if (!bytes) {
        error = "Failed to read the file " + CommonTools::Shortened(path) + ".\n" +
                WholeFile::FailureLine(path, reason);
    }
    return bytes;
}

}  // namespace

bool Encode(const PixelSurface& surface, std::vector<uint8_t>& png, std::string& error) {
    png.clear();
    if (surface.width <= 0 || surface.height <= 0 || surface.pixels == nullptr) {
        error = "There is no picture to write.";
        return false;
    }
    const size_t width = static_cast<size_t>(surface.width);
    const size_t height = static_cast<size_t>(surface.height);
    // Packed without padding between rows, which is what the row stride of 0 in the write calls
    // below stands for.
    std::vector<uint8_t> rgb(width * height * 3);
    for (size_t i = 0; i < width * height; ++i) {
        const uint32_t pixel = surface.pixels[i];
        rgb[3 * i] = static_cast<uint8_t>(pixel >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(pixel >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(pixel);
    }
    png_image image;
    // libpng refuses a png_image that is not zeroed or lacks the version.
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
    // The second call sets size to the number of bytes it wrote, and the vector is fitted to that.
    png.resize(size);
    return true;
}

bool Write(const std::string& path, const PixelSurface& surface, std::string& error) {
    std::vector<uint8_t> png;
    // A failed Encode stops here, before the file is touched.
    return Encode(surface, png, error) && WriteFile(path, png, error);
}

bool Read(const std::string& path, SurfaceBuffer& picture, std::string& error) {
    auto bytes = ReadFile(path, error);
    if (!bytes) {
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes->data(), bytes->size()) == 0) {
        error = std::string("The file is not a PNG picture: ") + image.message;
        return false;
    }
    // The begin call put the file's own format here; replacing it before the finish call makes
    // libpng convert to three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    // The buffer starts as zeros and no background is passed below, so transparent pixels are
    // blended onto black. Decode differs: it drops the alpha and keeps the colours.
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        error = std::string("The PNG picture could not be read: ") + image.message;
        png_image_free(&image);
        return false;
    }
    // The height is passed before the width.
    CommonTools::CreateSurfaceBuffer(picture, static_cast<int32_t>(image.height),
                                     static_cast<int32_t>(image.width));
    const size_t count = size_t{image.width} * image.height;
    for (size_t i = 0; i < count; ++i) {
        picture.surface.pixels[i] =
            uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    }
    return true;
}

bool EncodeIndexed(const PngPicture& picture, std::vector<uint8_t>& png, std::string& error) {
    png.clear();
    const int64_t pixels = int64_t{picture.width} * picture.height;
    // The tests run from left to right, so pixels is cast to an unsigned size only after both
    // sides are known to be positive. An index is one byte, hence at most 256 palette entries.
    if (!picture.indexed || picture.width <= 0 || picture.height <= 0 ||
        picture.indices.size() != static_cast<size_t>(pixels) || picture.palette.empty() ||
        picture.palette.size() > 256) {
        error = "There is no indexed picture to write.";
        return false;
    }
    // With a palette of 16 entries, indices 0 to 15 pass and 16 is refused.
    for (uint8_t index : picture.indices) {
        if (index >= picture.palette.size()) {
            error = "The picture has an index outside its palette.";
            return false;
        }
    }
    std::vector<png_color> palette;
    for (uint32_t colour : picture.palette) {
        palette.push_back({static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                           static_cast<png_byte>(colour)});
    }
    // Keywords and texts as printable ASCII, which Latin-1 tEXt holds as it is.
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [keyword, text] : picture.texts) {
        auto ascii = [](std::string value) {
            for (char& c : value) {
                const auto byte = static_cast<unsigned char>(c);
                if ((byte < 0x20 && byte != '\n') || byte >= 0x7F) {
                    c = '?';
                }
            }
            return value;
        };
        // PNG allows a keyword 79 bytes. The cut comes after the replacement, when a character is
        // a single byte and cannot be split.
        texts.emplace_back(ascii(keyword).substr(0, 79), ascii(text));
    }
    // The chunks point into the strings of texts, which must therefore stay unchanged until the
    // write is over.
    std::vector<png_text> chunks(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
        chunks[i].key = texts[i].first.data();
        chunks[i].text = texts[i].second.data();
        chunks[i].text_length = texts[i].second.size();
    }
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    for (size_t y = 0; y < rows.size(); ++y) {
        // libpng only reads the rows it is given.
        rows[y] = const_cast<png_bytep>(picture.indices.data() + y * picture.width);
    }
    // The writer holds this address both as its error pointer and as its io pointer, so stream has
    // to outlive it.
    Stream stream;
    stream.out = &png;
    png_structp writer =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &stream, OnError, OnWarning);
    png_infop info = writer == nullptr ? nullptr : png_create_info_struct(writer);
    // Also covers a writer that could not be made, as info is null then too; the destroy call
    // accepts a null writer.
    if (info == nullptr) {
        png_destroy_write_struct(&writer, nullptr);
        error = "The PNG picture could not be made: out of memory.";
        return false;
    }
    png_set_write_fn(writer, &stream, OnWrite, OnFlush);
    IndexedParts parts;
    parts.width = static_cast<png_uint_32>(picture.width);
    parts.height = static_cast<png_uint_32>(picture.height);
    parts.palette = palette.data();
    parts.entries = static_cast<int>(palette.size());
    parts.texts = chunks.data();
    parts.textCount = static_cast<int>(chunks.size());
    parts.rows = rows.data();
    const bool written = WriteIndexedParts(writer, info, parts);
    // Runs after success and failure alike. The message was copied into stream, so it can still be
    // read below.
    png_destroy_write_struct(&writer, &info);
    if (!written) {
        error = std::string("The PNG picture could not be made: ") + stream.message;
        png.clear();
        return false;
    }
    return true;
}

bool WriteIndexed(const std::string& path, const PngPicture& picture, std::string& error) {
    std::vector<uint8_t> png;
    return EncodeIndexed(picture, png, error) && WriteFile(path, png, error);
}

bool Decode(const uint8_t* bytes, size_t size, PngPicture& picture, std::string& error,
            const SizeCheck& accept) {
    picture = PngPicture();
    // Looks at the signature without moving the stream, so libpng reads the same 8 bytes again
    // from position 0. The size test comes first because the comparison needs all 8.
    if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        error = "The file is not a PNG picture.";
        return false;
    }
    Stream stream;
    stream.in = bytes;
    stream.size = size;
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, &stream, OnError, OnWarning);
    png_infop info = reader == nullptr ? nullptr : png_create_info_struct(reader);
    // Each struct is made only if the one before it was, so testing end alone covers all three.
    png_infop end = info == nullptr ? nullptr : png_create_info_struct(reader);
    if (end == nullptr) {
        png_destroy_read_struct(&reader, &info, nullptr);
        error = "The PNG picture could not be read: out of memory.";
        return false;
    }
    png_set_read_fn(reader, &stream, OnRead);
    const bool read = DecodeRead(reader, info, end, picture, error, accept);
    png_destroy_read_struct(&reader, &info, &end);
    if (!read) {
        if (error.empty()) {
            error = std::string("The PNG picture could not be read: ") + stream.message;
        }
        // A failed or refused read leaves an empty picture.
        picture = PngPicture();
    }
    return read;
}

bool ReadPicture(const std::string& path, PngPicture& picture, std::string& error,
                 const SizeCheck& accept) {
    auto bytes = ReadFile(path, error);
    return bytes && Decode(bytes->data(), bytes->size(), picture, error, accept);
}

}  // namespace fenmap::PngFile
