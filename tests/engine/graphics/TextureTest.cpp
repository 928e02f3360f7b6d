/*
 * Checks how image bytes become textures, which sizes and trim records are refused, how ids and
 * versions behave, and how a sprite maps its rectangle onto a texture. The inputs are built on the
 * spot: EncodedImage has SDL write a real file and reads it back, while PngHeaderClaiming makes
 * only a header, so huge sizes can be claimed without allocating their pixels. The trim tests add
 * a placement record to such a PNG and decode it again.
 */
#include "engine/graphics/Texture.h"

#include "engine/graphics/PngTrimRecord.h"
#include "engine/graphics/Sprite.h"
#include "support/TemporaryFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

using engine::Color;
using engine::Texture;

std::vector<unsigned char> ReadAll(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as stored; text mode on Windows would translate line endings and
    // damage an image.
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

// A real image file of the given format, written by SDL from a surface whose rows run red, green, blue...
std::vector<unsigned char> EncodedImage(int width, int height, bool png) {
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which
    // lets the loop copy four bytes straight in.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        // Steps by pitch because SDL may pad rows beyond width × 4 bytes.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            // Row 0 is red, row 1 green and any later row black. Only column 0 is opaque, so a
            // test can check row order and alpha together.
            const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(y == 0 ? 255 : 0),
                                           static_cast<std::uint8_t>(y == 1 ? 255 : 0), 0,
                                           static_cast<std::uint8_t>(x == 0 ? 255 : 128)};
            std::memcpy(row + x * 4, pixel, 4);
        }
    }
    testsupport::TemporaryFolder folder;
    std::filesystem::path file = folder / (png ? "image.png" : "image.bmp");
    int written =
        png ? IMG_SavePNG(surface, file.string().c_str()) : SDL_SaveBMP(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    // A non-fatal check, because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_EQ(written, 0);
    return ReadAll(file);
}

// Just a PNG signature and header chunk: enough for the size check, with no pixels behind it.
std::vector<unsigned char> PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    // The 13 is the length of the header's data: four bytes each for width and height, then the
    // five that describe the pixel format.
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                        0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t value : {width, height}) {
        // PNG stores numbers with the highest byte first: 4097 becomes 0, 0, 16, 1.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<unsigned char>(value >> shift));
        }
    }
    // Eight bits a channel, RGBA, and three zero settings; the last four zeros fill the checksum
    // field, which is not computed.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

TEST(TextureTest, DecodesPngIntoRgbaRowsFromTheTop) {
    std::vector<unsigned char> png = EncodedImage(3, 2, true);
    auto texture = Texture::FromImageBytes(png, "rows");
    ASSERT_EQ(texture->Width(), 3);
    ASSERT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->PixelAt(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(texture->PixelAt(1, 1), Color(0, 1, 0, 128 / 255.0f));
    EXPECT_EQ(texture->Name(), "rows");
}

TEST(TextureTest, RefusesOversizedOrBrokenData) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    // The third row is about the total and not one side: 4096 × 4097 × 4 is 67,125,248 bytes, one
    // row more than 64 MiB.
    const Case cases[] = {
        {"wider than the side cap", PngHeaderClaiming(Texture::maximumSide + 1, 1)},
        {"taller than the side cap", PngHeaderClaiming(1, Texture::maximumSide + 1)},
        {"more pixel bytes than the cap", PngHeaderClaiming(4096, 4097)},
        {"a bitmap wider than the cap once decoded", EncodedImage(Texture::maximumSide + 1, 1, false)},
        {"no image at all", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}},
        {"empty", {}},
    };
    for (const Case& item : cases) {
        // The exception type matters: the std::invalid_argument that the constructor throws for a
        // bad size is not a runtime_error and would fail this check.
        EXPECT_THROW(Texture::FromImageBytes(item.bytes, item.what), std::runtime_error) << item.what;
    }
}

// A picture stored without its margins, with the record of where it sat on a 20 × 10 canvas: it decodes
// there, as the whole picture trimmed at load would, and other decoders still read its pixels.
TEST(TextureTest, APictureTrimmedWhenMadeDecodesWhereItsRecordPlacesIt) {
    const std::vector<unsigned char> kept = EncodedImage(3, 2, true);
    const std::vector<unsigned char> recorded = engine::PngTrimRecord{20, 10, 5, 6}.AddTo(kept);
    // AddTo returns new bytes and leaves its input as it was, so the same picture also serves as
    // the case without a record.
    EXPECT_FALSE(engine::PngTrimRecord::Read(kept).has_value());
    const auto record = engine::PngTrimRecord::Read(recorded);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->left, 5);
    EXPECT_EQ(record->fullHeight, 10);

    const Texture::Trimmed placed = Texture::FromImageBytesTrimmed(recorded, "placed", 2);
    EXPECT_EQ(placed.left, 5);
    EXPECT_EQ(placed.top, 6);
    EXPECT_EQ(placed.fullWidth, 20);
    EXPECT_EQ(placed.fullHeight, 10);
    ASSERT_EQ(placed.texture->Width(), 3);
    EXPECT_EQ(placed.texture->PixelAt(0, 0), Color(1, 0, 0, 1));
    // Plain decoding ignores the placement: (1, 1) is read from the stored 3 × 2 pixels, not from
    // the 20 × 10 canvas.
    EXPECT_EQ(Texture::FromImageBytes(recorded)->PixelAt(1, 1), Color(0, 1, 0, 128 / 255.0f));

    // With no record the picture is its own canvas. It has no fully transparent pixels, so nothing
    // is cut either.
    const Texture::Trimmed unplaced = Texture::FromImageBytesTrimmed(kept, "unplaced", 2);
    EXPECT_EQ(unplaced.left, 0);
    EXPECT_EQ(unplaced.fullWidth, 3);
}

