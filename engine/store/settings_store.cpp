/*
 * Loads one JSON object of settings into memory when a file-backed store is built, answers typed
 * reads from it and writes it back whole on Save. Loading also settles what Save depends on: the
 * path to write to and, when a bad file could not be moved away, the reason saving is off. Writes
 * and deletes touch only the in-memory object and raise the unsaved flag, which a successful Save
 * clears. One static pointer names the current store: Open and Bind set it, the Binding guard puts
 * the previous one back, and Instance falls back to a memory-only store while it is null.
 */
#include "engine/store/settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* kPrefix = "SettingsStore:: ";

void LogLine(LogLevel level, const std::string& text) { Log::Write(level, kPrefix + text); }

// An empty HOME counts as unset; the password database is asked next, and the working directory is
// the last resort.
std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

bool FitsInt(const nlohmann::json& value) {
  // The unsigned case comes first because the parser stores non-negative integers as unsigned, and
  // one above the int64 range would turn negative in the signed read below. 3000000000 is refused
  // here, as it exceeds 2147483647.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// The order matters: FitsInt has already taken the integers in range, so the next test sees only
// those out of range.
std::string Describe(const nlohmann::json& value) {
  if (FitsInt(value)) return "an integer";
  if (value.is_number_integer()) return "an integer too large for an int (" + value.dump() + ")";
  if (value.is_number_float()) return "a float (" + value.dump() + ")";
  if (value.is_boolean()) return std::string("a boolean (") + (value.get<bool>() ? "true" : "false") + ")";
  if (value.is_string()) return "a string";
  if (value.is_null()) return "null";
  return value.is_array() ? "a list" : "an object";
}

// nlohmann refuses to write invalid UTF-8; this keeps the text and swaps bad bytes for U+FFFD.
std::optional<std::string> RepairedUtf8(const std::string& text) {
  // The dump is run only to see whether it throws: strict UTF-8 checking is the library's default.
  // Valid text yields nullopt, so the caller can store its original.
  try {
    (void)nlohmann::json(text).dump();
    return std::nullopt;
  } catch (const nlohmann::json::type_error&) {
    // Dumping with the replace handler gives a quoted, escaped JSON string, and parsing that back
    // removes the quotes and escapes again.
    const std::string quoted = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(quoted).get<std::string>();
  }
}

// "[json.exception.parse_error.101] parse error at line 1..." reads better without its tag.
std::string WithoutExceptionTag(const std::string& message) {
  const auto tagEnd = message.find("] ");
  return message.starts_with("[json.exception.") && tagEnd != std::string::npos ? message.substr(tagEnd + 2) : message;
}

// The settings object in `bytes`, or nullopt with the reason in `why`.
std::optional<nlohmann::json> ParsedSettings(const std::string& bytes, std::string& why) {
  // Deeper files are refused while parsing, before writing them back could exhaust the stack.
  bool tooDeep = false;
  // The parser passes depth 0 when the outermost object opens, so depths 0 to 31 give the 32
  // permitted levels and an opening at depth 32 is one too many.
  const auto limitNesting = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    const bool opens =
        event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
    // The flag latches: returning false only discards the value and parsing runs on, so each later
    // callback discards too and nothing more is built.
    tooDeep = tooDeep || (opens && depth >= SettingsStore::kMaxNesting);
    return !tooDeep;
  };
  try {
    nlohmann::json parsed = nlohmann::json::parse(bytes, limitNesting);
    // Tested before the type, since a discarded result is not an object and would get the wrong
    // reason.
    if (tooDeep)
      why = "it is nested deeper than " + std::to_string(SettingsStore::kMaxNesting) + " levels";
    else if (!parsed.is_object())
      why = "it holds " + Describe(parsed) + ", not an object of settings";
    else
      return parsed;
  } catch (const nlohmann::json::exception& error) {
    // Malformed text, an empty file included, ends here.
    why = WithoutExceptionTag(error.what());
  }
  return std::nullopt;
}

// One top-level key a line, for hand editing; a hand-edited list or object stays on one line, as
// re-indenting it could make the file many times larger than the text it came from.
std::string Serialized(const nlohmann::json& values) {
  if (values.empty()) return "{}\n";
  std::string text = "{";
  // Put before each entry, so no comma trails the last one: {"a":1,"b":2} becomes "{", then "
  // "a": 1,", then "  "b": 2", then "}" on separate lines.
  const char* separator = "\n  ";
  for (const auto& [key, value] : values.items()) {
    text += separator + nlohmann::json(key).dump() + ": " + value.dump();
    separator = ",\n  ";
  }
  return text + "\n}\n";
}

