#include "game/base/config_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "engine/core/file.h"

namespace game {

namespace {

using nlohmann::json;

std::string EscapeToken(std::string_view token) {
  std::string escaped;
  for (char c : token) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

const char* KindName(const json& node) {
  switch (node.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "integer";
    case json::value_t::number_float:
      return "float";
    case json::value_t::string:
      return "string";
    case json::value_t::array:
      return "array";
    case json::value_t::object:
      return "object";
    default:
      return "nothing readable";
  }
}

// The shortest text that reads back as the same number: 0.1 stays "0.1", 2147483647 stays whole.
std::string FormatNumber(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string Join(const std::vector<std::string_view>& names) {
  std::string joined;
  for (std::string_view name : names) joined += (joined.empty() ? "" : ", ") + std::string(name);
  return joined;
}

std::string WithoutExceptionTag(const std::string& message) {
  const auto tagEnd = message.find("] ");
  return message.starts_with("[json.exception.") && tagEnd != std::string::npos ? message.substr(tagEnd + 2) : message;
}

std::optional<engine::Color> ParseHexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned byte = 0;
    const char* first = text.data() + 1 + i * 2;
    const auto result = std::from_chars(first, first + 2, byte, 16);
    if (result.ec != std::errc() || result.ptr != first + 2) return std::nullopt;
    channels[i] = static_cast<float>(byte) / 255.0f;
  }
  return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

void Read(ConfigReader& reader, engine::Color& color) {
  reader.Field("r", color.r, Required{}, Range{0, 1});
  reader.Field("g", color.g, Required{}, Range{0, 1});
  reader.Field("b", color.b, Required{}, Range{0, 1});
  reader.Field("a", color.a, Range{0, 1});
}

// Where the parser stands, kept outside the callback (the parser keeps its own copy of that), so
// that a number the parser gives up on can be reported at its pointer.
class ParsePosition {
 public:
  void Open(bool object) {
    CountElement();
    _frames.push_back(Frame{object});
  }
  void Close() { _frames.pop_back(); }
  void CountElement() {
    if (!_frames.empty() && !_frames.back().object) ++_frames.back().elements;
  }
  // False when the current object already has `key`.
  bool EnterKey(const std::string& key) {
    Frame& current = _frames.back();
    current.key = key;
    return current.keys.insert(key).second;
  }
  // The pointer of the value being read: in an object its last key; in the innermost list the
  // element after those counted, in an outer list the one that is open.
  std::string Pointer() const {
    std::string pointer;
    for (std::size_t i = 0; i < _frames.size(); ++i) {
      const Frame& frame = _frames[i];
      const std::size_t open = i + 1 < _frames.size() ? 1 : 0;
      pointer += "/" + (frame.object ? EscapeToken(frame.key) : std::to_string(frame.elements - open));
    }
    return pointer;
  }

 private:
  struct Frame {
    bool object;
    std::set<std::string> keys;
    std::string key;
    std::size_t elements = 0;
  };
  std::vector<Frame> _frames;
};

// Watches the parse for a field written twice in one object, which the parser would otherwise
// settle silently by keeping the last one.
class DuplicateFieldGuard {
 public:
  DuplicateFieldGuard(std::string file, ParsePosition& position) : _file(std::move(file)), _position(&position) {}

  bool operator()(int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        _position->Open(event == json::parse_event_t::object_start);
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        _position->Close();
        break;
      case json::parse_event_t::key:
        if (!_position->EnterKey(parsed.get<std::string>()))
          throw ConfigError(_file, _position->Pointer(), "field written twice");
        break;
      case json::parse_event_t::value:
        _position->CountElement();
        break;
    }
    return true;
  }

 private:
  std::string _file;
  ParsePosition* _position;
};

// What a visiting reader stands on: it reads no file.
const json& EmptyObject() {
  static const json kEmpty = json::object();
  return kEmpty;
}

}  // namespace

// ---- ConfigError

ConfigError::ConfigError(std::string file, std::string pointer, std::string problem)
    : std::runtime_error(file + ": " + (pointer.empty() ? "" : pointer + ": ") + problem),
      _file(std::move(file)),
      _pointer(std::move(pointer)),
      _problem(std::move(problem)) {}

// ---- Cursor

namespace detail {

Cursor Cursor::Member(std::string_view name, const json& node) const {
  return Cursor(node, _pointer + "/" + EscapeToken(name), _file, *_loader);
}

Cursor Cursor::Element(std::size_t index) const {
  return Cursor((*_node)[index], _pointer + "/" + std::to_string(index), _file, *_loader);
}

void Cursor::Fail(const std::string& problem) const {
  // The top-level object has the empty pointer; "/" reads better in a message.
  throw ConfigError(_file, _pointer.empty() ? "/" : _pointer, problem);
}

std::string Cursor::Literal() const {
  constexpr std::size_t kLongest = 60;
  const std::string text = _node->dump(-1, ' ', false, json::error_handler_t::replace);
  return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

bool Cursor::Bool() const {
  if (!_node->is_boolean()) Fail(std::string("expected boolean, got ") + KindName(*_node));
  return _node->get<bool>();
}

std::int64_t Cursor::Integer(std::int64_t min, std::int64_t max) const {
  if (!_node->is_number_integer()) Fail(std::string("expected integer, got ") + KindName(*_node));
  const bool fits = _node->is_number_unsigned()
                        ? _node->get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                        : _node->get<std::int64_t>() >= min && _node->get<std::int64_t>() <= max;
  if (!fits) Fail("expected integer in [" + std::to_string(min) + ", " + std::to_string(max) + "], got " + Literal());
  return _node->get<std::int64_t>();
}

double Cursor::Number(double lowest, double highest) const {
  if (!_node->is_number()) Fail(std::string("expected number, got ") + KindName(*_node));
  const double value = _node->get<double>();
  if (value < lowest || value > highest) Fail("expected a number this field can hold, got " + Literal());
  return value;
}

std::string Cursor::String() const {
  if (!_node->is_string()) Fail(std::string("expected string, got ") + KindName(*_node));
  return _node->get<std::string>();
}

std::size_t Cursor::ArraySize() const {
  if (!_node->is_array()) Fail(std::string("expected array, got ") + KindName(*_node));
  return _node->size();
}

engine::Color Cursor::Color() const {
  if (_node->is_string()) {
    if (auto color = ParseHexColor(_node->get<std::string>())) return *color;
    Fail("expected colour \"#rrggbb\" or \"#rrggbbaa\", got " + Literal());
  }
  if (!_node->is_object())
    Fail(std::string("expected colour (\"#rrggbb[aa]\" or {r, g, b, a}), got ") + KindName(*_node));
  engine::Color color;
  ConfigReader reader(*this);
  Read(reader, color);
  reader.RejectUnknownFields();
  return color;
}

std::vector<float> Cursor::Components(std::size_t count) const {
  if (!_node->is_array() || _node->size() != count) {
    const std::string got = _node->is_array() ? "array of " + std::to_string(_node->size()) : KindName(*_node);
    Fail("expected array of " + std::to_string(count) + " numbers, got " + got);
  }
  std::vector<float> components;
  for (std::size_t i = 0; i < count; ++i) {
    components.push_back(
        static_cast<float>(Element(i).Number(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max())));
  }
  return components;
}

void Cursor::RecordReference(NameReference::Kind kind, const std::string& name, std::string_view templateKind) const {
  _loader->AddReference(NameReference{kind, name, _file, _pointer, std::string(templateKind)});
}

void Cursor::CheckRange(double value, const Range& range) const {
  if (value < range.min || value > range.max) {
    Fail("expected a value in [" + FormatNumber(range.min) + ", " + FormatNumber(range.max) + "], got " + Literal());
  }
}

void Cursor::CheckAtLeast(double value, const AtLeast& bound) const {
  if (value < bound.min) Fail("expected at least " + FormatNumber(bound.min) + ", got " + Literal());
}

void Cursor::CheckSatisfies(double value, const Satisfies& condition) const {
  if (!condition.test(value)) Fail(std::string("expected ") + condition.expected + ", got " + Literal());
}

void Cursor::CheckNonEmpty(bool empty, const char* what) const {
  if (empty) Fail(std::string("expected a non-empty ") + what);
}

void Cursor::FailEnum(const std::vector<std::string_view>& names) const {
  Fail("expected one of " + Join(names) + "; got " + Literal());
}

std::string PointerToken(std::string_view name) { return EscapeToken(name); }

std::string NumberText(double value) { return FormatNumber(value); }

std::string NumberText(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string ColorText(const engine::Color& color) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (float channel : {color.r, color.g, color.b, color.a}) {
    const int byte = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    text += kDigits[byte / 16];
    text += kDigits[byte % 16];
  }
  return text;
}

AssetLoader& ScratchLoader() {
  static AssetLoader loader;
  return loader;
}

}  // namespace detail

// ---- ConfigReader

ConfigReader::ConfigReader(detail::Cursor at) : _at(std::move(at)) {
  if (!_at.Node().is_object()) _at.Fail(std::string("expected object, got ") + KindName(_at.Node()));
}

ConfigReader::ConfigReader(const detail::VisitState& visiting)
    : _at(EmptyObject(), visiting.pointer, "", detail::ScratchLoader()), _visiting(&visiting) {}

const json* ConfigReader::Find(std::string_view name) const {
  const auto found = _at.Node().find(std::string(name));
  return found == _at.Node().end() ? nullptr : &*found;
}

void ConfigReader::Fail(std::string_view name, const std::string& problem) const {
  throw ConfigError(_at.File(), _at.Pointer() + "/" + EscapeToken(name), problem);
}

void ConfigReader::FailMissing(std::string_view name) const { Fail(name, "missing required field"); }

void ConfigReader::RejectUnknownFields() const {
  for (const auto& [key, value] : _at.Node().items()) {
    if (std::find(_asked.begin(), _asked.end(), key) != _asked.end()) continue;
    std::vector<std::string_view> known(_asked.begin(), _asked.end());
    Fail(key,
         known.empty() ? "unknown field (this object has none)" : "unknown field (known fields: " + Join(known) + ")");
  }
}

// ---- AssetLoader

AssetLoader::AssetLoader(std::filesystem::path root) : _root(root.lexically_normal()) {
  if (!_root.has_filename()) _root = _root.parent_path();
}

std::string AssetLoader::CheckedName(const std::string& name) const {
  const std::filesystem::path path(name);
  const bool escapes = std::any_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
  // A control character (a NUL above all) would cut the name short on its way to the file system.
  const bool control = std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  if (name.empty() || path.is_absolute() || escapes || control) {
    throw ConfigError(_root.filename().string(), "", "\"" + name + "\" is not an asset name");
  }
  return name;
}

std::filesystem::path AssetLoader::PathOf(const std::string& name) const {
  return _root / (CheckedName(name) + ".json");
}

std::string AssetLoader::DisplayPath(const std::string& name) const {
  return (_root.filename() / (name + ".json")).string();
}

bool AssetLoader::Exists(const std::string& name) const {
  try {
    std::error_code ignored;
    return std::filesystem::is_regular_file(PathOf(name), ignored);
  } catch (const ConfigError&) {
    return false;
  }
}

json AssetLoader::Parse(const std::string& name) const {
  const std::string display = DisplayPath(name);
  const std::optional<std::string> text = engine::ReadWholeFile(PathOf(name));
  if (!text) throw ConfigError(display, "", "cannot open " + PathOf(name).string());
  return ParseText(*text, display);
}

json AssetLoader::ParseText(const std::string& text, const std::string& file) {
  ParsePosition position;
  try {
    return json::parse(text, DuplicateFieldGuard(file, position));
  } catch (const json::parse_error& error) {
    throw ConfigError(file, "", WithoutExceptionTag(error.what()));
  } catch (const json::exception& error) {
    // Not a syntax error but a value the parser cannot hold (a number beyond double range): it
    // stopped at that value, so the position names it.
    throw ConfigError(file, position.Pointer(), WithoutExceptionTag(error.what()));
  }
}

void AssetLoader::VerifyReferences(const TemplateCheck& isTemplate) const {
  for (const NameReference& reference : _references) {
    const bool namesTemplate = reference.kind == NameReference::Kind::Template;
    if (namesTemplate ? isTemplate(reference.name, reference.templateKind) : Exists(reference.name)) continue;
    const std::string what = !namesTemplate                   ? "asset"
                             : reference.templateKind.empty() ? "template"
                                                              : reference.templateKind + " template";
    throw ConfigError(reference.file, reference.pointer, "no " + what + " named \"" + reference.name + "\"");
  }
}

void AssetLoader::VerifyReferences(const std::function<bool(const std::string&)>& templateExists) const {
  VerifyReferences([&templateExists](const std::string& name, std::string_view) { return templateExists(name); });
}

void AssetLoader::BeginShared(const std::string& name, std::uint32_t type) {
  if (auto found = _shared.find(name); found != _shared.end() && found->second.type != type) {
    throw ConfigError(DisplayPath(name), "", "is already loaded as another kind of asset");
  }
  if (std::find(_loading.begin(), _loading.end(), name) != _loading.end()) {
    std::string chain;
    for (const std::string& loading : _loading) chain += loading + " -> ";
    throw ConfigError(DisplayPath(name), "", "refers back to itself: " + chain + name);
  }
  _loading.push_back(name);
}

}  // namespace game
