// Reads the designers' JSON configuration assets (assets/<name>.json) into typed structs, one line
// per field, checking types, ranges, unknown fields and names of other assets and templates. The
// first bad value stops loading with one ConfigError: "file: /json/pointer: problem". A bad value
// is never replaced by a default. It knows no asset type of the game; each type brings its Read.
//
//   void Read(ConfigReader& r, ToolSettings& s) {
//     r.Field("speed", s.speed, Range{0, 10});
//     r.Field("ids", s.ids, Required{});
//     r.Field("face", s.face, TemplateRef{"face"});
//     r.Object("tuning", s.tuning);
//   }
//
// Field types: bool, integers, floats, std::string, enums (by name or integer, see EnumNames),
// engine::Color ("#rrggbb", "#rrggbbaa" or {r, g, b, a} in 0..1), Vector2/3/4 ([x, y, z]),
// std::vector of any of these, std::optional (null or absent is none), std::shared_ptr<T> (the
// name of another asset, loaded and shared) and any struct with its own Read.
//
// Visiting: VisitFields(asset, visitor) walks the same Read functions without a file and hands
// the visitor every field of a loaded asset (name, type, JSON pointer, range) with its current
// value as text and, for the scalar fields, an edit that takes new text through the very checks
// of reading (types, ranges, the struct's checks across fields) or refuses it and keeps the value.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/class_id.h"
#include "engine/core/math.h"

namespace game {

// ---- Errors

// One bad value: the file as the designer knows it, the JSON pointer of the value ("/" for the
// top-level object, empty for the file as a whole) and what is wrong. what() is
// "file: pointer: problem", or "file: problem" without a pointer.
class ConfigError : public std::runtime_error {
 public:
  ConfigError(std::string file, std::string pointer, std::string problem);
  const std::string& File() const { return _file; }
  const std::string& Pointer() const { return _pointer; }
  const std::string& Problem() const { return _problem; }

 private:
  std::string _file;
  std::string _pointer;
  std::string _problem;
};

// ---- Field options (pass any number after the value)

// The field must be written in the file; without it an absent field keeps the struct's default.
struct Required {};
// Inclusive bounds for a number; on a list, for every element.
struct Range {
  double min;
  double max;
};
struct AtLeast {
  double min;
};
// A number that must pass a test its bounds cannot say (a tooth id); on a list, every element.
// `expected` completes the message "expected <expected>, got <value>".
struct Satisfies {
  bool (*test)(double value);
  const char* expected;
};
// A text or a list that must not be empty.
struct NonEmpty {};
// A text naming a registered template (a prefab); checked by VerifyReferences once all are known.
// A `kind` ("face") asks for a template of that kind, which the caller of VerifyReferences judges.
struct TemplateRef {
  std::string_view kind;
};
// A text naming another asset ("stages/stage_03"); checked by VerifyReferences. A field of type
// std::shared_ptr<T> names an asset too, but loads it on the spot and shares it.
struct AssetRef {};

// ---- Enums

// An enum is readable from its name or its integer once its namespace declares
//   std::span<const EnumName<E>> EnumNames(E);
template <typename E>
struct EnumName {
  std::string_view name;
  E value;
};

// ---- References collected while reading

struct NameReference {
  enum class Kind { Template, Asset };
  Kind kind;
  std::string name;
  std::string file;          // where the name was written
  std::string pointer;       // and in which field
  std::string templateKind;  // the kind of template the field asks for; empty: any
};

class AssetLoader;
class ConfigReader;

namespace detail {

// Where the reader stands: one JSON value, its pointer and the file it came from.
class Cursor {
 public:
  Cursor(const nlohmann::json& node, std::string pointer, std::string file, AssetLoader& loader)
      : _node(&node), _pointer(std::move(pointer)), _file(std::move(file)), _loader(&loader) {}

  const nlohmann::json& Node() const { return *_node; }
  const std::string& Pointer() const { return _pointer; }
  const std::string& File() const { return _file; }
  AssetLoader& Loader() const { return *_loader; }

