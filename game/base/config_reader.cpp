/*
 * Turns JSON text into C++ values and reports a mismatch as a ConfigError with file, pointer and
 * problem. AssetLoader parses a document and passes its root to a type's decode as a Cursor;
 * ReadObject gives an object to a ConfigReader, which is asked for fields by name and then rejects
 * those nobody asked for. The same read functions also run in visiting mode, where ReadField
 * describes fields to a visitor instead of decoding them, and ApplyEdit puts a single changed
 * value back under the same checks. Names of templates and assets recorded on the way are checked
 * later by VerifyReferences.
 */
#include "game/base/config_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "engine/core/file.h"

namespace game {

namespace {

using nlohmann::json;

// Escapes a field name for a JSON Pointer, where "/" separates the parts: "a/b~c" becomes
// "a~1b~0c". Going through the input once keeps the "~" of an added "~1" from being escaped again.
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
    // Binary and discarded values end here.
    default:
      return "nothing readable";
  }
}

// The shortest text that reads back as the same number: 0.1 stays "0.1", 2147483647 stays whole.
std::string FormatNumber(double value) {
  // Large enough for every double: the longest shortest form, such as "-2.2250738585072014e-308",
  // takes 24 characters. to_chars writes no terminator, so the length comes from result.ptr.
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
  // Only "#rrggbb" and "#rrggbbaa" have these lengths, so the loop below always finds two
  // characters for each channel.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // Pairs start at 1, 3, 5 and 7. "#ff8000" has size 7, so the loop ends after three pairs and
  // alpha keeps its 1; the 80 becomes 128 / 255, about 0.502.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned byte = 0;
    const char* first = text.data() + 1 + i * 2;
    const auto result = std::from_chars(first, first + 2, byte, 16);
    // from_chars stops quietly at the first character that is no hex digit: "1g" reads as 1 with
    // ptr one short, so the end has to be compared as well as the error.
    if (result.ec != std::errc() || result.ptr != first + 2) return std::nullopt;
    channels[i] = static_cast<float>(byte) / 255.0f;
  }
  return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

// Has the ReadFunction shape, so `value` must point to an engine::Color. A missing alpha leaves
// the one the colour already holds.
void ReadColor(ConfigReader& reader, void* value) {
  engine::Color& color = *static_cast<engine::Color*>(value);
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
    // Before the push, because a container inside a list is an element of that outer list, not of
    // itself.
    CountElement();
    _frames.push_back(Frame{object});
  }
  void Close() { _frames.pop_back(); }
  void CountElement() {
    // Fields of an object are named by key, and a top-level value has no frame, so only lists
    // count.
    if (!_frames.empty() && !_frames.back().object) ++_frames.back().elements;
  }
  // False when the current object already has `key`.
  bool EnterKey(const std::string& key) {
    // The parser reports keys only inside an open object, so there is a frame to look at.
    Frame& current = _frames.back();
    // Set before the duplicate test, so that Pointer already names the repeated field when the
    // guard throws.
    current.key = key;
    return current.keys.insert(key).second;
  }
  // The pointer of the value being read: in an object its last key; in the innermost list the
  // element after those counted, in an outer list the one that is open.
  std::string Pointer() const {
    // For {"a": [1, [2, 3, X]]} stopped at X, the outer list has counted 2 and the inner one 2.
    // The outer takes off the open element, the inner does not, which gives "/a/1/2".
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
  // One frame for each container still open, the innermost last.
  std::vector<Frame> _frames;
};

// Watches the parse for a field written twice in one object, which the parser would otherwise
// settle silently by keeping the last one.
class DuplicateFieldGuard {
 public:
  // Keeps only the address of the position, which must therefore outlive the parse.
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
        // ConfigError is no json::exception, so it passes both handlers in ParseText with this
        // pointer intact.
        if (!_position->EnterKey(parsed.get<std::string>()))
          throw ConfigError(_file, _position->Pointer(), "field written twice");
        break;
      case json::parse_event_t::value:
        _position->CountElement();
        break;
    }
    // Keeps the value; returning false would make the parser drop it from the result.
    return true;
  }

 private:
  std::string _file;
  ParsePosition* _position;
};

