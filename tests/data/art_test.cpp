// The pictures and sounds in data/ have the sizes and formats the game relies on: the windows
// place the pictures at fixed pixel sizes, and the sound player accepts only plain 16-bit PCM.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The folder comes from the build through NEMOKA_SOURCE_DIR, so the tests read the data files of
// the source tree and not any installed copy.
const std::string data_dir = std::string(NEMOKA_SOURCE_DIR) + "/data/";

// A file that cannot be opened yields an empty Bytes. Every reader below refuses it: jpeg_size
// needs 4 bytes, png_header 33 and read_wave 12.
Bytes read_file(const std::string& name) {
    std::ifstream in(data_dir + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Big-endian: the bytes 0x01 0x2C give 300. These four readers check no bounds, so each caller
// makes sure the bytes it asks for are there.
unsigned be16(const Bytes& b, size_t at) { return b[at] << 8 | b[at + 1]; }
uint32_t be32(const Bytes& b, size_t at) { return uint32_t(be16(b, at)) << 16 | be16(b, at + 2); }
// Little-endian, the WAV order: the bytes 0x2C 0x01 give 300.
unsigned le16(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t le32(const Bytes& b, size_t at) { return le16(b, at) | uint32_t(le16(b, at + 2)) << 16; }

struct Size {
    unsigned width = 0, height = 0;
    // The defaulted comparison lets EXPECT_EQ compare an optional<Size> with a Size, and a nullopt
    // never equals one.
    bool operator==(const Size&) const = default;
};

// Lets gtest print a size that fails its check as, for example, "115x169".
std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.width << "x" << s.height; }

// Width and height from the first start-of-frame segment.
std::optional<Size> jpeg_size(const Bytes& b) {
    // Anything shorter than four bytes, or not opening with the two bytes checked here, is no
    // JPEG.
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return std::nullopt;
    size_t at = 2;
    // Each step needs a marker and its two length bytes in view, four bytes in all.
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF)
            return std::nullopt;
        const unsigned marker = b[at + 1];
        // Moving one byte on lets the next 0xFF be read as the start of the marker.
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // Only the two marker bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        const unsigned length = be16(b, at + 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The frame segment stores height at offset 5 and width at offset 7, so nine bytes
            // from the marker must be present.
            if (at + 9 > b.size())
                return std::nullopt;
            return Size{be16(b, at + 7), be16(b, at + 5)};
        }
        // The length counts its own two bytes but not the marker, so the next segment starts 2 +
        // length further on.
        at += 2 + length;
    }
    return std::nullopt;
}

struct Png {
    Size size;
    bool alpha = false;
};

// 33 bytes covers the signature (8), the first chunk's length and type (8), the IHDR data (13) and
// its CRC (4). Width and height sit at 16 and 20, the colour type at 25. Types 4 and 6 are the PNG
// colour types with an alpha channel.
std::optional<Png> png_header(const Bytes& b) {
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 33 || !std::equal(std::begin(signature), std::end(signature), b.begin()))
        return std::nullopt;
    if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return std::nullopt;
    const unsigned colour_type = b[25];
    return Png{{be32(b, 16), be32(b, 20)}, colour_type == 4 || colour_type == 6};
}

// Each picture is checked at its own size and, in its @2x file, at double: cut11 at 115x169 and at
// 230x338.
TEST(Pictures, JpegsHaveTheirSizesAtOneAndTwoTimes) {
    const struct {
        std::string name;
        Size size;
    } pictures[] = {
        {"白カード", {60, 60}}, {"cut11", {115, 169}}, {"cut22", {115, 169}}, {"logo", {238, 194}}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(jpeg_size(read_file(p.name + ".jpg")), p.size);
        EXPECT_EQ(jpeg_size(read_file(p.name + "@2x.jpg")), (Size{p.size.width * 2, p.size.height * 2}));
    }
}

TEST(Pictures, SpriteIsTransparentAtOneAndTwoTimes) {
    for (const auto& [name, size] : {std::pair{"balloons.png", Size{94, 122}}, {"balloons@2x.png", Size{188, 244}}}) {
        SCOPED_TRACE(name);
        const auto png = png_header(read_file(name));
        // An ASSERT returns from the test, so a file that is not a PNG also leaves the files after
        // it unchecked.
        ASSERT_TRUE(png);
        EXPECT_EQ(png->size, size);
        EXPECT_TRUE(png->alpha) << "the sprite floats over the board and needs an alpha channel";
    }
}