  Cursor Member(std::string_view name, const nlohmann::json& node) const;
  Cursor Element(std::size_t index) const;
  [[noreturn]] void Fail(const std::string& problem) const;
  // The value as written, for messages.
  std::string Literal() const;

  // Each returns the value or fails with "expected <kind>, got <kind>".
  bool Bool() const;
  std::int64_t Integer(std::int64_t min, std::int64_t max) const;
  double Number(double lowest, double highest) const;
  std::string String() const;
  std::size_t ArraySize() const;
  engine::Color Color() const;
  // A fixed-length list of numbers: a vector's components.
  std::vector<float> Components(std::size_t count) const;

  void RecordReference(NameReference::Kind kind, const std::string& name, std::string_view templateKind = {}) const;
  void CheckRange(double value, const Range& range) const;
  void CheckAtLeast(double value, const AtLeast& bound) const;
  void CheckSatisfies(double value, const Satisfies& condition) const;
  void CheckNonEmpty(bool empty, const char* what) const;
  [[noreturn]] void FailEnum(const std::vector<std::string_view>& names) const;

 private:
  const nlohmann::json* _node;
  std::string _pointer;
  std::string _file;
  AssetLoader* _loader;
};

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<std::vector<T>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsShared : std::false_type {};
template <typename T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) {
  EnumNames(value);
};
template <typename T>
concept GlmVector =
    std::same_as<T, engine::Vector2> || std::same_as<T, engine::Vector3> || std::same_as<T, engine::Vector4>;
template <typename T>
concept Readable = std::is_class_v<T> && requires(ConfigReader& reader, T& value) {
  Read(reader, value);
};

// The value a leaf option (Range, TemplateRef, ...) applies to: lists and optionals stripped.
template <typename T>
struct LeafOf {
  using Type = T;
};
template <typename T>
struct LeafOf<std::vector<T>> : LeafOf<T> {};
template <typename T>
struct LeafOf<std::optional<T>> : LeafOf<T> {};

template <typename Option, typename T>
constexpr bool kOptionFits = [] {
  using Leaf = typename LeafOf<T>::Type;
  if constexpr (std::is_same_v<Option, Range> || std::is_same_v<Option, AtLeast> || std::is_same_v<Option, Satisfies>) {
    return std::is_arithmetic_v<Leaf> && !std::is_same_v<Leaf, bool>;
  } else if constexpr (std::is_same_v<Option, TemplateRef> || std::is_same_v<Option, AssetRef>) {
    return std::is_same_v<Leaf, std::string>;
  } else if constexpr (std::is_same_v<Option, NonEmpty>) {
    return std::is_same_v<T, std::string> || IsList<T>::value;
  } else {
    return std::is_same_v<Option, Required>;
  }
}();

template <typename T, typename Option>
void CheckLeaf(const Cursor& at, const T& value, const Option& option) {
  if constexpr (std::is_same_v<Option, Range>) {
    at.CheckRange(static_cast<double>(value), option);
  } else if constexpr (std::is_same_v<Option, AtLeast>) {
    at.CheckAtLeast(static_cast<double>(value), option);
  } else if constexpr (std::is_same_v<Option, Satisfies>) {
    at.CheckSatisfies(static_cast<double>(value), option);
  } else if constexpr (std::is_same_v<Option, TemplateRef>) {
    at.RecordReference(NameReference::Kind::Template, value, option.kind);
  } else if constexpr (std::is_same_v<Option, AssetRef>) {
    at.RecordReference(NameReference::Kind::Asset, value);
  }
}

template <typename E>
void DecodeEnum(const Cursor& at, E& out) {
  using Underlying = std::underlying_type_t<E>;
  const bool byName = at.Node().is_string();
  const std::string name = byName ? at.Node().get<std::string>() : std::string();
  const std::int64_t number =
      byName ? 0 : at.Integer(std::numeric_limits<Underlying>::min(), std::numeric_limits<Underlying>::max());
  std::vector<std::string_view> names;
  for (const EnumName<E>& entry : EnumNames(E{})) {
    if (byName ? entry.name == name : static_cast<std::int64_t>(entry.value) == number) {
      out = entry.value;
      return;
    }
    names.push_back(entry.name);
  }
  at.FailEnum(names);
}

// Loads the asset a std::shared_ptr field names; defined after AssetLoader.
template <typename T>
std::shared_ptr<T> LoadReferenced(const Cursor& at);

template <typename T>
void ReadStruct(const Cursor& at, T& out);

// One value that is not a list or an optional.
template <typename T>
void DecodeSingle(const Cursor& at, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    out = at.Bool();
  } else if constexpr (std::is_integral_v<T>) {
    constexpr auto kMax =
        std::min<std::uint64_t>(std::numeric_limits<T>::max(), std::numeric_limits<std::int64_t>::max());
    out = static_cast<T>(at.Integer(std::numeric_limits<T>::min(), static_cast<std::int64_t>(kMax)));
  } else if constexpr (std::is_floating_point_v<T>) {
    out = static_cast<T>(at.Number(std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = at.String();
  } else if constexpr (NamedEnum<T>) {
    DecodeEnum(at, out);
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    out = at.Color();
  } else if constexpr (GlmVector<T>) {
    const std::vector<float> components = at.Components(T::length());
    for (int i = 0; i < T::length(); ++i) out[i] = components[static_cast<std::size_t>(i)];
  } else if constexpr (IsShared<T>::value) {
    out = LoadReferenced<typename IsShared<T>::Element>(at);
  } else if constexpr (Readable<T>) {
    ReadStruct(at, out);
  } else {
    static_assert(Readable<T>, "no way to read this type: give it `void Read(ConfigReader&, T&)` (or EnumNames)");
  }
}

// Lists and optionals hand their options on to each value they hold.
template <typename T, typename... Options>
void Decode(const Cursor& at, T& out, const Options&... options) {
  if constexpr (IsList<T>::value) {
    const std::size_t size = at.ArraySize();
    out.clear();
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
      typename T::value_type element{};  // a local first: std::vector<bool> hands out no references
      Decode(at.Element(i), element, options...);
      out.push_back(std::move(element));
    }
  } else if constexpr (IsOptional<T>::value) {
    if (at.Node().is_null()) {
      out.reset();
    } else {
      Decode(at, out.emplace(), options...);
    }
  } else {
    DecodeSingle(at, out);
    (CheckLeaf(at, out, options), ...);
  }
}

}  // namespace detail

