// Every codec under a stream that fills up, under memory that runs out and under a file system
// that refuses the write: an encoder either writes the whole file or fails with its reason,
// never an exception and never a short file called a success; a decoder that runs out of
// memory says so rather than taking the file for unknown; and a failed save leaves the old
// file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "imagelib/PxFailure.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"
#include "imagelib/PxStdioStream.h"
#include "support/AddressSpaceCeiling.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace vellumora::imagelib {
namespace {

// While alive, the process has `headroom` bytes of memory left: nothing beyond that may be
// mapped, and what the heap holds free (earlier codecs leave megabytes there) is taken first,
// block by block down to a few bytes, so that it cannot stand in for the headroom.
class ScopedHeadroom {
 public:
  explicit ScopedHeadroom(int64_t headroom) {
    getrlimit(RLIMIT_AS, &previous_);
    const int64_t mapped = testing::MappedBytes();
    rlimit limit = previous_;
    limit.rlim_cur = static_cast<rlim_t>(mapped);
    setrlimit(RLIMIT_AS, &limit);
    // The taken blocks hold the list of themselves: taking them needs no other memory.
    for (size_t size = size_t{64} << 20; size >= sizeof(void*) * 8; size /= 2) {
      while (void* block = std::malloc(size)) {
        *static_cast<void**>(block) = taken_;
        taken_ = block;
      }
    }
    limit.rlim_cur = static_cast<rlim_t>(mapped + headroom);
    setrlimit(RLIMIT_AS, &limit);
  }
  ~ScopedHeadroom() {
    setrlimit(RLIMIT_AS, &previous_);
    while (taken_ != nullptr) {
      void* next = *static_cast<void**>(taken_);
      std::free(taken_);
      taken_ = next;
    }
  }
  ScopedHeadroom(const ScopedHeadroom&) = delete;
  ScopedHeadroom& operator=(const ScopedHeadroom&) = delete;

 private:
  rlimit previous_{};
  void* taken_ = nullptr;
};

// A picture of each kind an encoder writes differently.
struct Sample {
  const char* kind;
  int bits;
  bool alpha;
};

// The kinds a format takes: colour (with alpha where the format keeps it), grey palettes for
// the formats that write only grey ramps, black and white for WBMP.
std::vector<Sample> SamplesFor(ImageFormat type) {
  switch (type) {
    case ImageFormat::kWbmp:
      return {{"1-bit", 1, false}};
    case ImageFormat::kPgx:
      return {{"grey", 8, false}};
    case ImageFormat::kJpg:
    case ImageFormat::kJp2:
    case ImageFormat::kJpc:
    case ImageFormat::kPnm:
    case ImageFormat::kRas:
      return {{"colour", 24, false}, {"grey", 8, false}};
    default:
      return {{"colour", 24, false}, {"colour and alpha", 24, true}, {"palette", 8, false}};
  }
}

// The sample at a size that takes memory worth running out of (icons and WBMP files hold at
// most 255 x 255).
void MakeSample(const Sample& sample, ImageFormat type, PxImage* image) {
  const bool small = type == ImageFormat::kIco || type == ImageFormat::kWbmp;
  const int width = small ? 255 : 640;
  const int height = small ? 255 : 480;
  if (sample.bits == 24) {
    testkit::FillRgbImage(image, testkit::TestPicture(width, height));
    if (sample.alpha) {
      ASSERT_TRUE(image->AlphaMake());
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image->AlphaPut(x, y, static_cast<uint8_t>(x * y));
    }
    return;
  }
  ASSERT_NE(image->Create(width, height, sample.bits, type), nullptr);
  testkit::FillPaletteImage(image);
  if (std::string(sample.kind) == "grey") image->MakeGreyPalette();
}

// Runs the check once for each format and each kind of picture it writes, with the sample
// and its file as the format's own encoder writes it.
void ForEachSample(
    const std::function<void(ImageFormat, PxImage&, const std::string& file)>& check) {
  for (ImageFormat type : testkit::kWrittenFormats) {
    for (const Sample& sample : SamplesFor(type)) {
      SCOPED_TRACE(std::string(ImageFormatName(type)) + " " + sample.kind);
      PxImage image(type);
      MakeSample(sample, type, &image);
      const std::string file = testkit::EncodeToBytes(image, type);
      ASSERT_FALSE(file.empty()) << image.LastError();
      check(type, image, file);
    }
  }
}

TEST(EncoderFailures, AStreamThatFillsUpFailsEveryEncoderWithItsReason) {
  ForEachSample([](ImageFormat type, PxImage& image, const std::string& file) {
    const auto size = static_cast<int64_t>(file.size());
    for (int64_t limit : {int64_t{0}, int64_t{1}, int64_t{40}, size / 2, size - 1}) {
      testkit::FullStream full(limit);
      image.SetLastError("");
      EXPECT_FALSE(image.EncodeStream(&full, type)) << limit;
      EXPECT_STRNE(image.LastError(), "") << limit;
    }
  });
}

// How a step ran with little memory left: an exception that escaped it fails the test.
struct Outcome {
  bool ok = false;
  bool escaped = false;
};

template <class Step>
Outcome WithHeadroom(int64_t headroom, Step step) {
  Outcome outcome;
  ScopedHeadroom left(headroom);
  try {
    outcome.ok = step();
  } catch (...) {
    outcome.escaped = true;
  }
  return outcome;
}

const int64_t kHeadrooms[] = {0,       16 << 10, 64 << 10, 256 << 10, 512 << 10, 1 << 20,
                              2 << 20, 3 << 20,  4 << 20,  6 << 20,   8 << 20,   16 << 20};

// What an encode wrote onto a stream in memory, or onto a file (whose writes need no memory
// once its buffer is there).
class Target {
 public:
  explicit Target(bool onto_file) : file_(onto_file ? std::tmpfile() : nullptr), buffer_(1 << 16) {
    if (file_ != nullptr) std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
  }
  ~Target() {
    if (file_ != nullptr) std::fclose(file_);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  PxStream* stream() { return file_ != nullptr ? static_cast<PxStream*>(&file_stream_) : &memory_; }
  std::string Written() {
    if (file_ == nullptr) {
      return std::string(reinterpret_cast<const char*>(memory_.Data()),
                         static_cast<size_t>(memory_.Size()));
    }
    std::fseek(file_, 0, SEEK_END);  // a TIFF ends elsewhere than its last write
    std::string bytes(static_cast<size_t>(std::ftell(file_)), '\0');
    std::rewind(file_);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file_));
    return bytes;
  }

