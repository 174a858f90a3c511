/*
 * Runs SettingsStore against real files in a new temporary folder for each test. The usual path is
 * to put bytes or links in place, open a store, change and save it, then open a second store on
 * the same folder, which can know only what reached the disk. Messages are read through
 * LogCapture, and their wording is part of what is tested. Faults come from DiskWriter subclasses
 * handed to the store: they cut a save short, refuse a step or plant a link, and otherwise pass
 * the call on to the real writer.
 */
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads in binary so bytes compare exactly. A missing file and an empty one both come back as
// empty text, so a caller that cares must test for the file as well.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteRaw(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<fs::path> FilesStartingWith(const fs::path& directory, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

std::size_t Occurrences(const std::string& text, const std::string& fragment) {
  std::size_t count = 0;
  for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
  return count;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    std::string pattern = (fs::temp_directory_path() / "settings_store_test_XXXXXX").string();
    // mkdtemp writes the unique suffix over the six X characters in place, so it needs the mutable
    // buffer, and pattern holds the real path only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
  }
  void TearDown() override {
    fs::remove_all(_dir);
    Log::SetEcho(true);
  }
  fs::path SettingsFile() const { return _dir / SettingsStore::kFileName; }

  fs::path _dir;
};

TEST_F(SettingsStoreTest, IntsAndStringsSurviveAReopen) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"Gold", 0}, {"Stage", 41}, {"Debt", -17}, {"Lowest", INT_MIN}, {"Highest", INT_MAX}};
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"Empty", ""},
      {"Plain", "smile"},
      {"Unicode", "зубы · 歯 · 🦷"},
      {"Escapes", "quote \" backslash \\ tab \t newline \n end"},
      {"ключ 🔑", "a non-ASCII key"},
  };
  {
    // The inner scope ends this store before the next one opens, so the values checked below must
    // come from the file.
    SettingsStore store(_dir);
    for (const auto& [key, value] : ints) store.SetInt(key, value);
    for (const auto& [key, value] : strings) store.SetString(key, value);
    ASSERT_TRUE(store.Save());
  }
  SettingsStore reopened(_dir);
  for (const auto& [key, value] : ints) {
    EXPECT_EQ(reopened.KindOf(key), SettingsStore::ValueKind::Int) << key;
    EXPECT_EQ(reopened.GetInt(key, 12345), value) << key;
  }
  for (const auto& [key, value] : strings) {
    EXPECT_EQ(reopened.KindOf(key), SettingsStore::ValueKind::String) << key;
    EXPECT_EQ(reopened.GetString(key, "fallback"), value) << key;
  }
}

TEST_F(SettingsStoreTest, DeletingAndOverwritingReachTheFile) {
  {
    SettingsStore store(_dir);
    store.SetInt("Stage", 3);
    store.SetInt("Gold", 10);
    store.SetString("SelectedToothSkin", "gold");
    store.Save();
    store.DeleteKey("Gold");
    store.DeleteKey("NeverThere");
    store.SetInt("SelectedToothSkin", 2);  // a new type replaces the old one
    EXPECT_FALSE(store.HasKey("Gold"));
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
  }
  SettingsStore reopened(_dir);
  EXPECT_TRUE(reopened.HasKey("Stage"));
  EXPECT_FALSE(reopened.HasKey("Gold"));
  EXPECT_EQ(reopened.GetInt("Gold", 7), 7);
  EXPECT_EQ(reopened.GetInt("SelectedToothSkin", 0), 2);

  reopened.DeleteAll();
  EXPECT_FALSE(reopened.HasKey("Stage"));
  ASSERT_TRUE(reopened.Save());
  EXPECT_FALSE(SettingsStore(_dir).HasKey("Stage"));
}

