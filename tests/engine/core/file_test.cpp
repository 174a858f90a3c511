/*
 * Checks appending to and reading whole files in a scratch folder that is removed after each test.
 * A missing file must stay distinguishable from an empty one.
 */
#include "engine/core/file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_folder.h"

namespace engine {
namespace {

struct FileFixture : testing::Test {
  std::filesystem::path folder = testing_support::ScratchFolder("file_test");
  void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(FileFixture, AppendsMakeTheFileAndAReadGivesBackEveryByte) {
  const std::filesystem::path file = folder / "bytes.bin";
  // The explicit length of 5 keeps what follows the NUL; from the literal alone the string would
  // end after "a".
  const std::string first("a\0b\r\n", 5), second(40000, 'x');  // a NUL, a CR, and more than one read's buffer
  ASSERT_TRUE(AppendToFile(file, first));
  ASSERT_TRUE(AppendToFile(file, second));
  EXPECT_EQ(ReadWholeFile(file), first + second);
}

TEST_F(FileFixture, NothingIsReadOrAppendedWhereNoFileCanBe) {
  EXPECT_EQ(ReadWholeFile(folder / "absent.json"), std::nullopt);
  // An append creates a missing file but not a missing folder.
  EXPECT_FALSE(AppendToFile(folder / "no-such-folder" / "events.jsonl", "line\n"));
  EXPECT_EQ(ReadWholeFile(folder / "no-such-folder" / "events.jsonl"), std::nullopt);
}

TEST_F(FileFixture, AnEmptyFileReadsAsNoBytesNotAsNothing) {
  ASSERT_TRUE(AppendToFile(folder / "empty", ""));
  EXPECT_EQ(ReadWholeFile(folder / "empty"), std::string());
}

}  // namespace
}  // namespace engine