// Where saves of `file` go: the end of its chain of links, so the links stay links.
std::filesystem::path LinkTarget(std::filesystem::path file) {
  constexpr int kMaxHops = 40;  // as many as Linux follows
  std::error_code error;
  // The hop limit ends a circular chain. A link to a missing file yields that missing path, so a
  // save can create it.
  for (int hop = 0; hop < kMaxHops && std::filesystem::is_symlink(file, error); ++hop) {
    const std::filesystem::path to = std::filesystem::read_symlink(file, error);
    if (error) break;
    // A relative link counts from the folder that holds it: data/settings.json pointing to
    // ../shared/s.json becomes data/../shared/s.json.
    file = to.is_absolute() ? to : file.parent_path() / to;
  }
  return file;
}

// Returned by reference so that callers can assign it; being a local static, it is ready even if
// used during static initialization.
SettingsStore*& BoundStore() {
  static SettingsStore* bound = nullptr;
  return bound;
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  std::filesystem::path base;
  // A relative XDG_DATA_HOME is ignored, so the data folder does not depend on the working
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    base = HomeDirectory() / ".local" / "share";
  }
  std::filesystem::path directory = base / "smile-studio";
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) LogLine(LogLevel::Error, "cannot create data directory " + directory.string() + ": " + error.message());
  return directory;
}

// ---- Opening

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::filesystem::path directory, std::shared_ptr<DiskWriter> disk)
    : _file(std::move(directory) / kFileName),
      _target(_file),
      _disk(disk ? std::move(disk) : std::make_shared<DiskWriter>()) {
  std::error_code error;
  std::filesystem::create_directories(_file.parent_path(), error);
  if (error) LogLine(LogLevel::Error, "cannot create " + _file.parent_path().string() + ": " + error.message());
  // Must come last: it reads through _disk and may change _target.
  Load();
}

void SettingsStore::Load() {
  std::string bytes;
  std::string why;
  const ReadOutcome read = ReadRegularFile(_file, kMaxFileBytes, *_disk, bytes, why);
  // Starts as an empty object so that an absent file takes the success path below and gives an
  // empty store.
  std::optional<nlohmann::json> parsed = nlohmann::json::object();
  if (read == ReadOutcome::Read) parsed = ParsedSettings(bytes, why);
  if (read == ReadOutcome::Refused || !parsed) {
    SetAsideUnreadableFile(why);
  } else {
    _values = std::move(*parsed);
    // Resolved only on success. When a file is set aside, a link at _file is itself renamed away,
    // so _target stays _file and the next save creates a plain file there.
    _target = LinkTarget(_file);
    if (_target != _file) LogLine(LogLevel::Info, _file.string() + " is a link; saves go to " + _target.string());
  }
  // A temporary file left behind means a save was cut short; the real file is still whole.
  RemoveStaleTemporaryFiles(_target);
}

void SettingsStore::SetAsideUnreadableFile(const std::string& reason) {
  const std::string stem = _file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
  std::filesystem::path aside = stem;
  std::error_code ignored;
  // Renaming would silently replace an existing file, so a free name is sought: the stem, then
  // stem-1, stem-2 and so on. symlink_status makes a dangling link count as taken.
  for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, ignored)); ++n) {
    aside = stem + "-" + std::to_string(n);
  }
  std::string error;
  std::string outcome = "kept as " + aside.string() + "; starting from defaults";
  if (!_disk->Rename(_file, aside, error)) {
    // A non-empty _savingOff makes Save fail before it touches the disk, which protects the file
    // still in place.
    _savingOff = "it could not be read nor set aside, so this run saves nothing";
    outcome = "could not be set aside (" + error + "); starting from defaults and saving nothing this run";
  }
  LogLine(LogLevel::Error, _file.string() + " is unreadable (" + reason + "); " + outcome);
}

// ---- The game's one store

SettingsStore& SettingsStore::Instance() {
  if (SettingsStore* bound = BoundStore()) return *bound;
  static SettingsStore memoryOnly;
  // A static initializer runs once, which keeps this to one log line however often Instance is
  // called.
  static const bool said = (LogLine(LogLevel::Warning, "no settings store opened; settings live in memory only"), true);
  (void)said;
  return memoryOnly;
}

SettingsStore& SettingsStore::Open(const std::filesystem::path& directory, std::shared_ptr<DiskWriter> disk) {
  static std::unique_ptr<SettingsStore> owned;
  // A second call destroys the store of the first, so references obtained from that one end here.
  owned = std::make_unique<SettingsStore>(directory, std::move(disk));
  BoundStore() = owned.get();
  return *owned;
}

