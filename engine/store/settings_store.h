// The game's persistent key-value settings: integers and strings kept in one JSON object in
// `settings.json` under the data directory, which testers may edit by hand ("Debug_Stage": 3).
// Changes stay in memory until Save, which replaces the file whole (atomic_file.h); a settings.json
// that is a link stays one, and saves go to the file it points at. A file that cannot be read or
// does not parse is set aside and the store starts empty; when it cannot be set aside either, the
// run saves nothing rather than overwrite it. Not thread-safe; no other value types.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/atomic_file.h"

namespace engine {

// $XDG_DATA_HOME/smile-studio (when set to an absolute path), else $HOME/.local/share/smile-studio.
// Created when absent; a failure to create it is logged and the path is returned anyway.
std::filesystem::path DefaultDataDirectory();

class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.json";
  // A larger file, or one with lists and objects nested deeper (the settings object counts as one
  // level), is set aside as unreadable.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;
  static constexpr int kMaxNesting = 32;

  // What a key holds. `Other` is a hand-edited float, boolean, null, list, object or an integer
  // too large for an int: kept in the file as it is, but every typed read of it is an error.
  // Nothing is converted: a hand-written "3" is text, not the integer 3.
  enum class ValueKind { Missing, Int, String, Other };

  // ---- Opening
  // A store backed by `directory`/settings.json; creates the folder when absent and reads the
  // file now. `disk` performs the writes (tests pass one that fails); null means the real disk.
  explicit SettingsStore(std::filesystem::path directory, std::shared_ptr<DiskWriter> disk = nullptr);
  // A store that lives in memory only: Save succeeds and writes nothing.
  SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
  // The settings file, or an empty path for a memory-only store.
  const std::filesystem::path& FilePath() const { return _file; }

  // ---- The game's one store, read from anywhere
  class Binding;
  // The bound store; with none bound, a memory-only store (said once in the log).
  static SettingsStore& Instance();
  // Opens the store of `directory`, keeps it for the rest of the run and binds it (the app does
  // this once with the data directory); `disk` as for the constructor.
  static SettingsStore& Open(const std::filesystem::path& directory, std::shared_ptr<DiskWriter> disk = nullptr);
  // Binds `store` (owned by the caller) until the returned guard goes, which restores the previous one.
  [[nodiscard]] static Binding Bind(SettingsStore& store);

  // ---- Reading (a key is looked up where it stands: a literal key costs no copy)
  bool HasKey(std::string_view key) const;
  ValueKind KindOf(std::string_view key) const;
  // The integer under `key`, or nullopt when it is missing or holds another type; `whyNot`, when
  // given, receives the reason ("missing", "holds a string, not an integer").
  std::optional<int> TryGetInt(std::string_view key, std::string* whyNot = nullptr) const;
  std::optional<std::string> TryGetString(std::string_view key, std::string* whyNot = nullptr) const;
  // The value, or `fallback` when missing (quietly) or of another type (with one warning line
  // per key until the key is written again).
  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, const std::string& fallback = "") const;

  // ---- Writing (in memory until Save)
  // Replaces whatever the key held, whatever its type.
  void SetInt(const std::string& key, int value);
  // Text should be UTF-8; bytes that are not are stored as U+FFFD, with a warning line.
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // ---- Flushing
  // Writes every value to the file when something changed since the last successful save.
  // False when the disk refused, or the file could be neither read nor set aside ("SettingsStore::
  // ..." says why): the old file stays intact and the changes stay pending, so the next Save tries again.
  bool Save();
  bool HasUnsavedChanges() const { return _unsaved; }
  // How many Saves returned false so far.
  int FailedSaves() const { return _failedSaves; }

 private:
  void Load();
  void SetAsideUnreadableFile(const std::string& reason);
  void Write(const std::string& key, nlohmann::json value);
  void ReportWrongType(std::string_view key, const std::string& why) const;

  std::filesystem::path _file;
  // Where saves go: `_file`, or the file it links to.
  std::filesystem::path _target;
  std::shared_ptr<DiskWriter> _disk;
  nlohmann::json _values = nlohmann::json::object();
  bool _unsaved = false;
  // Why this run saves nothing (the file could be neither read nor set aside); empty when it saves.
  std::string _savingOff;
  int _failedSaves = 0;
  mutable std::set<std::string> _reportedKeys;
};

// Keeps a store bound as the game's one store while it lives.
class SettingsStore::Binding {
 public:
  explicit Binding(SettingsStore* previous) : _previous(previous) {}
  ~Binding();
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

 private:
  SettingsStore* _previous;
};

}  // namespace engine
