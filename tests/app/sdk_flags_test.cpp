// The command line's SDK settings: an --sdk file over the run's defaults (short delays in the
// window, none elsewhere), the data folder's remote_config.json as the decision when no file is
// given, --offline, and refusals that name the file and the key.
#include "app/sdk_flags.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace app {
namespace {

// The temporary folder takes the place of the data folder that ReadSdkSettings searches.
// GoogleTest builds a new fixture for each test, so a remote_config.json written by one test
// cannot decide the outcome of another.
class SdkFlagsTest : public ::testing::Test {
 protected:
  ~SdkFlagsTest() override { std::filesystem::remove_all(folder); }

  // Returns the path as text because the tests pass it as the --sdk file and also expect it at the
  // front of error messages. The unnamed stream is destroyed at the end of its statement, so the
  // text is flushed and closed before anything reads it. Writing the same name again replaces the
  // content.
  std::string Write(const char* name, const char* text) {
    const std::filesystem::path file = folder / name;
    std::ofstream(file) << text;
    return file.string();
  }

  std::filesystem::path folder = [] {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string, and it holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "smile_sdk_flags_XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return std::filesystem::path(pattern);
  }();
};

TEST_F(SdkFlagsTest, AnSdkFileGoesOverTheRunsDefaultsAndOfflineGoesOverBoth) {
  std::string error;
  const auto window = ReadSdkSettings({}, /*window=*/true, folder, error);
  ASSERT_TRUE(window) << error;
  EXPECT_GT(window->core_delay_s, 0) << "the window shows its splash a moment";
  EXPECT_GT(window->decision_delay_s, 0);
  EXPECT_EQ(ReadSdkSettings({}, false, folder, error)->core_delay_s, 0) << "headless answers at once";

  const std::string file = Write("sdk.json", R"({"decision_delay_s": 2, "rewarded_ready": false})");
  // The file says nothing about online, so the false checked below can come from the offline flag
  // alone.
  const auto read = ReadSdkSettings({file, /*offline=*/true}, true, folder, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->decision_delay_s, 2);
  EXPECT_FALSE(read->rewarded_ready);
  EXPECT_EQ(read->core_delay_s, window->core_delay_s) << "keys the file leaves out keep the window's";
  EXPECT_FALSE(read->online);
}

TEST_F(SdkFlagsTest, RemoteConfigIsTheDecisionWhenNoSdkFileIsGiven) {
  Write(kRemoteConfigFile, R"({"faster_tools": true})");
  std::string error;
  const auto fromRemote = ReadSdkSettings({}, false, folder, error);
  ASSERT_TRUE(fromRemote) << error;
  ASSERT_TRUE(fromRemote->decision.has_value());
  EXPECT_EQ((*fromRemote->decision)["faster_tools"], true);

  const std::string file = Write("sdk.json", R"({"online": true})");
  const auto fromFile = ReadSdkSettings({file, false}, false, folder, error);
  ASSERT_TRUE(fromFile) << error;
  EXPECT_FALSE(fromFile->decision.has_value()) << "an --sdk file speaks for the whole stand-in";
}

TEST_F(SdkFlagsTest, ABadFileIsRefusedNamingTheFileAndTheKey) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;  // after the file's path
  };
  const Case cases[] = {
      {"sdk.json", R"({"core_delay": 1})", ": core_delay: unknown key"},
      {"sdk.json", R"({"online": "yes"})", ": online: expected true or false, got \"yes\""},
      {"sdk.json", R"({"decision_delay_s": -1})", ": decision_delay_s: expected a number of seconds >= 0, got -1"},
      {"sdk.json", "{not json", ": not valid JSON"},
      {kRemoteConfigFile, "[1, 2]", ": decision: expected an object of parameters or null, got [1,2]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Clears the remote config before each case, so the order of the table does not matter.
    // remove_all accepts a path that does not exist.
    std::filesystem::remove_all(folder / kRemoteConfigFile);
    const std::string file = Write(c.name, c.text);
    const bool isRemote = std::string(c.name) == kRemoteConfigFile;
    std::string error;
    // With an empty file option the reader falls back to the folder's remote config, so the last
    // case reaches the same kind of refusal by the other route.
    EXPECT_FALSE(ReadSdkSettings({isRemote ? "" : file, false}, false, folder, error));
    EXPECT_EQ(error, file + c.expected);
  }
  std::string error;
  // A file that was named must exist. The first test shows the contrast: an absent remote config
  // is no error.
  EXPECT_FALSE(ReadSdkSettings({(folder / "missing.json").string(), false}, false, folder, error));
  EXPECT_EQ(error, (folder / "missing.json").string() + ": cannot be read");
}

}  // namespace
}  // namespace app