// Guards nest like a stack: each remembers the store bound before it, so they must end in reverse
// order of creation.
SettingsStore::Binding SettingsStore::Bind(SettingsStore& store) {
  SettingsStore* previous = std::exchange(BoundStore(), &store);
  return Binding(previous);
}

SettingsStore::Binding::~Binding() { BoundStore() = _previous; }

// ---- Reading

bool SettingsStore::HasKey(std::string_view key) const { return _values.contains(key); }

SettingsStore::ValueKind SettingsStore::KindOf(std::string_view key) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return ValueKind::Missing;
  if (FitsInt(*found)) return ValueKind::Int;
  return found->is_string() ? ValueKind::String : ValueKind::Other;
}

// On success whyNot is left untouched.
std::optional<int> SettingsStore::TryGetInt(std::string_view key, std::string* whyNot) const {
  const auto found = _values.find(key);
  if (found != _values.end() && FitsInt(*found)) return found->get<int>();
  if (whyNot) *whyNot = found == _values.end() ? "missing" : "holds " + Describe(*found) + ", not an integer";
  return std::nullopt;
}

std::optional<std::string> SettingsStore::TryGetString(std::string_view key, std::string* whyNot) const {
  const auto found = _values.find(key);
  if (found != _values.end() && found->is_string()) return found->get<std::string>();
  if (whyNot) *whyNot = found == _values.end() ? "missing" : "holds " + Describe(*found) + ", not a string";
  return std::nullopt;
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  std::string whyNot;
  if (auto value = TryGetInt(key, &whyNot)) return *value;
  // TryGetInt fails for a missing key as well; HasKey separates that quiet case from a wrong type.
  if (HasKey(key)) ReportWrongType(key, whyNot + "; using " + std::to_string(fallback));
  return fallback;
}

std::string SettingsStore::GetString(std::string_view key, const std::string& fallback) const {
  std::string whyNot;
  if (auto value = TryGetString(key, &whyNot)) return *value;
  if (HasKey(key)) ReportWrongType(key, whyNot + "; using \"" + fallback + "\"");
  return fallback;
}

void SettingsStore::ReportWrongType(std::string_view key, const std::string& why) const {
  // Int and string reads share this set, so a key already reported by one is not reported by the
  // other. It is mutable because reads are const.
  if (!_reportedKeys.emplace(key).second) return;
  LogLine(LogLevel::Warning, "\"" + std::string(key) + "\" " + why);
}

// ---- Writing

void SettingsStore::Write(const std::string& key, nlohmann::json value) {
  // Every typed write ends here. Storing an equal value still marks the store unsaved, and
  // forgetting the key lets a later wrong-type read warn again.
  _values[key] = std::move(value);
  _reportedKeys.erase(key);
  _unsaved = true;
}

void SettingsStore::SetInt(const std::string& key, int value) { Write(key, value); }

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  if (auto repaired = RepairedUtf8(value)) {
    LogLine(LogLevel::Warning, "\"" + key + "\" is not valid UTF-8; its bad bytes are stored as U+FFFD");
    return Write(key, std::move(*repaired));
  }
  Write(key, value);
}

void SettingsStore::DeleteKey(const std::string& key) {
  // Deleting a missing key changes nothing, so it does not cause a file write.
  if (_values.erase(key) == 0) return;
  _reportedKeys.erase(key);
  _unsaved = true;
}

void SettingsStore::DeleteAll() {
  if (_values.empty()) return;
  _values = nlohmann::json::object();
  _reportedKeys.clear();
  _unsaved = true;
}

// ---- Flushing

bool SettingsStore::Save() {
  // Comes before the _savingOff test, so a run that cannot save still reports success while
  // nothing has changed.
  if (!_unsaved) return true;
  if (_file.empty()) {
    _unsaved = false;
    return true;
  }
  std::string error = _savingOff;
  // With saving off, the short circuit skips the write and error already holds the reason. On
  // failure _unsaved stays set, which is what makes a later Save try again.
  if (!_savingOff.empty() || !WriteFileAtomically(_target, Serialized(_values), *_disk, error)) {
    ++_failedSaves;
    LogLine(LogLevel::Error, "could not save " + _file.string() + ", the previous file is kept: " + error);
    return false;
  }
  // A successful write leaves text in error only when the final folder flush failed.
  if (!error.empty()) LogLine(LogLevel::Warning, "saved " + _file.string() + " but " + error);
  _unsaved = false;
  return true;
}

}  // namespace engine
