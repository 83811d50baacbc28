/*
 * Converts between PxImage, whose row 0 is the bottom and whose colour quads hold blue, green,
 * red, and Pixels, a top-down red, green, blue (and alpha) byte buffer that other programs' output
 * can be compared with. ReadPnm parses PNM and PAM bytes through a small cursor class into Pixels,
 * and WritePpm and WritePbm go the other way, so pictures can be piped through external tools with
 * Pipe. The generators build deterministic pictures and palette images for codec tests.
 * EncodeToBytes and DecodeBytes run an image's codec against an in-memory stream.
 */
#include "ImageTestKit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <sstream>
#include <stdexcept>

#include "imagelib/PxMemStream.h"
#include "support/ChildProcess.h"

namespace vellumora::imagelib::testkit {

// Reports a shape mismatch first, as WxHxC against WxHxC; otherwise it turns the first differing
// byte index into a pixel and channel. For example, with width 4 and 3 channels, index 29 is pixel
// 9, so column 1, row 2 from the top, channel 2.
std::string Pixels::FirstDifference(const Pixels& other) const {
  std::ostringstream out;
  if (width != other.width || height != other.height || channels != other.channels) {
    out << width << "x" << height << "x" << channels << " against " << other.width << "x"
        << other.height << "x" << other.channels;
    return out.str();
  }
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i] != other.data[i]) {
      const size_t pixel = i / channels;
      out << "pixel (" << pixel % width << ", " << pixel / width << " from the top) channel "
          << i % channels << ": " << int{data[i]} << " against " << int{other.data[i]};
      return out.str();
    }
  }
  return "no difference";
}

// Returns an unchanged copy when already RGB; otherwise keeps the first three of every four bytes,
// so 8 RGBA bytes become 6.
Pixels Pixels::WithoutAlpha() const {
  if (channels == 3) return *this;
  Pixels rgb{width, height, 3, {}};
  for (size_t i = 0; i < data.size(); i += 4)
    rgb.data.insert(rgb.data.end(), &data[i], &data[i] + 3);
  return rgb;
}

// Walks the image from its last row to its first, because PxImage row 0 is the bottom while Pixels
// starts at the top, and reorders each quad into red, green, blue. With alpha asked for but no
// alpha plane, every pixel gets an opaque 255.
Pixels PixelsOf(const PxImage& image, bool with_alpha) {
  Pixels pixels{image.Width(), image.Height(), with_alpha ? 4 : 3, {}};
  for (int y = image.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.Width(); ++x) {
      const PxRgbQuad c = image.ColourAt(x, y);
      pixels.data.push_back(c.red);
      pixels.data.push_back(c.green);
      pixels.data.push_back(c.blue);
      if (with_alpha) pixels.data.push_back(image.AlphaPlane() ? image.AlphaAt(x, y) : 255);
    }
  }
  return pixels;
}

namespace {

// Cursor over PNM bytes: the header readers skip whitespace and # comments before each token,
// while Byte reads raw binary samples with no skipping. It holds a reference to the caller's
// string, so that string must outlive the parser.
class PnmParser {
 public:
  explicit PnmParser(const std::string& bytes) : bytes_(bytes) {}
  void SkipSpace() {
    while (pos_ < bytes_.size()) {
      // A comment runs to the end of its line; the newline is then taken as whitespace on the next
      // pass.
      if (bytes_[pos_] == '#') {
        while (pos_ < bytes_.size() && bytes_[pos_] != '\n') ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(bytes_[pos_]))) {
        ++pos_;
      } else {
        break;
      }
    }
  }
  // Parses a run of decimal digits and throws when the next non-space byte is not a digit, so a
  // header that ends early fails instead of reading as 0.
  int Number() {
    SkipSpace();
    int value = 0;
    if (pos_ >= bytes_.size() || !std::isdigit(static_cast<unsigned char>(bytes_[pos_]))) {
      throw std::runtime_error("bad PNM number");
    }
    while (pos_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[pos_]))) {
      value = value * 10 + (bytes_[pos_++] - '0');
    }
    return value;
  }
  // Reads a single 0 or 1, since plain P1 bitmaps may pack digits with no separator: "0110" is
  // four pixels.
  int Digit() {
    SkipSpace();
    if (pos_ >= bytes_.size() || (bytes_[pos_] != '0' && bytes_[pos_] != '1')) {
      throw std::runtime_error("bad PBM digit");
    }
    return bytes_[pos_++] - '0';
  }
  // Reads up to the next whitespace byte; at the end of input it returns an empty string.
  std::string Word() {
    SkipSpace();
    std::string word;
    while (pos_ < bytes_.size() && !std::isspace(static_cast<unsigned char>(bytes_[pos_]))) {
      word += bytes_[pos_++];
    }
    return word;
  }
  uint8_t Byte() {
    if (pos_ >= bytes_.size()) throw std::runtime_error("short PNM file");
    return static_cast<uint8_t>(bytes_[pos_++]);
  }
  // Steps over the one whitespace byte between a binary header and its samples; SkipSpace cannot
  // be used there because the first sample byte may itself have a whitespace value.
  void SkipOneSpace() { ++pos_; }

 private:
  const std::string& bytes_;
  size_t pos_ = 0;
};

}  // namespace

