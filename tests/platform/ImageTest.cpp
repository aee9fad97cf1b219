#include "platform/Image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "platform/Log.h"

namespace zd {
namespace {

// A picture whose every pixel differs, so any row or channel mix-up shows.
Image Pattern(int width, int height) {
    // Channel values wrap at 256. In an image 4 wide, pixel (1, 2) becomes 40, 60, 9, 252.
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           {uint8_t(x * 40), uint8_t(y * 30), uint8_t(x + y * width), uint8_t(255 - x - y)});
    return image;
}

void ExpectSamePixels(const Image& a, const Image& b) {
    // The sizes must match before the bytes are compared, because the length is taken from the
    // first image only. A failed ASSERT leaves just this helper, not the calling test.
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    EXPECT_EQ(std::memcmp(a.Pixels(), b.Pixels(), size_t(a.Width()) * a.Height() * 4), 0);
}

// Writes a PNG in a layout our encoder never produces, through libpng's simple writer.
std::vector<uint8_t> WritePng(png_uint_32 format, int width, int height, const void* pixels,
                              const void* colormap = nullptr, int colormapEntries = 0) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = format;
    image.colormap_entries = png_uint_32(colormapEntries);
    png_alloc_size_t size = 0;
    // With no buffer given, this call only works out the size. The second call writes the data and
    // sets the size really used. The row stride of 0 means tightly packed rows.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colormap));
    std::vector<uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colormap));
    out.resize(size);
    return out;
}

// Computes the CRC-32 that PNG chunks carry, bit by bit from the lowest. The mask 0u - (crc & 1u)
// is all ones when the low bit is set and zero otherwise, so the polynomial is applied only when
// needed.
uint32_t Crc(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(uint8_t* at, uint32_t value) {
    // The shifts run 24, 16, 8, 0, so the highest byte comes first, as PNG stores its integers.
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (24 - 8 * i));
}

TEST(ImageTest, NewImageIsTransparentBlack) {
    Image image(3, 2);
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 2);
    for (int i = 0; i < 3 * 2 * 4; ++i) EXPECT_EQ(image.Pixels()[i], 0);
}

TEST(ImageTest, YCountsUpFromTheBottomRow) {
    Image image(2, 3);
    image.SetPixel(1, 0, {1, 2, 3, 4});  // bottom row, right
    image.SetPixel(0, 2, {5, 6, 7, 8});  // top row, left
    const uint8_t* p = image.Pixels();
    EXPECT_EQ(std::vector<uint8_t>(p, p + 4),
              (std::vector<uint8_t>{5, 6, 7, 8}));  // first stored row is the top
    // A row takes 2 * 4 = 8 bytes. The bottom row is the third stored and starts at byte 16, so
    // its right pixel fills bytes 20 to 23.
    EXPECT_EQ(std::vector<uint8_t>(p + 2 * 8 + 4, p + 3 * 8), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(image.GetPixel(1, 0), (Color32{1, 2, 3, 4}));

    // The same holds for the PNG file: its first row is the top.
    auto decoded = Image::DecodePng(image.EncodePng());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->GetPixel(0, 2), (Color32{5, 6, 7, 8}));
    // Reads the file with libpng itself: if encoder and decoder both turned the rows upside down,
    // the round trip above would not notice.
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    auto png = image.EncodePng();
    ASSERT_TRUE(png_image_begin_read_from_memory(&reader, png.data(), png.size()));
    reader.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rows(PNG_IMAGE_SIZE(reader));
    ASSERT_TRUE(png_image_finish_read(&reader, nullptr, rows.data(), 0, nullptr));
    EXPECT_EQ(std::vector<uint8_t>(rows.begin(), rows.begin() + 4), (std::vector<uint8_t>{5, 6, 7, 8}));
}

TEST(ImageTest, OutsideTheImageGetsNothingAndSetsNothing) {
    Image image = Pattern(4, 3);
    const Image before = image;
    // One step past each edge, then the extreme values, which would overflow if an offset were
    // computed before the range check.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT32_MIN, INT32_MAX}}) {
        EXPECT_EQ(image.GetPixel(x, y), Color32{}) << x << "," << y;
        image.SetPixel(x, y, {9, 9, 9, 9});
    }
    ExpectSamePixels(image, before);
}