TEST_F(SettingsStoreTest, HandEditedValuesOfTheWrongTypeAreReportedNotUsed) {
  // One file holds several kinds of wrong value next to a good Stage, so a bad entry must not cost
  // the good one. 3000000000 is a whole number but lies above 2147483647, the largest 32-bit int.
  WriteRaw(SettingsFile(), R"({ "Debug_Stage": "3", "HUD_Hidden": true, "Scale": 1.5, "Big": 3000000000,
                                "Nothing": null, "List": [1], "Stage": 4 })");
  LogCapture log;
  SettingsStore store(_dir);

  struct Case {
    std::string key;
    std::string reason;
  };
  const std::vector<Case> notInts = {{"Debug_Stage", "holds a string, not an integer"},
                                     {"HUD_Hidden", "holds a boolean (true), not an integer"},
                                     {"Scale", "holds a float (1.5), not an integer"},
                                     {"Big", "holds an integer too large for an int (3000000000)"},
                                     {"Nothing", "holds null"},
                                     {"List", "holds a list"},
                                     {"Missing", "missing"}};
  for (const Case& c : notInts) {
    std::string whyNot;
    EXPECT_EQ(store.TryGetInt(c.key, &whyNot), std::nullopt) << c.key;
    EXPECT_TRUE(whyNot.starts_with(c.reason)) << c.key << ": " << whyNot;
    // The same read is made twice because the counts below stay at one only if the store remembers
    // which keys it has warned about.
    EXPECT_EQ(store.GetInt(c.key, -5), -5) << c.key;
    EXPECT_EQ(store.GetInt(c.key, -5), -5) << c.key;
  }
  EXPECT_EQ(store.KindOf("Scale"), SettingsStore::ValueKind::Other);
  // The mismatch works the other way too: an integer read as a string yields the fallback, and
  // this single read causes the one Stage warning counted below.
  EXPECT_EQ(store.GetString("Stage", "none"), "none");
  EXPECT_EQ(store.GetInt("Stage", 0), 4);

  // One warning per bad key however often it is read; a missing key is quiet.
  EXPECT_EQ(Occurrences(log.Text(), "SettingsStore:: \"Debug_Stage\" holds a string, not an integer; using -5"), 1u);
  EXPECT_EQ(Occurrences(log.Text(), "SettingsStore:: \"Scale\""), 1u);
  EXPECT_EQ(Occurrences(log.Text(), "SettingsStore:: \"Stage\" holds an integer"), 1u);
  EXPECT_FALSE(log.Contains("Missing"));

  // Writing the key fixes it; untouched hand edits are written back as they were.
  store.SetInt("Debug_Stage", 3);
  EXPECT_EQ(store.GetInt("Debug_Stage", -5), 3);
  ASSERT_TRUE(store.Save());
  SettingsStore reopened(_dir);
  EXPECT_EQ(reopened.GetInt("Debug_Stage", -5), 3);
  EXPECT_EQ(reopened.KindOf("Scale"), SettingsStore::ValueKind::Other);
  EXPECT_NE(ReadAll(SettingsFile()).find("1.5"), std::string::npos);
}