// maxval starts at 1 for P1 and P4, which have no maxval field, so a bit scales straight to 0 or
// 255; depth counts samples per pixel.
Pixels ReadPnm(const std::string& bytes) {
  PnmParser parser(bytes);
  const std::string magic = parser.Word();
  Pixels pixels;
  int maxval = 1;
  int depth = 3;
  bool alpha = false;
  if (magic == "P7") {
    // PAM headers are key and value tokens up to ENDHDR. A TUPLTYPE whose value contains ALPHA,
    // such as RGB_ALPHA or GRAYSCALE_ALPHA, makes the last sample of each pixel the alpha.
    for (std::string key = parser.Word(); key != "ENDHDR"; key = parser.Word()) {
      if (key == "WIDTH")
        pixels.width = parser.Number();
      else if (key == "HEIGHT")
        pixels.height = parser.Number();
      else if (key == "DEPTH")
        depth = parser.Number();
      else if (key == "MAXVAL")
        maxval = parser.Number();
      else if (key == "TUPLTYPE")
        alpha = parser.Word().find("ALPHA") != std::string::npos;
    }
    parser.SkipOneSpace();
  } else {
    pixels.width = parser.Number();
    pixels.height = parser.Number();
    // P3 and P6 carry three samples a pixel, P2 and P5 one.
    if (magic != "P1" && magic != "P4") maxval = parser.Number();
    depth = (magic == "P3" || magic == "P6") ? 3 : 1;
    if (magic == "P4" || magic == "P5" || magic == "P6") parser.SkipOneSpace();
  }
  pixels.channels = alpha ? 4 : 3;
  // Alpha is the last of the depth samples, so a GRAYSCALE_ALPHA file with depth 2 has one colour
  // sample.
  const int colour_samples = alpha ? depth - 1 : depth;
  // Plain formats give decimal numbers; binary ones give one byte a sample below maxval 256 and
  // two big-endian bytes otherwise, so bytes 0x01 0x2C read as 300.
  auto sample = [&](bool plain) -> int {
    if (plain) return parser.Number();
    if (maxval < 256) return parser.Byte();
    const int high = parser.Byte();
    return (high << 8) | parser.Byte();
  };
  // Rounds to the nearest 0..255 value: with maxval 1023, v = 512 gives (130560 + 511) / 1023 =
  // 128.
  auto scale = [&](int v) { return static_cast<uint8_t>((v * 255 + maxval / 2) / maxval); };
  for (int y = 0; y < pixels.height; ++y) {
    // Reset for each row, as every P4 row is padded to whole bytes and the next row starts a fresh
    // byte.
    uint8_t bits = 0;
    for (int x = 0; x < pixels.width; ++x) {
      if (magic == "P4" || magic == "P1") {
        int black;
        if (magic == "P4") {
          if (x % 8 == 0) bits = parser.Byte();
          // Most significant bit first; in PBM a set bit is black.
          black = (bits >> (7 - x % 8)) & 1;
        } else {
          black = parser.Digit();  // plain bitmaps need no space between digits
        }
        const uint8_t v = black ? 0 : 255;
        pixels.data.insert(pixels.data.end(), {v, v, v});
        continue;
      }
      const bool plain = magic == "P2" || magic == "P3";
      int s[4] = {0, 0, 0, maxval};
      for (int c = 0; c < depth; ++c) s[c] = sample(plain);
      if (alpha) s[3] = s[depth - 1];  // before a grey sample is spread over three
      // A lone grey sample (depth 1, or depth 2 with alpha) is copied into all three colour
      // channels.
      if (colour_samples == 1) s[2] = s[1] = s[0];
      for (int c = 0; c < 3; ++c) pixels.data.push_back(scale(s[c]));
      if (alpha) pixels.data.push_back(scale(s[3]));
    }
  }
  return pixels;
}

// Binary P6 with maxval 255; any alpha channel is dropped because PPM has none.
std::string WritePpm(const Pixels& pixels) {
  std::string out =
      "P6\n" + std::to_string(pixels.width) + " " + std::to_string(pixels.height) + "\n255\n";
  const Pixels rgb = pixels.WithoutAlpha();
  out.append(rgb.data.begin(), rgb.data.end());
  return out;
}

// Packs eight pixels a byte, leftmost in the high bit, set for black where red is below 128. The
// last byte of a row is flushed even when partly filled, so a row of width 10 takes two bytes, the
// second holding pixels 8 and 9 in its top bits.
std::string WritePbm(const Pixels& pixels) {
  std::string out =
      "P4\n" + std::to_string(pixels.width) + " " + std::to_string(pixels.height) + "\n";
  for (int y = 0; y < pixels.height; ++y) {
    uint8_t byte = 0;
    for (int x = 0; x < pixels.width; ++x) {
      const bool black =
          pixels.data[(static_cast<size_t>(y) * pixels.width + x) * pixels.channels] < 128;
      byte = static_cast<uint8_t>(byte | (black ? 0x80 >> (x % 8) : 0));
      if (x % 8 == 7 || x == pixels.width - 1) {
        out += static_cast<char>(byte);
        byte = 0;
      }
    }
  }
  return out;
}