TEST(Pictures, IconComesInTheSizesADesktopAsksFor) {
    for (const auto& [name, side] : {std::pair{"icon.png", 256u}, {"icon-16.png", 16u}, {"icon-32.png", 32u},
                                     {"icon-48.png", 48u}, {"icon-64.png", 64u}, {"icon-128.png", 128u}}) {
        SCOPED_TRACE(name);
        const auto png = png_header(read_file(name));
        ASSERT_TRUE(png);
        EXPECT_EQ(png->size, (Size{side, side}));
        EXPECT_TRUE(png->alpha);
    }
}

// The readers must refuse four inputs: empty input, a JPEG with only its start and end markers and
// no frame, a WAV given to the PNG reader, and a PNG given to the JPEG reader.
TEST(Pictures, ReadersRefuseWhatIsNoPicture) {
    EXPECT_FALSE(jpeg_size(Bytes{}));
    EXPECT_FALSE(jpeg_size(Bytes{0xFF, 0xD8, 0xFF, 0xD9}));
    EXPECT_FALSE(png_header(read_file("click.wav")));
    EXPECT_FALSE(jpeg_size(read_file("balloons.png")));
}

struct Wave {
    unsigned format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
    // The peak is kept as an int so that abs(-32768) is 32768 and does not overflow int16_t.
    int peak() const {
        int top = 0;
        for (int16_t s : samples)
            top = std::max(top, std::abs(int(s)));
        return top;
    }
};

std::optional<Wave> read_wave(const Bytes& b) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return std::nullopt;
    Wave w;
    bool have_format = false, have_data = false;
    // Walks the chunks after the 12-byte RIFF header. Each chunk needs its 4-byte id and 4-byte
    // length in view.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const uint32_t length = le32(b, at + 4);
        const size_t body = at + 8;
        // A chunk whose stated length runs past the end refuses the whole file, which is how a
        // cut-off file is caught.
        if (body + length > b.size())
            return std::nullopt;
        // The fields used are format at 0, channels at 2, rate at 4 and bits per sample at 14. The
        // fields in between are skipped.
        if (id == "fmt " && length >= 16) {
            w.format = le16(b, body);
            w.channels = le16(b, body + 2);
            w.rate = le32(b, body + 4);
            w.bits = le16(b, body + 14);
            have_format = true;
        } else if (id == "data") {
            // Samples are read as 16-bit little-endian pairs whatever the header says, and an odd
            // last byte is dropped.
            for (size_t i = body; i + 1 < body + length; i += 2)
                w.samples.push_back(int16_t(le16(b, i)));
            have_data = true;
        }
        // Chunks are padded to an even length: a 5-byte body is followed by one pad byte, so the
        // next chunk starts at body + 6.
        at = body + length + (length & 1);
    }
    if (!have_format || !have_data)
        return std::nullopt;
    return w;
}

// The length is samples / rate: 44100 mono samples at 44100 Hz give 1.0 s. The faintness bound is
// the integer 32767 / 10 = 3276.
TEST(Sounds, PlainPcmMonoOfTheirLengthsAndNeverClipped) {
    const struct {
        std::string name;
        double shortest, longest;
    } sounds[] = {{"start.wav", 0.8, 1.2},  {"click.wav", 0.01, 0.1}, {"modosu.wav", 0.2, 0.4},
                  {"seikai.wav", 0.45, 0.8}, {"bomb.wav", 0.8, 1.2}};
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.name);
        const auto w = read_wave(read_file(s.name));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->format, 1u) << "plain PCM, not the extensible header the player refuses";
        EXPECT_EQ(w->channels, 1u);
        EXPECT_EQ(w->rate, 44100u);
        EXPECT_EQ(w->bits, 16u);
        EXPECT_GE(w->seconds(), s.shortest);
        EXPECT_LE(w->seconds(), s.longest);
        EXPECT_LT(w->peak(), 32767) << "clipped";
        EXPECT_GT(w->peak(), 32767 / 10) << "too faint to hear";
    }
}

TEST(Sounds, ReaderRefusesATruncatedFile) {
    Bytes b = read_file("click.wav");
    ASSERT_TRUE(read_wave(b));
    // Halving the file either leaves a chunk whose length overruns the end or loses a needed
    // chunk, and either one refuses it.
    b.resize(b.size() / 2);
    EXPECT_FALSE(read_wave(b));
}

} // namespace