// `levels` lists and objects, one inside the other, counting the settings object itself.
std::string NestedSettings(int levels) {
  // The object is one level and the brackets make up the rest: levels 3 gives {"Deep": [[1]]}.
  // levels must be at least 1, since 0 would turn into a huge size here.
  const auto inner = static_cast<std::size_t>(levels - 1);
  return "{\"Deep\": " + std::string(inner, '[') + "1" + std::string(inner, ']') + "}";
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsSetAsideAndDefaultsAreUsed) {
  struct Case {
    std::string name;
    std::string bytes;
    std::string reason;
  };
  // The size case is 10 bytes of opening text, the limit minus 11 letters, and 2 closing bytes,
  // which is the limit plus 1. The first nesting case is likewise one past its limit. 1e400 is
  // valid JSON syntax but exceeds the largest double, about 1.8e308.
  const std::vector<Case> cases = {
      {"cut short", R"({"Stage": 3,)", "parse error"},
      {"empty", "", "parse error"},
      {"a list", "[1, 2]", "it holds a list, not an object"},
      {"a string", "\"just text\"", "it holds a string, not an object"},
      {"bad UTF-8", "{\"Gold\": \"\xff\xfe\"}", "ill-formed UTF-8"},
      {"trailing text", "{\"Gold\": 1} trailing", "parse error"},
      {"a number beyond double range", R"({"Stage": 3, "Gold": 1e400})", "number overflow"},
      {"a negative one", R"({"Gold": -1e400})", "number overflow"},
      {"one level too deep", NestedSettings(SettingsStore::kMaxNesting + 1), "nested deeper than 32 levels"},
      {"100000 levels deep", NestedSettings(100000), "nested deeper than 32 levels"},
      {"one byte too large", "{\"Gold\": \"" + std::string(SettingsStore::kMaxFileBytes - 11, 'a') + "\"}",
       "larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    WriteRaw(SettingsFile(), c.bytes);
    LogCapture log;

    SettingsStore store(_dir);
    EXPECT_FALSE(store.HasKey("Stage"));
    EXPECT_FALSE(store.HasKey("Gold"));
    const auto aside = FilesStartingWith(_dir, "settings.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // Compares through a bool so that a mismatch does not print a megabyte of text.
    EXPECT_TRUE(ReadAll(aside[0]) == c.bytes);
    EXPECT_FALSE(fs::exists(SettingsFile()));
    EXPECT_EQ(Occurrences(log.Text(), "SettingsStore:: "), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("is unreadable (")) << log.Text();
    EXPECT_TRUE(log.Contains(c.reason)) << log.Text();
    EXPECT_TRUE(log.Contains(aside[0].filename().string())) << log.Text();

    store.SetInt("Stage", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(_dir).GetInt("Stage", 0), 1);
  }
}

TEST_F(SettingsStoreTest, AnythingButAFileIsSetAsideAndSaidWhatItIs) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;
    fs::file_type type;
    std::string said;
  };
  // Reading before looking at the type would hang here: /dev/zero never ends, and a blocking open
  // of a FIFO waits for a writer. For the link, the message names what it leads to, a device,
  // while the type expected aside is symlink, because the link itself is moved and not its target.
  const std::vector<Case> cases = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory,
       "(it is a folder, not a file)"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::symlink,
       "(it is a device, not a file)"},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo,
       "(it is a FIFO, not a file)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    c.make(SettingsFile());
    LogCapture log;

    SettingsStore store(_dir);
    EXPECT_EQ(Occurrences(log.Text(), "SettingsStore:: "), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("settings.json is unreadable " + c.said)) << log.Text();
    const auto aside = FilesStartingWith(_dir, "settings.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::symlink_status(aside[0]).type(), c.type);

    store.SetInt("Stage", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SettingsFile())));
    EXPECT_EQ(SettingsStore(_dir).GetInt("Stage", 0), 1);
  }
}

TEST_F(SettingsStoreTest, HandEditedListsAndObjectsAreSavedNoLargerThanTheyCame) {
  std::string grid = "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]";
  // The settings object is level 1 and the 20 numbers sit in a list at level 2, so the loop starts
  // at 2 and adds 30 more lists for a limit of 32. The deepest list is then at level 32, which is
  // still accepted.
  for (int level = 2; level < SettingsStore::kMaxNesting; ++level) grid = "[" + grid + "]";
  const std::string bytes = R"({"Grid":)" + grid + R"(,"Map":{"a":{"b":[true,null,1.5,"x"]}}})";
  WriteRaw(SettingsFile(), bytes);
  {
    SettingsStore store(_dir);
    ASSERT_EQ(store.KindOf("Grid"), SettingsStore::ValueKind::Other);
    store.SetInt("Stage", 1);
    ASSERT_TRUE(store.Save());
  }
  const std::string saved = ReadAll(SettingsFile());
  // The new entry with its comma takes about 10 bytes. Putting the 20 numbers on lines of their
  // own, indented by their depth, would add hundreds of bytes and exceed the allowance of 32.
  EXPECT_LE(saved.size(), bytes.size() + 32) << saved;
  const nlohmann::json original = nlohmann::json::parse(bytes);
  const nlohmann::json reread = nlohmann::json::parse(saved);
  EXPECT_EQ(reread["Grid"], original["Grid"]);
  EXPECT_EQ(reread["Map"], original["Map"]);
  EXPECT_EQ(reread["Stage"], 1);
}

TEST_F(SettingsStoreTest, TwoCorruptFilesInOneSecondAreBothKept) {
  for (int i = 0; i < 2; ++i) {
    WriteRaw(SettingsFile(), "{broken " + std::to_string(i));
    // Opening alone moves the broken file aside and leaves settings.json free for the next pass.
    // Were both passes to pick the same name, the second move could replace the first file and
    // only one would remain.
    SettingsStore store(_dir);
  }
  EXPECT_EQ(FilesStartingWith(_dir, "settings.json.corrupt-").size(), 2u);
}

