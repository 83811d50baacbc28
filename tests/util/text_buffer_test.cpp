#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <string>

#include "util/MemBlock.h"
#include "util/TextBuffer.h"

namespace vellumora::util {
namespace {

TEST(TextBuffer, NewBufferIsEmptyWithRoomForAHundred) {
  TextBuffer text;
  EXPECT_EQ(text.Length(), 0);
  EXPECT_EQ(text.Capacity(), 100);
  EXPECT_STREQ(text.c_str(), "");
}

// The block is replaced when the text does not fit, or when it would leave more than 200
// characters unused; otherwise the text is copied in place.
TEST(TextBuffer, CapacityFollowsTheReallocationRule) {
  struct Step {
    int32_t length;
    int32_t capacity_after;
  };
  const Step steps[] = {
      {150, 250},  // does not fit into 100
      {40, 140},   // 40 < 250 - 200: shrinks
      {60, 140},   // fits, not far below: in place
      {139, 140},  // still fits
      {140, 240},  // exactly the capacity: no room for the NUL
      {0, 100},    // 0 < 240 - 200
  };
  TextBuffer text;
  for (const Step& step : steps) {
    std::string source(static_cast<size_t>(step.length), 'x');
    ASSERT_TRUE(text.Assign(source.c_str(), step.length));
    EXPECT_EQ(text.Length(), step.length);
    EXPECT_EQ(text.Capacity(), step.capacity_after) << "after assigning " << step.length;
    EXPECT_EQ(text.c_str()[step.length], '\0');
    EXPECT_EQ(text.View(), source);
  }
}

TEST(TextBuffer, CountIsClampedToTheText) {
  struct Case {
    const char* text;
    int32_t count;
    const char* expected;
  };
  const Case cases[] = {
      {"abcdef", 3, "abc"}, {"abcdef", -1, "abcdef"}, {"abc", 10, "abc"},
      {"abc", 0, ""},       {nullptr, 5, ""},         {"", -1, ""},
  };
  for (const Case& c : cases) {
    TextBuffer text("previous");
    ASSERT_TRUE(text.Assign(c.text, c.count));
    EXPECT_STREQ(text.c_str(), c.expected) << (c.text ? c.text : "(null)") << " / " << c.count;
    EXPECT_EQ(TextBuffer::ClampLength(c.text, c.count), static_cast<int32_t>(strlen(c.expected)));
  }
}

TEST(TextBuffer, CountDoesNotReadPastAnUnterminatedArray) {
  const char field[4] = {'a', 'b', 'c', 'd'};  // no NUL
  TextBuffer text;
  ASSERT_TRUE(text.Assign(field, 4));
  EXPECT_EQ(text.View(), "abcd");
}

TEST(TextBuffer, AssignFromItsOwnText) {
  TextBuffer text;
  text.Assign(std::string(150, 'a') + "tail");
  text.Assign(text.c_str() + 150);  // in place would overlap; the rule reallocates here
  EXPECT_EQ(text.View(), "tail");
  text.Assign("hello world");
  text.Assign(text.c_str() + 6);  // fits: moved within the same block
  EXPECT_EQ(text.View(), "world");
}

TEST(TextBuffer, CopiesAreIndependent) {
  TextBuffer a("first");
  TextBuffer b(a);
  b.Assign("second");
  EXPECT_EQ(a.View(), "first");
  TextBuffer c;
  c = std::move(b);
  EXPECT_EQ(c.View(), "second");
}

// Removing characters: refusals leave the text as it was; a text that shrinks far below its
// block moves to a smaller one, as with Assign.
TEST(TextBuffer, RemoveLastAndDelete) {
  struct Case {
    const char* text;
    int32_t position;  // -2: RemoveLast
    int32_t count;
    bool done;
    const char* after;
  };
  const Case cases[] = {
      {"abc", -2, 0, true, "ab"},         {"", -2, 0, false, ""},
      {"abcdef", 1, 2, true, "adef"},     {"abcdef", 4, 2, true, "abcd"},
      {"abcdef", 0, 6, true, ""},         {"abcdef", 5, 2, false, "abcdef"},
      {"abcdef", -1, 2, false, "abcdef"}, {"abcdef", 2, 0, false, "abcdef"},
      {"abcdef", 2, -1, false, "abcdef"}, {"abcdef", 6, 1, false, "abcdef"},
  };
  for (const Case& c : cases) {
    TextBuffer text(c.text);
    const bool done = c.position == -2 ? text.RemoveLast() : text.Delete(c.position, c.count);
    EXPECT_EQ(done, c.done) << c.text << " " << c.position << " " << c.count;
    EXPECT_EQ(text.View(), c.after) << c.text << " " << c.position << " " << c.count;
    EXPECT_EQ(text.c_str()[text.Length()], '\0');
  }
  TextBuffer long_text(std::string(400, 'x'));
  EXPECT_EQ(long_text.Capacity(), 500);
  ASSERT_TRUE(long_text.Delete(0, 350));
  EXPECT_EQ(long_text.Capacity(), 150);
  ASSERT_TRUE(long_text.RemoveLast());
  EXPECT_EQ(long_text.View(), std::string(49, 'x'));
  EXPECT_EQ(long_text.Capacity(), 150);
}

TEST(MemBlock, ResizeReportsWhetherABlockIsHeld) {
  MemBlock block;
  EXPECT_TRUE(block.Empty());
  EXPECT_FALSE(block.Resize(0));  // an empty block resized to 0 has no block
  ASSERT_TRUE(block.Resize(16));
  EXPECT_EQ(block.Size(), 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(block.Data()[i], 0);
  block.Data()[0] = 7;
  ASSERT_TRUE(block.Resize(16));  // same size: the contents stay
  EXPECT_EQ(block.Data()[0], 7);
  ASSERT_TRUE(block.Resize(32));  // new size: a fresh, zeroed block
  EXPECT_EQ(block.Data()[0], 0);
  EXPECT_FALSE(block.Resize(-5));
  EXPECT_TRUE(block.Empty());
  EXPECT_EQ(block.Size(), 0);
  block.Resize(8);
  block.Free();
  EXPECT_TRUE(block.Empty());
  EXPECT_EQ(block.Size(), 0);
}

TEST(MemBlock, AllocationFailureIsReportedNotThrown) {
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = rlim_t{1} << 30;  // 1 GiB of address space for this test
  ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
  MemBlock block;
  block.Resize(10);
  bool resized = block.Resize(0x7FFFFFFF);
  setrlimit(RLIMIT_AS, &saved);
  EXPECT_FALSE(resized);
  EXPECT_TRUE(block.Empty());
  EXPECT_EQ(block.Size(), 0);
}

}  // namespace
}  // namespace vellumora::util