// What a visiting reader stands on: it reads no file.
const json& EmptyObject() {
  // Static because the reader's cursor keeps pointing at it.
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

// Takes the node already found by the caller and extends the pointer: "/tools" with the field
// "a/b" gives "/tools/a~1b".
Cursor Cursor::Member(std::string_view name, const json& node) const {
  return Cursor(node, _pointer + "/" + EscapeToken(name), _file, *_loader);
}

// The index must be below the array's size, since operator[] on a const json does not check it.
Cursor Cursor::Element(std::size_t index) const {
  return Cursor((*_node)[index], _pointer + "/" + std::to_string(index), _file, *_loader);
}

// Throws every time. Color and Enum rely on that, as they return nothing after their last call to
// it.
void Cursor::Fail(const std::string& problem) const {
  // The top-level object has the empty pointer; "/" reads better in a message.
  throw ConfigError(_file, _pointer.empty() ? "/" : _pointer, problem);
}

std::string Cursor::Literal() const {
  constexpr std::size_t kLongest = 60;
  // Written on one line. Invalid UTF-8 is replaced, because by default dump would throw on it and
  // hide the problem being reported.
  const std::string text = _node->dump(-1, ' ', false, json::error_handler_t::replace);
  return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

bool Cursor::Bool() const {
  if (!_node->is_boolean()) Fail(std::string("expected boolean, got ") + KindName(*_node));
  return _node->get<bool>();
}

std::int64_t Cursor::Integer(std::int64_t min, std::int64_t max) const {
  // A whole number written as 3.0 is a float to the parser and is refused here.
  if (!_node->is_number_integer()) Fail(std::string("expected integer, got ") + KindName(*_node));
  // The parser stores numbers without a minus sign as unsigned. Comparing those as unsigned
  // refuses 9223372036854775808, which would turn negative if it were read as int64 first.
  const bool fits = _node->is_number_unsigned()
                        ? _node->get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                        : _node->get<std::int64_t>() >= min && _node->get<std::int64_t>() <= max;
  if (!fits) Fail("expected integer in [" + std::to_string(min) + ", " + std::to_string(max) + "], got " + Literal());
  return _node->get<std::int64_t>();
}

// Accepts integers as well as floats. The limits are those of the receiving type: for a float,
// 1e39 is refused here rather than overflowing in the caller's cast.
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

// A string must be hex and gets no second try. An object goes through ReadObject, so a misspelt
// channel is refused as an unknown field.
engine::Color Cursor::Color() const {
  if (_node->is_string()) {
    if (auto color = ParseHexColor(_node->get<std::string>())) return *color;
    Fail("expected colour \"#rrggbb\" or \"#rrggbbaa\", got " + Literal());
  }
  if (!_node->is_object())
    Fail(std::string("expected colour (\"#rrggbb[aa]\" or {r, g, b, a}), got ") + KindName(*_node));
  engine::Color color;
  ReadObject(*this, &color, &ReadColor);
  return color;
}

std::vector<float> Cursor::Components(std::size_t count) const {
  if (!_node->is_array() || _node->size() != count) {
    const std::string got = _node->is_array() ? "array of " + std::to_string(_node->size()) : KindName(*_node);
    Fail("expected array of " + std::to_string(count) + " numbers, got " + got);
  }
  std::vector<float> components;
  for (std::size_t i = 0; i < count; ++i) {
    // Read through Element, so a bad second number is reported at its own place, such as
    // "/offset/1".
    components.push_back(
        static_cast<float>(Element(i).Number(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max())));
  }
  return components;
}

// Takes an entry by name or by number. A number must fit the range and also belong to an entry.
std::int64_t Cursor::Enum(std::int64_t min, std::int64_t max, EnumEntries entries) const {
  const bool byName = _node->is_string();
  const std::string name = byName ? _node->get<std::string>() : std::string();
  const std::int64_t number = byName ? 0 : Integer(min, max);
  std::vector<std::string_view> names;
  // `entries` fills in the entry at an index and returns false past the last. Each miss adds a
  // name, so names.size() is the next index and the list is complete for the message: with A = 0
  // and B = 2, the number 1 passes both and fails with "expected one of A, B; got 1".
  for (EnumEntry entry; entries(names.size(), entry); names.push_back(entry.name)) {
    if (byName ? entry.name == name : entry.value == number) return entry.value;
  }
  Fail("expected one of " + Join(names) + "; got " + Literal());
}

std::string Cursor::AssetName() const {
  const std::string name = String();
  // Checked at once, unlike the names RecordNames keeps for later, so the file must already be
  // there when the field is read.
  if (!_loader->Exists(name)) Fail("no asset named \"" + name + "\"");
  return name;
}

// Tests the options in their order and reports the first one broken. Both ends of a range are
// allowed, and options that say nothing about numbers are passed over.
void Cursor::CheckNumber(double value, const FieldOptions& options) const {
  for (std::size_t i = 0; i < options.size(); ++i) {
    const FieldOption option = options[i];
    switch (option.kind) {
      case FieldOption::Kind::Range:
        if (value < option.range().min || value > option.range().max) {
          Fail("expected a value in [" + FormatNumber(option.range().min) + ", " + FormatNumber(option.range().max) +
               "], got " + Literal());
        }
        break;
      case FieldOption::Kind::AtLeast:
        if (value < option.atLeast().min)
          Fail("expected at least " + FormatNumber(option.atLeast().min) + ", got " + Literal());
        break;
      case FieldOption::Kind::Satisfies:
        if (!option.satisfies().test(value))
          Fail(std::string("expected ") + option.satisfies().expected + ", got " + Literal());
        break;
      default:
        break;
    }
  }
}

// Only notes where the name was used. The test waits for VerifyReferences, so a field may name a
// template that is read later.
void Cursor::RecordNames(const std::string& name, const FieldOptions& options) const {
  for (std::size_t i = 0; i < options.size(); ++i) {
    const FieldOption option = options[i];
    if (option.kind != FieldOption::Kind::TemplateRef && option.kind != FieldOption::Kind::AssetRef) continue;
    const bool names = option.kind == FieldOption::Kind::TemplateRef;
    _loader->AddReference(NameReference{names ? NameReference::Kind::Template : NameReference::Kind::Asset, name, _file,
                                        _pointer, names ? std::string(option.templateRef().kind) : std::string()});
  }
}

void Cursor::CheckNonEmpty(bool empty, const char* what) const {
  if (empty) Fail(std::string("expected a non-empty ") + what);
}

bool FieldOptions::Has(OptionKind kind) const { return std::find(_kinds, _kinds + _count, kind) != _kinds + _count; }

void ReadObject(const Cursor& at, void* value, ReadFunction read) {
  ConfigReader reader(at);
  read(reader, value);
  // Has to follow the read, because the known fields are exactly the ones `read` asked for.
  reader.RejectUnknownFields();
}

std::string NumberText(double value) { return FormatNumber(value); }

// Separate from the double version because the shortest text depends on the type: 0.1f gives "0.1"
// here, but "0.10000000149011612" once widened to double.
std::string NumberText(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string ColorText(const engine::Color& color) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (float channel : {color.r, color.g, color.b, color.a}) {
    // Clamping keeps both digit indexes within 0 to 15. A channel of 0.5 gives 127.5, rounds to
    // 128 and is written as "80".
    const int byte = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    text += kDigits[byte / 16];
    text += kDigits[byte % 16];
  }
  return text;
}

// Of several entries with one value the first gives the name; a value without an entry is written
// as its number.
std::string EnumText(std::int64_t value, EnumEntries entries) {
  EnumEntry entry;
  for (std::size_t i = 0; entries(i, entry); ++i)
    if (entry.value == value) return std::string(entry.name);
  return std::to_string(value);
}

// ---- Visiting

namespace {

// Edits are read through a cursor, which needs a loader; no edited field names another asset.
AssetLoader& ScratchLoader() {
  static AssetLoader loader;
  return loader;
}

std::string TypeName(const FieldType& type) {
  switch (type.kind) {
    case FieldType::Kind::Bool:
      return "bool";
    case FieldType::Kind::Integer:
      return "int";
    case FieldType::Kind::Number:
      return "float";
    case FieldType::Kind::Text:
      return "text";
    case FieldType::Kind::Enum: {
      std::vector<std::string_view> names;
      // As in Cursor::Enum, the number of names gathered so far is the index of the next entry.
      for (EnumEntry entry; type.entries(names.size(), entry);) names.push_back(entry.name);
      return "one of " + Join(names);
    }
    case FieldType::Kind::Colour:
      return "colour";
    case FieldType::Kind::Vector:
      return "vector" + std::to_string(type.components);
    case FieldType::Kind::List:
      return "list of " + TypeName(*type.element);
    case FieldType::Kind::Optional:
      return TypeName(*type.element) + " or none";
    case FieldType::Kind::Asset:
      return "asset";
    case FieldType::Kind::Object:
      break;
  }
  return "object";
}

std::string OptionText(const FieldOption& option) {
  switch (option.kind) {
    case FieldOption::Kind::Range:
      return "[" + NumberText(option.range().min) + ", " + NumberText(option.range().max) + "]";
    case FieldOption::Kind::AtLeast:
      return "at least " + NumberText(option.atLeast().min);
    case FieldOption::Kind::Satisfies:
      return option.satisfies().expected;
    case FieldOption::Kind::NonEmpty:
      return "not empty";
    // Options without a readable limit, such as Required, give no text, and RangeText then adds no
    // comma for them: Required with Range{0, 1} reads "[0, 1]".
    default:
      return "";
  }
}

std::string RangeText(const FieldOptions& options) {
  std::string text;
  for (std::size_t i = 0; i < options.size(); ++i)
    if (const std::string part = OptionText(options[i]); !part.empty()) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// The JSON the typed text stands for: text fields take it as it is, the others as JSON (an enum
// also by its name); what does not parse stays text, which the reader then refuses by its type.
json EditedNode(const FieldType& type, const std::string& text) {
  // Parsing would turn a typed 12 into a number, which a text field refuses.
  if (type.kind == FieldType::Kind::Text) return text;
  // The false turns parse exceptions off and yields a discarded value instead. A typed #ff0000 is
  // not JSON, so it becomes a string, the form Cursor::Color takes.
  json parsed = json::parse(text, nullptr, false);
  return parsed.is_discarded() ? json(text) : parsed;
}

}  // namespace

// A field an edit changes, with what reading it takes. An edit outlives the Read that listed
// the field, so it keeps its own copy of the options (an edited field names no other asset or
// template, so none of those).
struct EditTarget {
  // The live field itself, so an edit can be used only while the field stays at this address.
  void* value;
  const FieldType* type;
  std::string pointer;
  // Checks the surrounding object again after the change; may be empty.
  engine::Function<void()> recheck;
  // Runs in step with `copies`: the same index means the same option.
  std::vector<OptionKind> kinds;
  struct Copy {
    Range range{};
    AtLeast atLeast{};
    Satisfies satisfies{};
  };
  std::vector<Copy> copies;  // beside each kind
};

namespace {

EditTarget TargetOf(void* value, const FieldType& type, const std::string& pointer, const VisitState& state,
                    const FieldOptions& options) {
  EditTarget target{value, &type, pointer, state.recheck, {}, {}};
  for (std::size_t i = 0; i < options.size(); ++i) {
    const FieldOption option = options[i];
    target.kinds.push_back(option.kind);
    // Added for options without a value too, or the two lists would fall out of step.
    EditTarget::Copy& copy = target.copies.emplace_back();
    if (option.kind == OptionKind::Range) copy.range = option.range();
    if (option.kind == OptionKind::AtLeast) copy.atLeast = option.atLeast();
    if (option.kind == OptionKind::Satisfies) copy.satisfies = option.satisfies();
  }
  return target;
}

}  // namespace

// Decodes into the scratch value `edited` first, so a refused text never touches the field, then
// swaps it in and rechecks the surrounding object. Returns an empty string on success, otherwise
// the problem without file or pointer. `edited` and the field must be of the type that `swap`
// expects.
std::string ApplyEdit(const EditTarget& target, const json& node, void* edited, void (*swap)(void*, void*)) {
  std::vector<const void*> values;
  for (std::size_t i = 0; i < target.kinds.size(); ++i) {
    const EditTarget::Copy& copy = target.copies[i];
    const OptionKind kind = target.kinds[i];
    // One address for each kind. Kinds that carry no value get that of `satisfies` merely to fill
    // their slot.
    values.push_back(kind == OptionKind::Range     ? static_cast<const void*>(&copy.range)
                     : kind == OptionKind::AtLeast ? static_cast<const void*>(&copy.atLeast)
                                                   : static_cast<const void*>(&copy.satisfies));
  }
  const FieldOptions options(target.kinds.data(), target.kinds.size(), values.data());
  try {
    target.type->decode(Cursor(node, target.pointer, "", ScratchLoader()), edited, options);
    // Tested apart from decode, as ReadField does too.
    if (options.Has(OptionKind::NonEmpty) && target.type->empty(edited)) return "expected a non-empty text";
  } catch (const ConfigError& error) {
    return error.Problem();
  }
  swap(target.value, edited);  // `edited` now keeps what the field held
  try {
    // Must come after the swap, because it reads the live object and would otherwise judge the old
    // value.
    if (target.recheck) target.recheck();
  } catch (const ConfigError& error) {
    // The second swap puts the old value back.
    swap(target.value, edited);
    return error.Problem();
  }
  return {};
}

// Runs the object's read function in visiting mode, with a recheck that edits of its fields can
// keep.
void VisitStruct(const VisitState& state, std::string section, std::string pointer, void* value, ReadFunction read,
                 engine::Function<void()> outer) {
  VisitState inner{state.visitor, std::move(section), std::move(pointer), {}, state.seen};
  // Runs the read function again with no visitor: VisitField then returns at once, so no field is
  // listed and only checks made by the read function itself can throw. `outer` repeats this for
  // the enclosing objects, from the inside out.
  inner.recheck = [value, read, outer = std::move(outer)] {
    const VisitState checking{};
    ConfigReader reader(checking);
    read(reader, value);
    if (outer) outer();
  };
  ConfigReader reader(inner);
  read(reader, value);
}

void VisitField(const VisitState& state, std::string_view name, void* value, const FieldType& type,
                const FieldOptions& options) {
  // The rechecking pass of VisitStruct comes through here and wants no fields listed.
  if (state.visitor == nullptr) return;
  const std::string pointer = state.pointer + "/" + EscapeToken(name);
  if (type.kind == FieldType::Kind::Object) {
    // A nested object stays in the section and lengthens the pointer. Passing the recheck on lets
    // an edit inside it be refused by the objects around it.
    VisitStruct(state, state.section, pointer, value, type.read, state.recheck);
  } else if (type.kind == FieldType::Kind::Asset && type.read != nullptr) {
    // Another asset: its own fields, once however many fields name it.
    void* asset = type.asset(value);
    // An asset that is not set has no fields to show. The set of seen addresses also ends the walk
    // when assets name each other in a circle.
    if (asset == nullptr || (state.seen != nullptr && !state.seen->insert(asset).second)) return;
    // The section grows, as in "tools/brush", while the pointer starts again at the root because
    // the fields belong to another document. The empty recheck keeps an edit there from rechecking
    // the asset that names it.
    VisitStruct(state, state.section.empty() ? std::string(name) : state.section + "/" + std::string(name), "", asset,
                type.read, {});
  } else {
    VisitedField field{state.section, std::string(name), pointer, TypeName(type), RangeText(options), {}, {}};
    // Holds the address rather than the text, so each call shows the value of that moment.
    field.text = [value, text = type.text] { return text(value); };
    // Such a field gets no `edit`, so a visitor can show it but not change it: the scratch loader
    // could not check the new name.
    const bool namesAnother = options.Has(OptionKind::TemplateRef) || options.Has(OptionKind::AssetRef);
    if (type.edit != nullptr && !namesAnother) {
      field.edit = [target = TargetOf(value, type, pointer, state, options)](const std::string& text) {
        return target.type->edit(target, EditedNode(*target.type, text));
      };
    }
    (*state.visitor)(field);
  }
}

}  // namespace detail

// ---- ConfigReader

ConfigReader::ConfigReader(detail::Cursor at) : _at(std::move(at)) {
  // A reader works on an object only; a list or a plain value is refused before any field is asked
  // for.
  if (!_at.Node().is_object()) _at.Fail(std::string("expected object, got ") + KindName(_at.Node()));
}

// Reads no document: the cursor stands on an empty object merely to be valid. The visit state is
// kept by address and must outlive the reader.
ConfigReader::ConfigReader(const detail::VisitState& visiting)
    : _at(EmptyObject(), visiting.pointer, "", detail::ScratchLoader()), _visiting(&visiting) {}

// Either describes the field to the visitor or decodes it, never both. `values` runs beside the
// kinds in `shape`.
void ConfigReader::ReadField(const char* fieldName, void* value, const detail::FieldShape& shape,
                             const void* const* values) {
  const std::string_view name(fieldName);
  const detail::FieldType& type = *shape.type;
  const detail::FieldOptions options(shape.kinds, shape.count, values);
  if (_visiting != nullptr) return detail::VisitField(*_visiting, name, value, type, options);
  // Noted before the search, so an optional field that is absent still appears among the known
  // fields of an error.
  _asked.emplace_back(name);
  const json* node = Find(name);
  // An absent optional field leaves `value` as it was, which is how defaults survive. A field
  // written as null is not absent and goes on to decode.
  if (!node) {
    if (options.Has(detail::OptionKind::Required)) FailMissing(name);
    return;
  }
  const detail::Cursor at = _at.Member(name, *node);
  type.decode(at, value, options);
  // Needs the decoded value, so it comes last.
  if (options.Has(detail::OptionKind::NonEmpty))
    at.CheckNonEmpty(type.empty(value), type.kind == detail::FieldType::Kind::Text ? "text" : "list");
}

// The result points into the document and is good only as long as that stays unchanged.
const json* ConfigReader::Find(std::string_view name) const {
  const auto found = _at.Node().find(std::string(name));
  return found == _at.Node().end() ? nullptr : &*found;
}

// Builds the pointer from the name, because a missing field has no node to make a cursor from.
void ConfigReader::Fail(std::string_view name, const std::string& problem) const {
  throw ConfigError(_at.File(), _at.Pointer() + "/" + EscapeToken(name), problem);
}

void ConfigReader::FailMissing(std::string_view name) const { Fail(name, "missing required field"); }

// Throws at the first field nobody asked for, so a misspelt name is reported instead of silently
// leaving a default in place.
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
  // "data/config/" ends in an empty file name. Dropping it gives "data/config", so that filename()
  // yields "config" for the messages.
  if (!_root.has_filename()) _root = _root.parent_path();
}

// A name may hold folders, such as "tools/brush". Characters are tested as unsigned, since where
// char is signed the bytes of UTF-8 letters would be negative and count as control characters.
std::string AssetLoader::CheckedName(const std::string& name) const {
  const std::filesystem::path path(name);
  // Compares whole path parts, so "a..b" is allowed and "a/../b" is not.
  const bool escapes = std::any_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
  // A control character (a NUL above all) would cut the name short on its way to the file system.
  const bool control = std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  if (name.empty() || path.is_absolute() || escapes || control) {
    // With no file to name, the error carries the root folder's name.
    throw ConfigError(_root.filename().string(), "", "\"" + name + "\" is not an asset name");
  }
  return name;
}

std::filesystem::path AssetLoader::PathOf(const std::string& name) const {
  // Appended rather than set as the extension, so "brush.v2" becomes "brush.v2.json" and keeps its
  // dot.
  return _root / (CheckedName(name) + ".json");
}

// For messages only: starts at the root folder's own name and does not check the asset name.
std::string AssetLoader::DisplayPath(const std::string& name) const {
  return (_root.filename() / (name + ".json")).string();
}

bool AssetLoader::Exists(const std::string& name) const {
  try {
    // With an error code is_regular_file does not throw; a path that cannot be examined counts as
    // absent, as does a malformed name through the catch.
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
  // Declared outside the try, so that the second handler can still ask where the parser stopped.
  ParsePosition position;
  try {
    return json::parse(text, DuplicateFieldGuard(file, position));
  } catch (const json::parse_error& error) {
    // No pointer, because the library's message gives line and column itself. parse_error derives
    // from json::exception, so this handler has to stand first.
    throw ConfigError(file, "", WithoutExceptionTag(error.what()));
  } catch (const json::exception& error) {
    // Not a syntax error but a value the parser cannot hold (a number beyond double range): it
    // stopped at that value, so the position names it.
    throw ConfigError(file, position.Pointer(), WithoutExceptionTag(error.what()));
  }
}

// Call it once everything that names or defines a template has been read. It throws at the first
// name not found.
void AssetLoader::VerifyReferences(const TemplateCheck& isTemplate) const {
  for (const NameReference& reference : _references) {
    const bool namesTemplate = reference.kind == NameReference::Kind::Template;
    if (namesTemplate ? isTemplate(reference.name, reference.templateKind) : Exists(reference.name)) continue;
    // A reference of kind "tool" reads "no tool template named ...", one without a kind just "no
    // template named ...".
    const std::string what = !namesTemplate                   ? "asset"
                             : reference.templateKind.empty() ? "template"
                                                              : reference.templateKind + " template";
    throw ConfigError(reference.file, reference.pointer, "no " + what + " named \"" + reference.name + "\"");
  }
}

void AssetLoader::VerifyReferences(const engine::Function<bool(const std::string&)>& templateExists) const {
  // For callers that do not tell template kinds apart: the kind is dropped and the name alone
  // decides.
  VerifyReferences([&templateExists](const std::string& name, std::string_view) { return templateExists(name); });
}

// Parses the file anew on each call; SharedOf is the one that keeps what it loaded.
void AssetLoader::LoadInto(const std::string& name, void* value, const detail::FieldType& type) {
  ReadInto(Parse(name), DisplayPath(name), value, type);
}

void AssetLoader::ReadInto(const json& document, const std::string& file, void* value, const detail::FieldType& type) {
  // The root belongs to no field, so it is decoded without options.
  type.decode(detail::Cursor(document, "", file, *this), value, {});
}

// Loads an asset once and gives each later caller the same object. The pointer is untyped, so
// `type` guards it: an entry is handed out only for the type it was made as.
std::shared_ptr<void> AssetLoader::SharedOf(const std::string& name, std::uint32_t type, MakeAsset make) {
  if (auto found = _shared.find(name); found != _shared.end() && found->second.type == type) return found->second.asset;
  // Stands before the guard: when it throws it has pushed nothing, so EndShared must not run.
  BeginShared(name, type);
  struct Finish {
    AssetLoader& loader;
    // Runs when `make` throws as well, so a failed load does not leave its name behind as still
    // loading.
    ~Finish() { loader.EndShared(); }
  } finish{*this};
  // May come back into SharedOf for assets this one names, so no iterator into `_shared` is held
  // across it.
  std::shared_ptr<void> asset = make(*this, name);
  // Stored only after success, so a failed load leaves no entry and can be tried again.
  _shared.insert_or_assign(name, SharedAsset{type, asset});
  return asset;
}

void AssetLoader::BeginShared(const std::string& name, std::uint32_t type) {
  if (auto found = _shared.find(name); found != _shared.end() && found->second.type != type) {
    throw ConfigError(DisplayPath(name), "", "is already loaded as another kind of asset");
  }
  // `_loading` holds the loads in progress, outermost first. When a loads b and b asks for a
  // again, the message ends in "a -> b -> a"; without this test the two would load each other
  // endlessly.
  if (std::find(_loading.begin(), _loading.end(), name) != _loading.end()) {
    std::string chain;
    for (const std::string& loading : _loading) chain += loading + " -> ";
    throw ConfigError(DisplayPath(name), "", "refers back to itself: " + chain + name);
  }
  _loading.push_back(name);
}

}  // namespace game