// Stops the save dead at one step, as a crash or power cut would: whatever reached the disk stays.
struct PowerCut {};

// Listed in the order a save reaches them: the temporary file is written first, then renamed over
// the settings file.
enum class CutAt { WritingTemporary, BeforeRename, AfterRename };

class CuttingDisk : public DiskWriter {
 public:
  CutAt at;
  std::size_t bytesBeforeCut = 0;

  // substr clamps to the available length, so a bytesBeforeCut of 0 leaves an empty temporary file
  // and 100000 a complete one. The cut comes after the base writer returns, with the rename still
  // ahead. For the later cut points the write goes through untouched.
  bool WriteAndSync(const fs::path& file, std::string_view bytes, std::string& error) override {
    if (at != CutAt::WritingTemporary) return DiskWriter::WriteAndSync(file, bytes, error);
    DiskWriter::WriteAndSync(file, bytes.substr(0, bytesBeforeCut), error);
    throw PowerCut{};
  }
  // A cut before the rename leaves a finished temporary beside the old file; a cut after it leaves
  // the new content in place although Save never returns normally.
  bool Rename(const fs::path& from, const fs::path& to, std::string& error) override {
    if (at == CutAt::BeforeRename) throw PowerCut{};
    DiskWriter::Rename(from, to, error);
    if (at == CutAt::AfterRename) throw PowerCut{};
    return true;
  }
};

