/*
 * Converts between PNG files held in memory and top-down RGBA8 pixels through libpng, and gives
 * bounds-checked access to single pixels. Encoding and decoding share one shape: a job struct
 * carries the data, a Run function makes the libpng calls behind a setjmp, and the code around it
 * destroys the libpng structs whether that worked or not. Decoding checks the signature and the
 * chunk lengths before libpng sees the bytes, then either stops after the header or goes on to the
 * pixels. Callers learn of a failure from an empty result.
 */
#include "platform/Image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/Log.h"

namespace zd {
namespace {

// libpng reports errors by calling back and never returning; the callback keeps the text
// and jumps back to the setjmp in Run*Png, which then fails. Those functions hold no C++
// objects of their own, so the jump skips no destructor.
struct PngErrors {
    // Still empty when libpng could not even create its structs; the callers then report "out of
    // memory".
    char message[200] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
    std::snprintf(errors->message, sizeof errors->message, "%s",
                  message != nullptr ? message : "unknown error");
    png_longjmp(png, 1);
}

// Given so that libpng does not print warnings to stderr, which its default handler does.
void OnPngWarning(png_structp, png_const_charp) {}

// Lives in the frame of the public method, outside RunDecode, so its vectors outlast a jump and
// are destroyed normally.
struct DecodeJob {
    PngErrors errors;
    const uint8_t* data = nullptr;
    size_t size = 0;
    // The next unread byte; never above `size`, which ReadFromMemory relies on.
    size_t offset = 0;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_uint_32 maxDimension = Image::kMaxDimension;
    bool headerOnly = false;
    std::vector<uint8_t> pixels;
    // Pointers into `pixels`, which must not be resized once they are set.
    std::vector<png_bytep> rows;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* job = static_cast<DecodeJob*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding length to offset, since that sum could wrap
    // around.
    if (length > job->size - job->offset) png_error(png, "data is truncated");
    std::memcpy(out, job->data + job->offset, length);
    job->offset += length;
}

// Catches the failed allocation here because an exception leaving RunDecode would skip the destroy
// call in Decode. For a 3 x 2 picture the stride is 12, 24 bytes are taken, and the rows start at
// 0 and 12.
bool AllocatePixels(DecodeJob& job) {
    try {
        size_t stride = static_cast<size_t>(job.width) * 4;
        job.pixels.assign(stride * job.height, 0);
        job.rows.resize(job.height);
        for (png_uint_32 y = 0; y < job.height; ++y) job.rows[y] = job.pixels.data() + stride * y;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool RunDecode(png_structp png, png_infop info, DecodeJob& job) {
    // Returns 0 when first called and nonzero when png_longjmp comes back here, so any libpng
    // error below ends as false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &job, ReadFromMemory);
    // The size is checked below, against the caller's bound, with a message that gives it.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    // Caps at 8 MiB (8388608 bytes) what a single ancillary chunk may make libpng allocate; the
    // limit on the picture's size does not cover those.
    png_set_chunk_malloc_max(png, 8u << 20);
    png_read_info(png, info);

    job.width = png_get_image_width(png, info);
    job.height = png_get_image_height(png, info);
    // Leaves before the size check, so a header can report a picture too large to decode.
    if (job.headerOnly) return true;
    png_byte colorType = png_get_color_type(png, info);
    png_byte bitDepth = png_get_bit_depth(png, info);
    // Must come before AllocatePixels: with both sides at most 8192, the pixels take at most 8192
    // * 8192 * 4 = 268435456 bytes.
    if (job.width == 0 || job.height == 0 || job.width > job.maxDimension || job.height > job.maxDimension) {
        std::snprintf(job.errors.message, sizeof job.errors.message,
                      "a picture of %u x %u pixels, larger than %u x %u", static_cast<unsigned>(job.width),
                      static_cast<unsigned>(job.height), static_cast<unsigned>(job.maxDimension),
                      static_cast<unsigned>(job.maxDimension));
        // Jumps directly because png_error would replace the message just written.
        png_longjmp(png, 1);
    }

    // Whatever the file holds, ask libpng for 8-bit RGBA.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // Kept for the filler test below: a tRNS chunk already yields an alpha channel, and a second
    // one must not be added.
    bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Only a picture with neither an alpha channel nor a tRNS chunk gets the constant opaque
    // alpha, placed after blue.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency)
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Has to be set before png_read_update_info, so that png_read_image can merge the passes of an
    // interlaced file into whole rows.
    png_set_interlace_handling(png);
    // Applies the conversions chosen above to `info`; only after this does png_get_rowbytes give
    // the size of a converted row.
    png_read_update_info(png, info);
    // The row pointers lie exactly width * 4 bytes apart, so a longer row would run into the next
    // one or past the buffer.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(job.width) * 4)
        png_error(png, "unexpected pixel layout");

    if (!AllocatePixels(job)) png_error(png, "out of memory");
    png_read_image(png, job.rows.data());
    // Reads on to IEND, so a file that breaks off after its pixel data fails as well.
    png_read_end(png, nullptr);
    return true;
}

// The rows point straight into the image's own pixels; only the finished file in `out` is new
// memory.
struct EncodeJob {
    PngErrors errors;
    std::vector<uint8_t> out;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
};

void WriteToMemory(png_structp png, png_bytep data, size_t length) {
    auto* job = static_cast<EncodeJob*>(png_get_io_ptr(png));
    // Carries the failure out of the handler: png_error jumps away, and doing so inside the catch
    // would leave the exception unfinished.
    bool stored = true;
    try {
        job->out.insert(job->out.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) png_error(png, "out of memory");
}

// Nothing is buffered, but a function is needed: given null, libpng would install its own flush,
// which treats the io pointer as a FILE.
void FlushMemory(png_structp) {}

bool RunEncode(png_structp png, png_infop info, EncodeJob& job) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &job, WriteToMemory, FlushMemory);
    png_set_IHDR(png, info, job.width, job.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, job.rows.data());
    png_write_end(png, info);
    return true;
}

}  // namespace

// A refused size leaves the members at their defaults, 0 x 0 without pixels. A zero side is
// accepted, so 0 x 5 keeps its height but holds no pixels, and EncodePng counts it as empty.
Image::Image(int width, int height) {
    if (width < 0 || height < 0 || width > kMaxDimension || height > kMaxDimension) {
        Log::Error("Image: size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is out of range; making an empty image");
        return;
    }
    this->width = width;
    this->height = height;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

// Checks nothing: the caller must pass width * height * 4 bytes, top row first, as DecodePng does.
Image::Image(int width, int height, std::vector<uint8_t> pixels)
    : width(width), height(height), pixels(std::move(pixels)) {}

// Flips y, because the bottom row is stored last. In a 4 x 3 image, (1, 0) lies in stored row 2,
// at (2 * 4 + 1) * 4 = 36. The caller must have checked the range.
size_t Image::Offset(int x, int y) const {
    size_t row = static_cast<size_t>(height - 1 - y);
    return (row * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = pixels.data() + Offset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = pixels.data() + Offset(x, y);
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

std::vector<uint8_t> Image::EncodePng() const {
    if (width == 0 || height == 0) {
        Log::Error("Image: cannot encode an empty image as PNG");
        return {};
    }
    EncodeJob job;
    job.width = static_cast<png_uint_32>(width);
    job.height = static_cast<png_uint_32>(height);
    job.rows.resize(static_cast<size_t>(height));
    // The const_cast only satisfies libpng's row type; writing an image reads the rows without
    // changing them.
    for (int y = 0; y < height; ++y)
        job.rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(pixels.data()) + static_cast<size_t>(y) * width * 4;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job.errors, OnPngError, OnPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr && RunEncode(png, info, job);
    // Runs on success and failure alike, and copes with either struct never having been created.
    png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    if (!ok) {
        Log::Error(std::string("Image: PNG encoding failed: ") +
                   (job.errors.message[0] != '\0' ? job.errors.message : "out of memory"));
        return {};
    }
    // The move is explicit because a member of a local is not moved on return by itself.
    return std::move(job.out);
}

bool Image::IsPng(std::span<const uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

namespace {

// Whether every chunk up to IEND lies within the bytes. libpng allocates a chunk's buffer from its
// stated length before reading it, so a 110-byte file claiming a 1.9 GB text chunk took 1.9 GB;
// from memory such a chunk can never be read whole anyway.
bool ChunksFit(std::span<const uint8_t> bytes) {
    // Skips the signature, so the caller must have made sure of 8 bytes; Decode does so through
    // IsPng. From here `at` never passes the end, which keeps the subtractions from wrapping.
    size_t at = 8;
    while (bytes.size() - at >= 8) {
        const uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
        // The first test proves the data fits, so the second can subtract the length without
        // wrapping when it looks for the 4 checksum bytes.
        if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4) return false;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
        // Length, type and checksum take 12 bytes: a 13-byte IHDR at 8 puts the next chunk at 8 +
        // 12 + 13 = 33.
        at += 12 + static_cast<size_t>(length);
    }
    return true;  // a file cut between chunks: libpng says what is missing
}

// Reads the header, or the whole picture; false with the reason in `error`.
bool Decode(std::span<const uint8_t> bytes, DecodeJob& job, std::string& error) {
    if (!Image::IsPng(bytes)) {
        error = "not a PNG picture";
        return false;
    }
    if (!ChunksFit(bytes)) {
        error = "data is truncated";
        return false;
    }
    job.data = bytes.data();
    job.size = bytes.size();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job.errors, OnPngError, OnPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr && RunDecode(png, info, job);
    png_destroy_read_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr, nullptr);
    if (!ok) error = job.errors.message[0] != '\0' ? job.errors.message : "out of memory";
    return ok;
}

}  // namespace

std::optional<Image> Image::DecodePng(std::span<const uint8_t> bytes, int maxDimension, std::string* error) {
    DecodeJob job;
    // A caller can lower the limit but not raise it: 20000 becomes 8192, and 0 becomes 1.
    job.maxDimension = static_cast<png_uint_32>(std::clamp(maxDimension, 1, kMaxDimension));
    std::string why;
    if (!Decode(bytes, job, why)) {
        Log::Error("Image: cannot decode PNG (" + std::to_string(bytes.size()) + " bytes): " + why);
        if (error) *error = why;
        return std::nullopt;
    }
    return Image(static_cast<int>(job.width), static_cast<int>(job.height), std::move(job.pixels));
}

// Unlike DecodePng this logs nothing. It still needs the whole file, not just its first bytes,
// since Decode walks the chunks and refuses one that is cut short.
std::optional<Image::Size> Image::ReadPngSize(std::span<const uint8_t> bytes, std::string* error) {
    DecodeJob job;
    job.headerOnly = true;
    std::string why;
    if (!Decode(bytes, job, why)) {
        if (error) *error = why;
        return std::nullopt;
    }
    return Size{static_cast<int>(job.width), static_cast<int>(job.height)};
}

}  // namespace zd