// ---- Visiting

// One field met by VisitFields.
struct VisitedField {
  // The shared asset it belongs to, named by the fields that lead there ("configFast/drillConfig");
  // empty for the visited asset itself.
  std::string section;
  std::string name;     // as the file writes it
  std::string pointer;  // JSON pointer inside its asset's file
  std::string type;     // "float", "int", "bool", "text", "one of A, B", "list of float", ...
  // What the reader demands beyond the type ("[0, 10]", "at least 1"); may be empty.
  std::string range;
  std::function<std::string()> text;  // the current value as text
  // Empty for read-only fields (lists, colours, names of other assets). Applies the text as the
  // reader would read it and returns ""; otherwise returns the reader's complaint and the value stays.
  std::function<std::string(const std::string&)> edit;
};
using FieldVisitor = std::function<void(const VisitedField&)>;

namespace detail {

// Where a visit stands. A null visitor runs only the Read function's checks across fields.
struct VisitState {
  const FieldVisitor* visitor = nullptr;
  std::string section;
  std::string pointer;
  std::function<void()> recheck;  // the checks of the structs that hold the fields, innermost first
  std::set<const void*>* seen = nullptr;
};

template <typename T, typename... Options>
void VisitField(const VisitState& state, std::string_view name, T& value, const Options&... options);

}  // namespace detail

// Reads the fields of one JSON object into one struct. A Read function lists every field; any
// member of the object it did not ask for is an unknown field, reported when it returns.
class ConfigReader {
 public:
  explicit ConfigReader(detail::Cursor at);
  // A reader that reads no file but hands each field to a visit (see VisitFields).
  explicit ConfigReader(const detail::VisitState& visiting);