TEST_F(SettingsStoreTest, ACrashMidSaveLeavesTheOldOrTheNewFileWhole) {
  {
    SettingsStore first(_dir);
    first.SetInt("Stage", 1);
    first.SetString("Name", "old");
    ASSERT_TRUE(first.Save());
  }
  const std::string oldBytes = ReadAll(SettingsFile());
  struct Case {
    CutAt at;
    std::size_t bytesBeforeCut;
    bool newContentExpected;
  };
  const std::vector<Case> cases = {{CutAt::WritingTemporary, 0, false},  {CutAt::WritingTemporary, 1, false},
                                   {CutAt::WritingTemporary, 20, false}, {CutAt::WritingTemporary, 100000, false},
                                   {CutAt::BeforeRename, 0, false},      {CutAt::AfterRename, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cut at step " << static_cast<int>(c.at) << " after " << c.bytesBeforeCut);
    WriteRaw(SettingsFile(), oldBytes);
    auto disk = std::make_shared<CuttingDisk>();
    disk->at = c.at;
    disk->bytesBeforeCut = c.bytesBeforeCut;
    {
      SettingsStore doomed(_dir, disk);
      doomed.SetInt("Stage", 2);
      doomed.SetString("Name", "a much longer new name that makes the new file bigger than the old one");
      EXPECT_THROW(doomed.Save(), PowerCut);
    }

    LogCapture log;
    SettingsStore afterRestart(_dir);
    EXPECT_FALSE(log.Contains("unreadable")) << log.Text();
    // Only the cut after the rename may show the new values; Stage and Name are both checked so
    // that a mix of old and new cannot pass.
    EXPECT_EQ(afterRestart.GetInt("Stage", 0), c.newContentExpected ? 2 : 1);
    EXPECT_EQ(afterRestart.GetString("Name", "") == "old", !c.newContentExpected);
    // A temporary left by the cut must be gone once the next store is open, without waiting for a
    // save.
    EXPECT_FALSE(fs::exists(TemporaryPathFor(SettingsFile())));
  }
}

// Refuses one step the way a full disk or a failing device does; `openFails` refuses every read as
// a file the player may not read would (as root, a mode of 000 does not do it).
class FailingDisk : public DiskWriter {
 public:
  enum class Step { None, Write, Rename, SyncFolder } failing = Step::None;
  bool openFails = false;
  int writes = 0;

  int OpenForReading(const fs::path& file) override {
    if (!openFails) return DiskWriter::OpenForReading(file);
    errno = EACCES;
    return -1;
  }
  // Half the bytes are handed to the real writer before the refusal, so a failed save has a
  // partial file to clean up; returning false at once would not test that. The base call's own
  // error text is then replaced.
  bool WriteAndSync(const fs::path& file, std::string_view bytes, std::string& error) override {
    ++writes;
    if (failing != Step::Write) return DiskWriter::WriteAndSync(file, bytes, error);
    DiskWriter::WriteAndSync(file, bytes.substr(0, bytes.size() / 2), error);
    error = "cannot write " + file.string() + ": No space left on device";
    return false;
  }
  bool Rename(const fs::path& from, const fs::path& to, std::string& error) override {
    if (failing != Step::Rename) return DiskWriter::Rename(from, to, error);
    error = "cannot rename: Input/output error";
    return false;
  }
  bool SyncDirectory(const fs::path& directory, std::string& error) override {
    if (failing != Step::SyncFolder) return DiskWriter::SyncDirectory(directory, error);
    error = "cannot flush folder: Input/output error";
    return false;
  }
};

TEST_F(SettingsStoreTest, AFailingDiskIsReportedAndKeepsTheOldFile) {
  struct Case {
    FailingDisk::Step step;
    bool saved;
    std::string logged;
  };
  // A refused write or rename leaves the old file and counts as a failed save. A refused folder
  // flush comes when the new content is already in place, so Save still returns true, with a log
  // message, and the file holds 500.
  const std::vector<Case> cases = {
      {FailingDisk::Step::Write, false, "SettingsStore:: could not save"},
      {FailingDisk::Step::Rename, false, "Input/output error"},
      {FailingDisk::Step::SyncFolder, true, "SettingsStore:: saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    fs::remove(SettingsFile());
    auto disk = std::make_shared<FailingDisk>();
    SettingsStore store(_dir, disk);
    store.SetInt("Gold", 5);
    ASSERT_TRUE(store.Save());
    const std::string oldBytes = ReadAll(SettingsFile());

    store.SetInt("Gold", 500);
    disk->failing = c.step;
    LogCapture log;
    EXPECT_EQ(store.Save(), c.saved);
    EXPECT_EQ(store.FailedSaves(), c.saved ? 0 : 1);
    EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    EXPECT_FALSE(fs::exists(TemporaryPathFor(SettingsFile())));
    EXPECT_EQ(SettingsStore(_dir).GetInt("Gold", 0), c.saved ? 500 : 5);
    if (!c.saved) {
      EXPECT_EQ(ReadAll(SettingsFile()), oldBytes);
    }

    // Pending changes are written once the disk works again.
    EXPECT_EQ(store.HasUnsavedChanges(), !c.saved);
    disk->failing = FailingDisk::Step::None;
    // After a failed save this writes the pending 500; after the folder case nothing is pending
    // and Save simply returns true.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(_dir).GetInt("Gold", 0), 500);
  }
}

TEST_F(SettingsStoreTest, AFileThatCouldNotBeReadIsNeverOverwritten) {
  struct Case {
    std::string name;
    std::string bytes;
    bool openFails;
    bool renameFails;
  };
  // The first two files are valid JSON and fail only at opening; the third opens but ends after a
  // comma. What decides the outcome is renameFails: once the file has been moved aside saving is
  // allowed, otherwise the store must refuse to save.
  const std::vector<Case> cases = {{"cannot be opened", R"({"Stage": 3})", true, false},
                                   {"cannot be opened nor set aside", R"({"Stage": 3})", true, true},
                                   {"does not parse and cannot be set aside", R"({"Stage": 3,)", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    WriteRaw(SettingsFile(), c.bytes);
    auto disk = std::make_shared<FailingDisk>();
    disk->openFails = c.openFails;
    // The flags must be set before the store is built, because reading and setting aside happen in
    // its constructor.
    disk->failing = c.renameFails ? FailingDisk::Step::Rename : FailingDisk::Step::None;
    LogCapture log;
    SettingsStore store(_dir, disk);
    EXPECT_FALSE(store.HasKey("Stage"));
    EXPECT_EQ(Occurrences(log.Text(), "SettingsStore:: "), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("settings.json is unreadable (")) << log.Text();

    // The disk works again; only what the store knows about the file can stop the save now.
    disk->openFails = false;
    disk->failing = FailingDisk::Step::None;
    store.SetInt("Stage", 9);
    const auto aside = FilesStartingWith(_dir, "settings.json.corrupt-");
    if (c.renameFails) {
      EXPECT_TRUE(log.Contains("saving nothing this run")) << log.Text();
      EXPECT_TRUE(aside.empty());
      // The refusal lasts for this store even with a working disk: both attempts return false,
      // both count, and the bytes in the file stay untouched.
      EXPECT_FALSE(store.Save());
      EXPECT_FALSE(store.Save());
      EXPECT_EQ(store.FailedSaves(), 2);
      EXPECT_EQ(ReadAll(SettingsFile()), c.bytes);
    } else {
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadAll(aside[0]), c.bytes);
      EXPECT_TRUE(store.Save());
      EXPECT_EQ(SettingsStore(_dir).GetInt("Stage", 0), 9);
    }
  }
}

// Puts a link to a file outside the data folder where the save's temporary file goes: before the
// save starts (left there by someone else), or between the store's clean-up and its write.
class PlantingDisk : public DiskWriter {
 public:
  fs::path outside;
  bool plantMidSave = false;

  bool WriteAndSync(const fs::path& file, std::string_view bytes, std::string& error) override {
    // The argument is the temporary path, and create_symlink throws if something is already there,
    // so this also relies on the store having cleared it.
    if (plantMidSave) fs::create_symlink(outside, file);
    return DiskWriter::WriteAndSync(file, bytes, error);
  }
};

TEST_F(SettingsStoreTest, APlantedTemporaryLinkIsNeverFollowed) {
  const fs::path outside = _dir / "elsewhere" / "precious.txt";
  for (const bool plantMidSave : {false, true}) {
    SCOPED_TRACE(plantMidSave ? "planted mid-save" : "planted before the save");
    fs::remove_all(_dir);
    fs::create_directories(outside.parent_path());
    WriteRaw(outside, "precious");
    auto disk = std::make_shared<PlantingDisk>();
    disk->outside = outside;
    SettingsStore store(_dir, disk);
    // Planted after the store has opened, so a clean-up done on opening cannot have removed it and
    // Save has to.
    if (!plantMidSave) fs::create_symlink(outside, TemporaryPathFor(SettingsFile()));
    disk->plantMidSave = plantMidSave;

    store.SetInt("Stage", 2);
    // A link found before the write is removed and the save succeeds; one that appears just before
    // the write makes the save fail rather than write through it.
    EXPECT_EQ(store.Save(), !plantMidSave);
    EXPECT_EQ(ReadAll(outside), "precious");
    EXPECT_FALSE(fs::is_symlink(SettingsFile()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(TemporaryPathFor(SettingsFile()))));
    EXPECT_EQ(SettingsStore(_dir).GetInt("Stage", 0), plantMidSave ? 0 : 2);
  }
}

TEST_F(SettingsStoreTest, ALinkedSettingsFileStaysALinkAndSavesReachWhereItPoints) {
  const fs::path synced = _dir / "synced";
  struct Case {
    std::string name;
    std::vector<std::pair<fs::path, fs::path>> links;  // each link and what it points at
    fs::path file;                                     // where the settings really live
    bool fileExists;
  };
  // A relative target is resolved from the folder of the link, not from the working directory. In
  // the two-link case hop.json must be followed as well, or saves would replace it and never reach
  // mine.json.
  const std::vector<Case> cases = {
      {"an absolute link", {{"settings.json", synced / "mine.json"}}, synced / "mine.json", true},
      {"a relative link", {{"settings.json", "synced/mine.json"}}, synced / "mine.json", true},
      {"a link to a link",
       {{"settings.json", "hop.json"}, {"hop.json", "synced/mine.json"}},
       synced / "mine.json",
       true},
      {"a link to nothing yet", {{"settings.json", "synced/new.json"}}, synced / "new.json", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(_dir);
    fs::create_directories(synced);
    if (c.fileExists) WriteRaw(c.file, R"({"Stage": 3, "Gold": 7})");
    for (const auto& [link, target] : c.links) fs::create_symlink(target, _dir / link);
    LogCapture log;
    {
      SettingsStore store(_dir);
      EXPECT_EQ(store.GetInt("Gold", 0), c.fileExists ? 7 : 0);
      store.SetInt("Stage", 4);
      ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(log.Contains("settings.json is a link; saves go to ")) << log.Text();
    // A rename onto settings.json itself would replace the link with a plain file, so the save has
    // to go to the resolved path.
    EXPECT_TRUE(fs::is_symlink(SettingsFile()));
    EXPECT_EQ(nlohmann::json::parse(ReadAll(c.file))["Stage"], 4);
    EXPECT_EQ(SettingsStore(_dir).GetInt("Stage", 0), 4);
    EXPECT_EQ(FilesStartingWith(synced, c.file.filename().string() + ".tmp").size(), 0u);
  }
}

TEST_F(SettingsStoreTest, SavingWithoutChangesDoesNotTouchTheDisk) {
  auto disk = std::make_shared<FailingDisk>();
  SettingsStore store(_dir, disk);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(disk->writes, 0);
  store.SetInt("Gold", 1);
  store.Save();
  // Nothing has changed since the save above, so this one must not write and the count stays at 1.
  store.Save();
  EXPECT_EQ(disk->writes, 1);
}

TEST_F(SettingsStoreTest, TextThatIsNotUtf8IsRepairedAndStillSaved) {
  LogCapture log;
  SettingsStore store(_dir);
  store.SetString("Name", "ok\xff!");
  // The byte FF is never valid in UTF-8 and becomes U+FFFD, encoded as EF BF BD. The repair shows
  // up before any save, so memory and file agree.
  EXPECT_EQ(store.GetString("Name"), "ok\xEF\xBF\xBD!");
  EXPECT_TRUE(log.Contains("SettingsStore:: \"Name\" is not valid UTF-8"));
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(SettingsStore(_dir).GetString("Name"), "ok\xEF\xBF\xBD!");
}

TEST_F(SettingsStoreTest, TheBoundStoreIsTheGamesStoreUntilItsBindingEnds) {
  SettingsStore* const before = &SettingsStore::Instance();
  SettingsStore outer(_dir);
  SettingsStore inner;
  {
    // The binding lasts as long as the returned object, so it needs a name; a discarded result
    // would end it at once. Nested bindings end innermost first, each bringing back the store
    // before it.
    auto outerBinding = SettingsStore::Bind(outer);
    EXPECT_EQ(&SettingsStore::Instance(), &outer);
    {
      auto innerBinding = SettingsStore::Bind(inner);
      SettingsStore::Instance().SetInt("Stage", 9);
    }
    EXPECT_EQ(&SettingsStore::Instance(), &outer);
  }
  EXPECT_EQ(inner.GetInt("Stage", 0), 9);
  EXPECT_EQ(&SettingsStore::Instance(), before);
}

TEST_F(SettingsStoreTest, AMemoryOnlyStoreSavesNothing) {
  SettingsStore store;
  store.SetInt("Gold", 3);
  // Without a folder there is nothing to write, yet Save reports success and clears the pending
  // flag, so callers need no special case.
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetInt("Gold", 0), 3);
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
    // Copied into a string because a later setenv may invalidate the pointer getenv returned. A
    // variable that was unset leaves _old without a value, and the destructor then unsets it
    // again.
    if (const char* old = std::getenv(name)) _old = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(_old); }

 private:
  void Apply(const std::optional<std::string>& value) {
    // No value means unset, which differs from being set to empty text; the 1 lets setenv
    // overwrite.
    value ? ::setenv(_name, value->c_str(), 1) : ::unsetenv(_name);
  }
  const char* _name;
  std::optional<std::string> _old;
};

TEST_F(SettingsStoreTest, TheDefaultDataDirectoryFollowsXdgThenHome) {
  const std::string home = (_dir / "home").string();
  const std::string xdg = (_dir / "xdg").string();
  struct Case {
    std::optional<std::string> xdgValue;
    fs::path expected;
  };
  // An absolute XDG_DATA_HOME is followed; a relative path falls back to HOME as an unset variable
  // does.
  const std::vector<Case> cases = {{xdg, fs::path(xdg) / "smile-studio"},
                                   {std::nullopt, fs::path(home) / ".local/share/smile-studio"},
                                   {"relative/path", fs::path(home) / ".local/share/smile-studio"},
                                   {"", fs::path(home) / ".local/share/smile-studio"}};
  ScopedEnv homeEnv("HOME", home);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdgValue.value_or("(unset)"));
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
    const fs::path directory = DefaultDataDirectory();
    EXPECT_EQ(directory, c.expected);
    // The test creates neither home nor xdg, so the function itself must make the folder and its
    // parents.
    EXPECT_TRUE(fs::is_directory(directory));
  }
}

}  // namespace
}  // namespace engine