TEST(TextureTest, RefusesATrimRecordThatDoesNotFitItsPicture) {
    const std::vector<unsigned char> kept = EncodedImage(3, 2, true);
    // Each record fails for its own reason with a 3 × 2 picture: 18 + 3 passes the width of 20, 9
    // + 2 passes the height of 10, a 2 × 2 canvas is narrower than the picture, and the last
    // canvas exceeds the side cap.
    const engine::PngTrimRecord records[] = {
        {20, 10, 18, 0}, {20, 10, 0, 9}, {2, 2, 0, 0}, {Texture::maximumSide + 1, 10, 0, 0}};
    for (const engine::PngTrimRecord& record : records) {
        EXPECT_THROW(Texture::FromImageBytesTrimmed(record.AddTo(kept), "misplaced", 2), std::runtime_error)
            << record.fullWidth << " x " << record.fullHeight << " at " << record.left << ", " << record.top;
    }
    // A record cut short.
    std::vector<unsigned char> damaged = engine::PngTrimRecord{20, 10, 5, 6}.AddTo(kept);
    // The signature takes 8 bytes and the header chunk 25, so the next chunk's length is in bytes
    // 33 to 36. This overwrites its lowest byte.
    damaged[36] = 8;
    // A damaged record throws, unlike an absent one, which reads as an empty optional.
    EXPECT_THROW(engine::PngTrimRecord::Read(damaged), std::runtime_error);
}

TEST(TextureTest, AcceptsAnImageAtTheSideCap) {
    // The cap is inclusive; one pixel more is refused in the test of oversized data above.
    auto texture = Texture::FromImageBytes(EncodedImage(Texture::maximumSide, 1, false), "edge");
    EXPECT_EQ(texture->Width(), Texture::maximumSide);
}

TEST(TextureTest, RefusesPixelsThatDoNotMatchTheSize) {
    // A 2 × 2 texture needs 16 bytes, so this is one short.
    EXPECT_THROW(Texture(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
    EXPECT_THROW(Texture(0, 2, {}), std::invalid_argument);
    // The buffer has the right length for the claimed size, which leaves the side cap as the only
    // reason to refuse.
    EXPECT_THROW(
        Texture(Texture::maximumSide + 1, 1, std::vector<std::uint8_t>((Texture::maximumSide + 1) * 4)),
        std::invalid_argument);
}

TEST(TextureTest, NewPixelsMoveTheVersionAndIdsStayUnique) {
    auto first = Texture::Solid(2, 2, Color::Black());
    auto second = Texture::Solid(2, 2, Color::Black());
    EXPECT_NE(first->Id(), second->Id());
    std::uint64_t before = first->Version();
    // SetPixels may change the size too: the 2 × 2 texture becomes 1 × 1.
    first->SetPixels(1, 1, {255, 255, 255, 255});
    EXPECT_GT(first->Version(), before);
    EXPECT_EQ(first->Width(), 1);
    EXPECT_EQ(first->PixelAt(0, 0), Color::White());
    // Versions are counted per texture, so two textures can share one. Telling their contents
    // apart takes the id and the version together.
    EXPECT_EQ(second->Version(), before);
}

TEST(SpriteTest, CutsRectanglesInTextureCoordinatesWithVUp) {
    auto texture = Texture::Solid(200, 100, Color::White());
    engine::Sprite sprite(texture, engine::Rect(50, 25, 100, 50), {0.5f, 0.5f}, 50.0f, {}, "middle");
    // Pixels divided by the texture's size: 50 / 200 and 25 / 100 for the corner, 100 / 200 and 50
    // / 100 for the extent.
    EXPECT_EQ(sprite.UvRect(), engine::Rect(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(sprite.WorldSize(), engine::Vector2(2.0f, 1.0f));
    // The first rectangle ends at x 250 on a texture 200 wide; the second fits, but zero pixels a
    // unit would leave no finite world size.
    EXPECT_THROW(engine::Sprite(texture, engine::Rect(150, 0, 100, 10)), std::invalid_argument);
    EXPECT_THROW(engine::Sprite(texture, engine::Rect(0, 0, 10, 10), {}, 0.0f), std::invalid_argument);
}

} // namespace
