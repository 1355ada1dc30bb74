/*
 * Checks the UTF-8 path helpers, first on bytes alone and then on real files. The conversion tests
 * run tables of accepted and refused sequences through Utf16FromUtf8. The file tests make their
 * files in the scratch directory, add links, FIFOs and folders with shell commands, and pass the
 * paths to OpenFile, OpenRegularFile and RemoveHalfWritten. That setup and /dev/null need a POSIX
 * system.
 */
#include "base/open_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "testing/test_support.h"

namespace velmora {
namespace {

TEST(Utf16FromUtf8Test, ConvertsEveryFormExactly) {
  struct Case {
    const char* name;
    std::string text;
    std::u16string expected;
  };
  // The surrogate pair, worked through: F0 9F 8E AE decodes to 0x1F3AE; less 0x10000 that is
  // 0xF3AE, whose top ten bits give D83C and low ten bits DFAE.
  const Case cases[] = {
      {"empty", "", u""},
      {"ASCII", "frames/a.bmp", u"frames/a.bmp"},
      {"two bytes", "\xC3\x9C" "n\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9", u"\u00DCn\u00EFc\u00F8d\u00E9"},
      {"three bytes", "\xE3\x83\xAC\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x89.txt", u"\u30EC\u30B3\u30FC\u30C9.txt"},
      {"four bytes: a surrogate pair", "\xF0\x9F\x8E\xAE", u"\U0001F3AE"},
      {"the ends of each form", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       u"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
      {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Old contents must not survive the call; the empty case would show them.
    std::u16string out = u"stale";
    ASSERT_TRUE(Utf16FromUtf8(c.text, out));
    EXPECT_EQ(out, c.expected);
  }
}

TEST(Utf16FromUtf8Test, RefusesWhatIsNotUtf8) {
  // The refusals come from different checks: C0 is no accepted lead, E0 80 AF decodes to 0x2F,
  // below the 0x800 its form requires, ED A0 80 gives 0xD800, and F4 90 80 80 gives 0x110000.
  const struct {
    const char* name;
    // Held as std::string so that the NUL case can give its length; a plain literal would end at
    // the "a" and convert.
    std::string text;
  } cases[] = {
      {"a lone continuation byte", "a\x80"},
      {"a lead without its continuation", "\xC3"},
      {"a lead cut short at the end", "\xE3\x83"},
      {"a lead followed by ASCII", "\xE3\x83z"},
      {"overlong two bytes", "\xC0\xAF"},
      {"overlong three bytes", "\xE0\x80\xAF"},
      {"overlong four bytes", "\xF0\x80\x80\xAF"},
      {"a high surrogate", "\xED\xA0\x80"},
      {"a low surrogate", "\xED\xBF\xBF"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
      {"a five-byte lead", "\xF8\x88\x80\x80\x80"},
      {"the byte FF", "\xFF"},
      {"a NUL", std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    std::u16string out;
    EXPECT_FALSE(Utf16FromUtf8(c.text, out)) << c.name;
  }
}

TEST(OpenFileTest, OpensNamesOutsideAsciiAndRefusesANulInTheName) {
  // The literal is split before c and d because a hex escape takes in every hex digit after it.
  const std::string path = testing::WriteScratchFile("\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9.txt", "abc");
  std::FILE* file = OpenFile(path, "rb");
  ASSERT_NE(file, nullptr);
  char text[4] = {};
  EXPECT_EQ(std::fread(text, 1, 3, file), 3u);
  EXPECT_STREQ(text, "abc");
  std::fclose(file);

  errno = 0;
  EXPECT_EQ(OpenFile(path + std::string(1, '\0') + "more", "rb"), nullptr)
      << "a name must not be cut short at a NUL";
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_EQ(OpenFile(testing::ScratchDir() + "/missing.txt", "rb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

// What the program reads whole must be a regular file: a FIFO with no writer
// would hold the start for ever. A symbolic link is followed.
TEST(OpenFileTest, ARegularFileIsOpenedAndAnythingElseRefusedWithAReason) {
  const std::string file = testing::WriteScratchFile("regular.txt", "abc");
  const std::string dir = testing::ScratchDir();
  // mkfifo and ln fail on a name that exists, so leftovers of an earlier run go first.
  ASSERT_EQ(std::system(("cd '" + dir + "' && rm -f fifo link && mkfifo fifo && ln -s '" + file + "' link").c_str()), 0);
  const struct {
    std::string path;
    const char* why;  // empty: opened
  } cases[] = {
      {file, ""},
      {dir + "/link", ""},
      {dir + "/fifo", "a FIFO, not a regular file"},
      {"/dev/null", "a device, not a regular file"},
      {dir, std::strerror(EISDIR)},
      {dir + "/missing", std::strerror(ENOENT)},
  };
  for (const auto& c : cases) {
    std::string why = "left over";
    // A FIFO that got past the check would block here, waiting for a writer, instead of failing
    // the test.
    std::FILE* opened = OpenRegularFile(c.path, "rb", why);
    EXPECT_EQ(why, c.why) << c.path;
    EXPECT_EQ(opened != nullptr, why.empty()) << c.path;
    if (opened != nullptr) std::fclose(opened);
  }
}

TEST(OpenFileTest, WhatAFailedWriteLeftGoesOnlyWhenThePathIsARegularFile) {
  const std::string file = testing::WriteScratchFile("cut \xC3\xA9.bmp", "BM");
  const std::string target = testing::WriteScratchFile("linked.bmp", "BM");
  const std::string dir = testing::ScratchDir();
  ASSERT_EQ(std::system(("cd '" + dir + "' && rm -rf cut-fifo cut-link cut-folder && mkfifo cut-fifo && ln -s '" +
                         target + "' cut-link && mkdir cut-folder").c_str()),
            0);
  const struct {
    std::string path;
    bool goes;
  } cases[] = {
      {file, true},
      // Through a link the bytes went to another file, which is not this
      // path's to take away; nor is a FIFO or a folder.
      {dir + "/cut-link", false},
      {dir + "/cut-fifo", false},
      {dir + "/cut-folder", false},
      {dir + "/missing", false},
  };
  for (const auto& c : cases) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a removed link is noticed even while its target
    // remains.
    const bool was = std::filesystem::symlink_status(c.path, ec).type() != std::filesystem::file_type::not_found;
    RemoveHalfWritten(c.path);
    const bool is = std::filesystem::symlink_status(c.path, ec).type() != std::filesystem::file_type::not_found;
    // A missing path gives was = false, so it must still be absent afterwards; the call must not
    // create anything.
    EXPECT_EQ(is, was && !c.goes) << c.path;
  }
  EXPECT_TRUE(std::filesystem::exists(target)) << "the file behind the link stays";
}

}  // namespace
}  // namespace velmora