// Index c cycles through 0..colours-1 in cells three pixels wide and two high, shifted by one
// where x*y is a multiple of 7. Since 97 is odd, c*97 % 256 differs for every c below 256, so
// there are at most `colours` distinct colours.
Pixels FewColourPicture(int width, int height, int colours) {
  Pixels pixels{width, height, 3, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int c = ((x / 3) * 5 + (y / 2) * 3 + ((x * y) % 7 == 0 ? 1 : 0)) % colours;
      pixels.data.insert(pixels.data.end(),
                         {static_cast<uint8_t>(c * 97 % 256),
                          static_cast<uint8_t>(c * 53 % 256 | 1), static_cast<uint8_t>(255 - c)});
    }
  }
  return pixels;
}

// A checkerboard of 3x2 cells in pure black and white, with the diagonal x == y forced white.
Pixels MonoPicture(int width, int height) {
  Pixels pixels{width, height, 3, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t v = ((x / 3 + y / 2) % 2 == 0 || x == y) ? 255 : 0;
      pixels.data.insert(pixels.data.end(), {v, v, v});
    }
  }
  return pixels;
}

// Red ramps across, green down, and blue mixes position with seed; every fourth diagonal band of
// 5x3 cells is a flat grey of seed*40 (kept to its low byte) to give encoders long runs. max(1,
// ...) stops a picture one pixel wide or high from dividing by zero.
Pixels TestPicture(int width, int height, int seed) {
  Pixels pixels{width, height, 3, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t r = static_cast<uint8_t>(x * 255 / std::max(1, width - 1));
      uint8_t g = static_cast<uint8_t>(y * 255 / std::max(1, height - 1));
      uint8_t b = static_cast<uint8_t>((x * 7 + y * 13 + seed * 31) & 0xFF);
      if ((x / 5 + y / 3) % 4 == 0) r = g = b = static_cast<uint8_t>(seed * 40);  // runs
      pixels.data.insert(pixels.data.end(), {r, g, b});
    }
  }
  return pixels;
}

// The entry count comes from the image's current bit depth, so the image must already be created
// at that depth: 4 bits gives 1 << 4 = 16 entries. Every index written is taken modulo that count.
void FillPaletteImage(PxImage* image, int seed) {
  const int colours = 1 << image->BitsPerPixel();
  for (int i = 0; i < colours; ++i) {
    image->SetPaletteEntry(i, static_cast<uint8_t>((i * 37 + seed * 11) & 0xFF),
                           static_cast<uint8_t>((i * 91 + 7) & 0xFF),
                           static_cast<uint8_t>(255 - (i * 53 & 0xFF)));
  }
  for (int y = 0; y < image->Height(); ++y) {
    for (int x = 0; x < image->Width(); ++x) {
      const int run = (x / 4 + y / 2 + seed) % colours;
      image->SetIndexAt(x, y, static_cast<uint8_t>((x + y) % 5 == 0 ? (x * y) % colours : run));
    }
  }
}

// Recreates the image at 24 bits with its type kept, then flips the rows and swaps red and blue
// into the quad order, so PixelsOf(image) returns the input bytes. When Create fails, ASSERT_TRUE
// returns from this helper early and the image is left unfilled.
void FillRgbImage(PxImage* image, const Pixels& pixels) {
  ASSERT_TRUE(image->Create(pixels.width, pixels.height, 24, image->Type()) != nullptr);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const uint8_t* p =
          &pixels.data[(static_cast<size_t>(y) * pixels.width + x) * pixels.channels];
      image->SetColourAt(x, pixels.height - 1 - y, PxRgbQuad{p[2], p[1], p[0], 0});
    }
  }
}

// An empty string means the encode failed.
std::string EncodeToBytes(PxImage& image, ImageFormat type) {
  PxMemStream stream;
  if (!image.EncodeStream(&stream, type)) return {};
  return std::string(reinterpret_cast<const char*>(stream.Data()),
                     static_cast<size_t>(stream.Size()));
}

// The stream reads straight from the string's bytes, which must stay alive for the call.
bool DecodeBytes(const std::string& bytes, ImageFormat type, PxImage* image) {
  PxMemStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
  return image->DecodeStream(&stream, type);
}

// On a non-zero exit, error gets the program name, exit code and standard error, and the output is
// dropped; on success error is cleared.
std::string Pipe(const std::vector<std::string>& argv, const std::string& input,
                 std::string* error) {
  const testing::ProcessResult result = testing::RunProcess(argv, input);
  if (result.exit_code != 0) {
    *error = argv[0] + " failed (" + std::to_string(result.exit_code) + "): " + result.err;
    return {};
  }
  error->clear();
  return result.out;
}

std::string ImageMagick() {
  return access("/usr/bin/convert", X_OK) == 0 ? "/usr/bin/convert" : "";
}

}  // namespace vellumora::imagelib::testkit
