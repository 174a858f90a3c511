#include "engine/store/settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* kPrefix = "SettingsStore:: ";

void LogLine(LogLevel level, const std::string& text) { Log::Write(level, kPrefix + text); }

std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

bool FitsInt(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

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
  try {
    (void)nlohmann::json(text).dump();
    return std::nullopt;
  } catch (const nlohmann::json::type_error&) {
    const std::string quoted = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(quoted).get<std::string>();
  }
}

// "[json.exception.parse_error.101] parse error at line 1..." reads better without its tag.
std::string WithoutExceptionTag(const std::string& message) {
  const auto tagEnd = message.find("] ");
  return message.starts_with("[json.exception.") && tagEnd != std::string::npos ? message.substr(tagEnd + 2) : message;
}

SettingsStore*& BoundStore() {
  static SettingsStore* bound = nullptr;
  return bound;
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  std::filesystem::path base;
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
    : _file(std::move(directory) / kFileName), _disk(disk ? std::move(disk) : std::make_shared<DiskWriter>()) {
  std::error_code error;
  std::filesystem::create_directories(_file.parent_path(), error);
  if (error) LogLine(LogLevel::Error, "cannot create " + _file.parent_path().string() + ": " + error.message());
  Load();
}

void SettingsStore::Load() {
  // A temporary file left behind means a save was cut short; the real file is still whole.
  std::error_code ignored;
  std::filesystem::remove(TemporaryPathFor(_file), ignored);

  std::ifstream in(_file, std::ios::binary);
  if (!in) {
    if (std::filesystem::exists(_file, ignored)) {
      LogLine(LogLevel::Error, "cannot read " + _file.string() + "; starting from defaults");
    }
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    nlohmann::json parsed = nlohmann::json::parse(text.str());
    if (!parsed.is_object()) return SetAsideCorruptFile("it holds " + Describe(parsed) + ", not an object of settings");
    _values = std::move(parsed);
  } catch (const nlohmann::json::parse_error& error) {
    SetAsideCorruptFile(WithoutExceptionTag(error.what()));
  }
}

void SettingsStore::SetAsideCorruptFile(const std::string& reason) {
  const std::string stem = _file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
  std::filesystem::path aside = stem;
  std::error_code error;
  for (int n = 1; std::filesystem::exists(aside, error); ++n) aside = stem + "-" + std::to_string(n);
  std::filesystem::rename(_file, aside, error);
  const std::string where = error ? "could not be set aside (" + error.message() + ")" : "kept as " + aside.string();
  LogLine(LogLevel::Error, _file.string() + " is unreadable (" + reason + "); " + where + "; starting from defaults");
}

// ---- The game's one store

SettingsStore& SettingsStore::Instance() {
  if (SettingsStore* bound = BoundStore()) return *bound;
  static SettingsStore memoryOnly;
  static const bool said = (LogLine(LogLevel::Warning, "no settings store opened; settings live in memory only"), true);
  (void)said;
  return memoryOnly;
}

SettingsStore& SettingsStore::Open(const std::filesystem::path& directory) {
  static std::unique_ptr<SettingsStore> owned;
  owned = std::make_unique<SettingsStore>(directory);
  BoundStore() = owned.get();
  return *owned;
}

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
  if (!_reportedKeys.emplace(key).second) return;
  LogLine(LogLevel::Warning, "\"" + std::string(key) + "\" " + why);
}

// ---- Writing

void SettingsStore::Write(const std::string& key, nlohmann::json value) {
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
  if (!_unsaved) return true;
  if (_file.empty()) {
    _unsaved = false;
    return true;
  }
  std::string error;
  if (!WriteFileAtomically(_file, _values.dump(2) + "\n", *_disk, error)) {
    LogLine(LogLevel::Error, "could not save " + _file.string() + ", the previous file is kept: " + error);
    return false;
  }
  if (!error.empty()) LogLine(LogLevel::Warning, "saved " + _file.string() + " but " + error);
  _unsaved = false;
  return true;
}

}  // namespace engine