  // ---- Fields
  // Reads `name` into `value`; an absent field keeps `value` as it is unless Required is given.
  template <typename T, typename... Options>
  void Field(std::string_view name, T& value, const Options&... options) {
    static_assert((detail::kOptionFits<Options, T> && ...), "an option does not suit this field's type");
    if (_visiting != nullptr) return detail::VisitField(*_visiting, name, value, options...);
    _asked.emplace_back(name);
    const nlohmann::json* node = Find(name);
    if (!node) {
      if constexpr ((std::is_same_v<Options, Required> || ...)) FailMissing(name);
      return;
    }
    const detail::Cursor at = _at.Member(name, *node);
    detail::Decode(at, value, options...);
    if constexpr ((std::is_same_v<Options, NonEmpty> || ...)) at.CheckNonEmpty(value.empty(), Describe(value));
  }
  // A nested object read by its own Read function.
  template <typename T, typename... Options>
  void Object(std::string_view name, T& value, const Options&... options) {
    static_assert(detail::Readable<T>, "Object needs a struct with `void Read(ConfigReader&, T&)`");
    Field(name, value, options...);
  }
  // A list of objects, each read by the element type's Read function.
  template <typename T, typename... Options>
  void Array(std::string_view name, std::vector<T>& values, const Options&... options) {
    static_assert(detail::Readable<T>, "Array needs elements with `void Read(ConfigReader&, T&)`");
    Field(name, values, options...);
  }

  // ---- Checks across fields
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  // Stops loading with `problem` reported at the field `name` of this object.
  [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;

  // ---- Used by the loader once a Read function returns
  void RejectUnknownFields() const;

 private:
  const nlohmann::json* Find(std::string_view name) const;
  [[noreturn]] void FailMissing(std::string_view name) const;
  static const char* Describe(const std::string&) { return "text"; }
  template <typename T>
  static const char* Describe(const std::vector<T>&) {
    return "list";
  }

  detail::Cursor _at;
  std::vector<std::string> _asked;
  const detail::VisitState* _visiting = nullptr;
};

// Finds, parses and reads assets; remembers the names they refer to so that all can be checked
// once every asset is loaded and every template is registered.
class AssetLoader {
 public:
  // `root` holds the asset files; messages name them from the root folder's own name on
  // ("assets/stages/stage_03.json").
  explicit AssetLoader(std::filesystem::path root = SMILE_ASSETS_DIR);

  // ---- Loading (each throws ConfigError)
  // A fresh copy of the asset `name` ("features_list" reads <root>/features_list.json).
  template <typename T>
  T Load(const std::string& name) {
    return Read<T>(Parse(name), DisplayPath(name));
  }
  // The one instance of the asset `name` for this loader's life: installers that name the same
  // asset share it (the feature list is changed in memory and every reader must see the change).
  template <typename T>
  std::shared_ptr<T> Shared(const std::string& name);
  // Reads a document that did not come from a file of the root, as if it were `file`.
  template <typename T>
  T Read(const nlohmann::json& document, const std::string& file) {
    T value{};
    detail::Decode(detail::Cursor(document, "", file, *this), value);
    return value;
  }
  // Parses the file of `name`; rejects a field written twice in one object.
  nlohmann::json Parse(const std::string& name) const;
  // Parses `text` as Parse does, naming it `file` in errors.
  static nlohmann::json ParseText(const std::string& text, const std::string& file);

  // ---- Names
  bool Exists(const std::string& name) const;
  std::filesystem::path PathOf(const std::string& name) const;
  std::string DisplayPath(const std::string& name) const;

  // ---- References
  void AddReference(NameReference reference) { _references.push_back(std::move(reference)); }
  const std::vector<NameReference>& References() const { return _references; }
  // Throws ConfigError for the first asset or template name that names nothing, or a template
  // that `isTemplate(name, kind)` says is not of the kind its field asks for (kind empty: any).
  using TemplateCheck = std::function<bool(const std::string& name, std::string_view kind)>;
  void VerifyReferences(const TemplateCheck& isTemplate) const;
  // For callers that know no kinds of template: any template that exists passes.
  void VerifyReferences(const std::function<bool(const std::string&)>& templateExists) const;