TEST(ImageTest, PngRoundTripKeepsEveryPixel) {
    // Covers the smallest image, an upright one, and a row of more than 256 pixels.
    for (auto [w, h] : {std::pair{1, 1}, {9, 12}, {300, 2}}) {
        Image image = Pattern(w, h);
        auto png = image.EncodePng();
        ASSERT_GT(png.size(), 8u);
        auto decoded = Image::DecodePng(png);
        ASSERT_TRUE(decoded);
        ExpectSamePixels(*decoded, image);
    }
}

TEST(ImageTest, DecodesOtherPngLayoutsAsRgba) {
    const uint8_t gray[] = {0, 128, 255, 7};
    const uint8_t grayAlpha[] = {10, 0, 20, 128, 30, 255, 40, 64};
    const uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const uint8_t indices[] = {1, 0, 2, 1};
    const uint8_t palette[] = {0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 128};
    // Only the two ends of the range are used, since they become 0 and 255 whatever gamma curve
    // the conversion applies.
    const uint16_t gray16[] = {0, 65535, 65535, 0};
    struct Case {
        const char* what;
        std::vector<uint8_t> png;
        std::vector<Color32> topRowThenBottom;
    };
    // Source rows run from the top. In the palette case, entry 0 is fully transparent, 1 is red
    // and 2 is half transparent blue, so indices 1, 0, 2, 1 give red and transparent above blue
    // and red.
    const Case cases[] = {
        {"grey",
         WritePng(PNG_FORMAT_GRAY, 2, 2, gray),
         {{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}, {7, 7, 7, 255}}},
        {"grey and alpha",
         WritePng(PNG_FORMAT_GA, 2, 2, grayAlpha),
         {{10, 10, 10, 0}, {20, 20, 20, 128}, {30, 30, 30, 255}, {40, 40, 40, 64}}},
        {"rgb",
         WritePng(PNG_FORMAT_RGB, 2, 2, rgb),
         {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}}},
        {"palette with transparency",
         WritePng(PNG_FORMAT_RGBA_COLORMAP, 2, 2, indices, palette, 3),
         {{255, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 255, 128}, {255, 0, 0, 255}}},
        {"16-bit grey",
         WritePng(PNG_FORMAT_LINEAR_Y, 2, 2, gray16),
         {{0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = Image::DecodePng(c.png);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->Width(), 2);
        ASSERT_EQ(image->Height(), 2);
        // In an image 2 high, y = 1 is the top row, so the first two expected colours are found
        // there.
        EXPECT_EQ(image->GetPixel(0, 1), c.topRowThenBottom[0]);
        EXPECT_EQ(image->GetPixel(1, 1), c.topRowThenBottom[1]);
        EXPECT_EQ(image->GetPixel(0, 0), c.topRowThenBottom[2]);
        EXPECT_EQ(image->GetPixel(1, 0), c.topRowThenBottom[3]);
    }
}

TEST(ImageTest, DamagedPngIsAnErrorNeverACrash) {
    const std::vector<uint8_t> good = Pattern(16, 16).EncodePng();
    std::vector<std::vector<uint8_t>> damaged = {{}, {'h', 'e', 'l', 'l', 'o'}};
    // Every truncation, from the bare signature to a file missing only its last byte.
    for (size_t length = 1; length < good.size(); ++length)
        damaged.emplace_back(good.begin(), good.begin() + length);
    // A flipped bit inside the image data breaks its checksum.
    damaged.push_back(good);
    // The closing IEND chunk takes the last 12 bytes and the preceding checksum 4 more, so this
    // byte lies just inside the end of the image data.
    damaged.back()[good.size() - 20] ^= 0x10;
    // A header claiming a picture too big to allocate, with a valid checksum.
    for (uint32_t side : {uint32_t(Image::kMaxDimension + 1), 0x7FFFFFFFu, 0u}) {
        // The sizes sit at bytes 16 and 20, and the header's checksum at 29 covers 17 bytes from
        // 12: the 4 of the type and 13 of data. It is computed again so that the file is refused
        // for its size, not for a wrong checksum.
        std::vector<uint8_t> big = good;
        PutBigEndian(&big[16], side);  // width, just after the IHDR length and type
        PutBigEndian(&big[20], side);
        PutBigEndian(&big[29], Crc(&big[12], 17));
        damaged.push_back(big);
    }
    for (size_t i = 0; i < damaged.size(); ++i) {
        Log::Capture log;
        EXPECT_FALSE(Image::DecodePng(damaged[i])) << "case " << i << ", " << damaged[i].size() << " bytes";
        // Exactly one error, so a failure is neither silent nor reported twice.
        EXPECT_EQ(log.Errors().size(), 1u) << "case " << i;
    }
}

// A chunk that claims more bytes than the file holds is refused before libpng reads it: libpng
// sizes a chunk's buffer from its stated length, so a few bytes claiming a 1.9 GB text chunk took
// 1.9 GB. (The fuzz corpus keeps the file that showed it, so the short fuzz runs catch it too.)
TEST(ImageTest, AChunkLongerThanTheFileIsTruncatedData) {
    const std::vector<uint8_t> good = Pattern(9, 12).EncodePng();
    std::vector<uint8_t> claim(good.begin(), good.begin() + 33);  // the signature and IHDR
    const uint8_t text[] = {0x74, 0x00, 0x00, 0x25, 't', 'E', 'X', 't', 'k', 'e', 'y', 0, 'v'};
    claim.insert(claim.end(), std::begin(text), std::end(text));
    std::string error;
    EXPECT_FALSE(Image::ReadPngSize(claim, &error));
    EXPECT_EQ(error, "data is truncated");
    Log::Capture log;
    error.clear();
    EXPECT_FALSE(Image::DecodePng(claim, Image::kMaxDimension, &error));
    EXPECT_EQ(error, "data is truncated");
    // Every whole file still reads, chunk by chunk to its end.
    EXPECT_TRUE(Image::ReadPngSize(good, &error)) << error;
    EXPECT_TRUE(Image::DecodePng(good));
}

// The header alone gives the size, so a caller can refuse a picture before its pixels take memory.
TEST(ImageTest, SizeComesFromTheHeaderAndBoundsTheDecode) {
    const std::vector<uint8_t> small = Pattern(24, 10).EncodePng();
    std::vector<uint8_t> huge = small;  // claims 100000 x 8192, with a valid checksum
    PutBigEndian(&huge[16], 100000);
    PutBigEndian(&huge[20], 8192);
    PutBigEndian(&huge[29], Crc(&huge[12], 17));

    std::string error;
    const auto size = Image::ReadPngSize(small, &error);
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(size->width, 24);
    EXPECT_EQ(size->height, 10);
    const auto hugeSize = Image::ReadPngSize(huge, &error);
    ASSERT_TRUE(hugeSize) << error;
    EXPECT_EQ(hugeSize->width, 100000);
    EXPECT_EQ(hugeSize->height, 8192);

    Log::Capture log;
    EXPECT_FALSE(Image::DecodePng(small, 16, &error));
    EXPECT_EQ(error, "a picture of 24 x 10 pixels, larger than 16 x 16");
    EXPECT_TRUE(Image::DecodePng(small, 24));
    EXPECT_FALSE(Image::DecodePng(huge, Image::kMaxDimension, &error));
    EXPECT_EQ(error, "a picture of 100000 x 8192 pixels, larger than 8192 x 8192");

    const std::string text = "R,B,G\n";
    const std::vector<uint8_t> notPng(text.begin(), text.end());
    EXPECT_FALSE(Image::IsPng(notPng));
    EXPECT_TRUE(Image::IsPng(small));
    EXPECT_FALSE(Image::ReadPngSize(notPng, &error));
    EXPECT_EQ(error, "not a PNG picture");
    EXPECT_FALSE(Image::DecodePng(notPng, Image::kMaxDimension, &error));
    EXPECT_EQ(error, "not a PNG picture");
    EXPECT_FALSE(Image::ReadPngSize(std::span(small).first(20), &error));
    EXPECT_FALSE(error.empty());
}

TEST(ImageTest, SizesOutOfRangeGiveAnEmptyImage) {
    for (auto [w, h] : {std::pair{-1, 4}, {4, -1}, {Image::kMaxDimension + 1, 1}}) {
        Log::Capture log;
        Image image(w, h);
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.Height(), 0);
        // Counted before encoding, so the error belongs to the constructor. The image is then 0 by
        // 0 and encodes to no bytes.
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(image.EncodePng().empty());
    }
}

}  // namespace
}  // namespace zd
