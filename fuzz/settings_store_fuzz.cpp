// Feeds arbitrary bytes to the settings store as settings.json, through its real load path, and
// saves. The store must either take the file or set it aside byte for byte; a file it takes must
// save to one that loads again with the same values, no more than a few times its size, and saving
// that again must give the same bytes. Arbitrary text stored under a key must survive a reopen.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;

// Floats are the worst case: "1e14" is written back as "100000000000000.0".
constexpr std::size_t kMaxGrowth = 4;
constexpr std::size_t kMaxOverhead = 16;

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "settings_store_fuzz: %s\n", what);
  std::abort();
}

// One folder for the whole session, in memory when /dev/shm is there: the store flushes every save.
struct Folder {
  fs::path path;
  Folder() {
    engine::Log::SetEcho(false);
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "settings_store_fuzz_XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "cannot make a folder to work in");
    path = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  void Clear() const {
    const std::vector<fs::directory_entry> entries(fs::directory_iterator(path), fs::directory_iterator{});
    for (const auto& entry : entries) fs::remove_all(entry.path());
  }
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> SetAside(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("settings.json.corrupt-")) found.push_back(entry.path());
  }
  return found;
}

// A key the file does not hold.
std::string FreshKey(const nlohmann::json& values) {
  std::string key = "fuzz";
  while (values.contains(key)) key += "+";
  return key;
}

// Makes the store write even though its values are those it read.
void ForceSave(SettingsStore& store, const std::string& freshKey) {
  store.SetInt(freshKey, 0);
  store.DeleteKey(freshKey);
  Check(store.Save(), "a store that read its file could not save it");
}

void CheckSameValues(const SettingsStore& store, const nlohmann::json& values) {
  for (const auto& [key, value] : values.items()) {
    Check(store.HasKey(key), "a key of the file is missing");
    if (value.is_string()) Check(store.TryGetString(key) == value.get<std::string>(), "a string changed");
    if (const auto number = store.TryGetInt(key)) Check(value == *number, "an integer changed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folder folder;
  folder.Clear();
  const fs::path file = folder.path / SettingsStore::kFileName;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary) << input;

  SettingsStore store(folder.path);
  if (const auto aside = SetAside(folder.path); !aside.empty()) {
    Check(aside.size() == 1 && ReadAll(aside[0]) == input, "a refused file was not kept byte for byte");
    Check(!fs::exists(file), "a refused file was left in place");
    return 0;
  }

  const nlohmann::json original = nlohmann::json::parse(input);
  Check(original.is_object(), "the store took a file that is not an object");
  CheckSameValues(store, original);
  const std::string key = FreshKey(original);
  ForceSave(store, key);
  const std::string saved = ReadAll(file);
  Check(saved.size() <= kMaxGrowth * input.size() + kMaxOverhead, "saving made the file absurdly larger");
  Check(nlohmann::json::parse(saved) == original, "saving changed a value");

  SettingsStore reopened(folder.path);
  Check(SetAside(folder.path).empty(), "the store refused a file it saved itself");
  CheckSameValues(reopened, original);
  ForceSave(reopened, key);
  Check(ReadAll(file) == saved, "saving a saved file changed it");

  // The input again, as text a key holds: bytes that are not UTF-8 are stored repaired.
  reopened.SetString(key, input);
  const std::string stored = reopened.GetString(key);
  Check(reopened.Save(), "a store could not save a string");
  Check(SettingsStore(folder.path).TryGetString(key) == stored, "a stored string changed on a reopen");
  return 0;
}