 private:
  struct SharedAsset {
    std::uint32_t type;  // the asset's class id
    std::shared_ptr<void> asset;
  };
  void BeginShared(const std::string& name, std::uint32_t type);
  void EndShared() { _loading.pop_back(); }
  std::string CheckedName(const std::string& name) const;

  std::filesystem::path _root;
  std::vector<NameReference> _references;
  std::unordered_map<std::string, SharedAsset> _shared;
  std::vector<std::string> _loading;
};

template <typename T>
std::shared_ptr<T> AssetLoader::Shared(const std::string& name) {
  if (auto found = _shared.find(name); found != _shared.end() && found->second.type == engine::detail::ClassId<T>()) {
    return std::static_pointer_cast<T>(found->second.asset);
  }
  BeginShared(name, engine::detail::ClassId<T>());
  struct Finish {
    AssetLoader& loader;
    ~Finish() { loader.EndShared(); }
  } finish{*this};
  auto asset = std::make_shared<T>(Load<T>(name));
  _shared.insert_or_assign(name, SharedAsset{engine::detail::ClassId<T>(), asset});
  return asset;
}

namespace detail {

template <typename T>
std::shared_ptr<T> LoadReferenced(const Cursor& at) {
  const std::string name = at.String();
  if (!at.Loader().Exists(name)) at.Fail("no asset named \"" + name + "\"");
  return at.Loader().Shared<T>(name);
}

template <typename T>
void ReadStruct(const Cursor& at, T& out) {
  ConfigReader reader(at);
  Read(reader, out);
  reader.RejectUnknownFields();
}

// ---- Visiting

std::string PointerToken(std::string_view name);
std::string NumberText(double value);
std::string NumberText(float value);
std::string ColorText(const engine::Color& color);
// Edits are read through a cursor, which needs a loader; no edited field names another asset.
AssetLoader& ScratchLoader();

template <typename T>
std::string TypeName() {
  if constexpr (std::is_same_v<T, bool>) {
    return "bool";
  } else if constexpr (std::is_integral_v<T>) {
    return "int";
  } else if constexpr (std::is_floating_point_v<T>) {
    return "float";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "text";
  } else if constexpr (NamedEnum<T>) {
    std::string names;
    for (const auto& entry : EnumNames(T{})) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return "one of " + names;
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    return "colour";
  } else if constexpr (GlmVector<T>) {
    return "vector" + std::to_string(T::length());
  } else if constexpr (IsList<T>::value) {
    return "list of " + TypeName<typename T::value_type>();
  } else if constexpr (IsOptional<T>::value) {
    return TypeName<typename T::value_type>() + " or none";
  } else if constexpr (IsShared<T>::value) {
    return "asset";
  } else {
    return "object";
  }
}

template <typename T>
std::string ValueText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return NumberText(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (NamedEnum<T>) {
    for (const auto& entry : EnumNames(T{}))
      if (entry.value == value) return std::string(entry.name);
    return std::to_string(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    return ColorText(value);
  } else if constexpr (GlmVector<T>) {
    std::string text;
    for (int i = 0; i < T::length(); ++i) text += (i == 0 ? "" : ", ") + NumberText(value[i]);
    return "[" + text + "]";
  } else if constexpr (IsList<T>::value) {
    if constexpr (std::is_arithmetic_v<typename T::value_type> || std::is_same_v<typename T::value_type, std::string> ||
                  NamedEnum<typename T::value_type>) {
      std::string text;
      for (const auto& element : value) text += (text.empty() ? "" : ", ") + ValueText<typename T::value_type>(element);
      return "[" + text + "]";
    } else {
      return std::to_string(value.size()) + (value.size() == 1 ? " entry" : " entries");
    }
  } else if constexpr (IsOptional<T>::value) {
    return value ? ValueText(*value) : "none";
  } else if constexpr (IsShared<T>::value) {
    return value ? "asset" : "none";
  } else {
    return "object";
  }
}

template <typename Option>
std::string OptionText(const Option& option) {
  if constexpr (std::is_same_v<Option, Range>) {
    return "[" + NumberText(option.min) + ", " + NumberText(option.max) + "]";
  } else if constexpr (std::is_same_v<Option, AtLeast>) {
    return "at least " + NumberText(option.min);
  } else if constexpr (std::is_same_v<Option, Satisfies>) {
    return option.expected;
  } else if constexpr (std::is_same_v<Option, NonEmpty>) {
    return "not empty";
  } else {
    return "";
  }
}

template <typename... Options>
std::string RangeText(const Options&... options) {
  std::string text;
  for (const std::string& part : {std::string(), OptionText(options)...})
    if (!part.empty()) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// The JSON the typed text stands for: text fields take it as it is, the others as JSON (an enum
// also by its name); what does not parse stays text, which the reader then refuses by its type.
template <typename T>
nlohmann::json EditedNode(const std::string& text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return text;
  } else {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json(text) : parsed;
  }
}

template <typename T>
concept SharedReadable = IsShared<T>::value && Readable<typename IsShared<T>::Element>;

template <typename T>
constexpr bool kEditable = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || NamedEnum<T>;
template <typename... Options>
constexpr bool kNamesAnother = (std::is_same_v<Options, TemplateRef> || ...) ||
                               (std::is_same_v<Options, AssetRef> || ...);

template <typename T, typename... Options>
std::function<std::string(const std::string&)> EditOf(const VisitState& state, const std::string& pointer, T& value,
                                                      const Options&... options) {
  return [&value, pointer, recheck = state.recheck, options...](const std::string& text) -> std::string {
    T edited{};
    try {
      const nlohmann::json node = EditedNode<T>(text);
      Decode(Cursor(node, pointer, "", ScratchLoader()), edited, options...);
      if constexpr ((std::is_same_v<Options, NonEmpty> || ...))
        if (edited.empty()) return "expected a non-empty text";
    } catch (const ConfigError& error) {
      return error.Problem();
    }
    const T kept = value;
    value = edited;
    try {
      if (recheck) recheck();
    } catch (const ConfigError& error) {
      value = kept;
      return error.Problem();
    }
    return {};
  };
}

// Visits the fields `value`'s Read lists; `outer` is the check of the struct around it, if any.
template <typename T>
void VisitStruct(const VisitState& state, std::string section, std::string pointer, T& value,
                 std::function<void()> outer) {
  VisitState inner{state.visitor, std::move(section), std::move(pointer), {}, state.seen};
  inner.recheck = [&value, outer = std::move(outer)] {
    const VisitState checking;
    ConfigReader reader(checking);
    Read(reader, value);
    if (outer) outer();
  };
  ConfigReader reader(inner);
  Read(reader, value);
}

template <typename T, typename... Options>
void VisitField(const VisitState& state, std::string_view name, T& value, const Options&... options) {
  if (state.visitor == nullptr) return;
  const std::string pointer = state.pointer + "/" + PointerToken(name);
  if constexpr (Readable<T>) {
    VisitStruct(state, state.section, pointer, value, state.recheck);
  } else if constexpr (SharedReadable<T>) {
    // Another asset: its own fields, once however many fields name it.
    if (value == nullptr || (state.seen != nullptr && !state.seen->insert(value.get()).second)) return;
    VisitStruct(state, state.section.empty() ? std::string(name) : state.section + "/" + std::string(name), "", *value,
                {});
  } else {
    VisitedField field{state.section, std::string(name), pointer, TypeName<T>(), RangeText(options...), {}, {}};
    field.text = [&value] { return ValueText(value); };
    if constexpr (kEditable<T> && !kNamesAnother<Options...>) field.edit = EditOf(state, pointer, value, options...);
    (*state.visitor)(field);
  }
}

}  // namespace detail

// Hands `visitor` every field of `asset` as its Read lists them, depth first; the fields of a
// shared asset it names come under that field's section, once per `seen` set when one is given.
// Each field's text and edit refer to `asset`, which must outlive them.
template <typename T>
void VisitFields(T& asset, const FieldVisitor& visitor, std::set<const void*>* seen = nullptr) {
  static_assert(detail::Readable<T>, "VisitFields needs a struct with `void Read(ConfigReader&, T&)`");
  const detail::VisitState top{&visitor, "", "", {}, seen};
  detail::VisitStruct(top, "", "", asset, {});
}

}  // namespace game