 private:
  FILE* file_;
  std::vector<char> buffer_;
  PxStdioStream file_stream_{file_};
  PxMemStream memory_;
};

TEST(EncoderFailures, MemoryRunningOutFailsAnEncodeAndNeverCutsItShort) {
  ForEachSample([](ImageFormat type, PxImage& image, const std::string& file) {
    for (bool onto_file : {false, true}) {
      for (int64_t headroom : kHeadrooms) {
        SCOPED_TRACE(std::string(onto_file ? "file, " : "memory, ") + std::to_string(headroom));
        image.SetLastError("");
        Target target(onto_file);
        ASSERT_NE(target.stream(), nullptr);
        const Outcome outcome =
            WithHeadroom(headroom, [&] { return image.EncodeStream(target.stream(), type); });
        EXPECT_FALSE(outcome.escaped);
        if (outcome.ok) {
          // A success is the whole file, byte for byte. Without headroom the stream in memory
          // cannot hold it (a file may take it: some encoders need no memory of their own).
          const std::string written = target.Written();
          EXPECT_TRUE(written == file) << written.size() << " of " << file.size() << " bytes";
          EXPECT_TRUE(onto_file || headroom > 0);
        } else {
          EXPECT_STRNE(image.LastError(), "");
        }
      }
    }
  });
}

TEST(DecoderFailures, MemoryRunningOutSaysSoAndEndsTheDetection) {
  ForEachSample([](ImageFormat type, PxImage&, const std::string& file) {
    PxImage reference(ImageFormat::kNone);
    ASSERT_TRUE(testkit::DecodeBytes(file, type, &reference)) << reference.LastError();
    const testkit::Pixels expected = testkit::PixelsOf(reference, true);
    for (ImageFormat told : {type, ImageFormat::kNone}) {
      for (int64_t headroom : kHeadrooms) {
        PxImage decoded(ImageFormat::kNone);
        const Outcome outcome =
            WithHeadroom(headroom, [&] { return testkit::DecodeBytes(file, told, &decoded); });
        EXPECT_FALSE(outcome.escaped) << headroom;
        if (outcome.ok) {
          EXPECT_TRUE(testkit::PixelsOf(decoded, true) == expected) << headroom;
          EXPECT_GT(headroom, 0);
        } else {
          EXPECT_STREQ(decoded.LastError(), kNotEnoughMemory) << headroom;
          EXPECT_FALSE(decoded.IsValid());
        }
      }
    }
  });
}

// Names in the folder, for what a save leaves behind.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

TEST(SaveFile, AWriteTheSystemRefusesKeepsTheOldFileAndSaysWhy) {
  testing::TempDir dir;
  const std::string path = dir.File("picture");
  for (ImageFormat type : testkit::kWrittenFormats) {
    const Sample sample = SamplesFor(type).front();
    SCOPED_TRACE(std::string(ImageFormatName(type)) + " " + sample.kind);
    PxImage image(type);
    MakeSample(sample, type, &image);
    testing::WriteFileBytes(path, "old contents");
    std::vector<std::string> told;
    util::SaveReport report;
    report.temporary = [&](const std::string& name) { told.push_back(name); };
    bool saved = true;
    {
      testing::ScopedFileSizeLimit limit(1000);  // far below each sample's file
      saved = image.SaveFile(path, type, &report);
    }
    EXPECT_FALSE(saved);
    EXPECT_STRNE(image.LastError(), "");
    EXPECT_NE(report.error.find(std::strerror(EFBIG)), std::string::npos) << report.error;
    EXPECT_EQ(testing::ReadFileBytes(path), "old contents");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"picture"});
    // The temporary file was told once it was there, and told gone once it was.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].rfind(path + ".tmp-", 0), 0u) << told[0];
    EXPECT_EQ(told[1], "");

    // With room, the same save replaces the file and leaves the report empty.
    told.clear();
    ASSERT_TRUE(image.SaveFile(path, type, &report)) << report.error;
    EXPECT_EQ(report.error, "");
    EXPECT_EQ(testing::ReadFileBytes(path), testkit::EncodeToBytes(image, type));
    EXPECT_EQ(told.size(), 2u);
  }
}

TEST(SaveFile, AFileThatCannotBeMadeThereIsToldInTheReport) {
  testing::TempDir dir;
  PxImage image(2, 2, 8, ImageFormat::kBmp);
  image.SetLastError("before");
  util::SaveReport report;
  bool told = false;
  report.temporary = [&](const std::string&) { told = true; };
  EXPECT_FALSE(image.SaveFile(dir.File("missing/x.bmp"), ImageFormat::kBmp, &report));
  EXPECT_EQ(report.error, std::strerror(ENOENT));
  EXPECT_STREQ(image.LastError(), "before");
  EXPECT_FALSE(told);
}

}  // namespace
}  // namespace vellumora::imagelib
