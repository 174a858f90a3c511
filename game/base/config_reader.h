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
#include "engine/core/function.h"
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

enum class OptionKind : std::uint8_t { Required, Range, AtLeast, Satisfies, NonEmpty, TemplateRef, AssetRef };
template <typename Option>
constexpr OptionKind kOptionKind = [] {
  if constexpr (std::is_same_v<Option, Range>) return OptionKind::Range;
  if constexpr (std::is_same_v<Option, AtLeast>) return OptionKind::AtLeast;
  if constexpr (std::is_same_v<Option, Satisfies>) return OptionKind::Satisfies;
  if constexpr (std::is_same_v<Option, NonEmpty>) return OptionKind::NonEmpty;
  if constexpr (std::is_same_v<Option, TemplateRef>) return OptionKind::TemplateRef;
  if constexpr (std::is_same_v<Option, AssetRef>) return OptionKind::AssetRef;
  return OptionKind::Required;
}();
// The tags (Required, NonEmpty, AssetRef) say all there is to say by their kind.
template <typename Option>
constexpr bool kCarriesValue = std::is_same_v<Option, Range> || std::is_same_v<Option, AtLeast> ||
                               std::is_same_v<Option, Satisfies> || std::is_same_v<Option, TemplateRef>;

// One option of a field, whatever its kind: the work on options is written once for every type
// of field, not once for each type and each mix of options.
struct FieldOption {
  using Kind = OptionKind;
  Kind kind;
  const void* value;  // the option itself when it carries a value

  const Range& range() const { return *static_cast<const Range*>(value); }
  const AtLeast& atLeast() const { return *static_cast<const AtLeast*>(value); }
  const Satisfies& satisfies() const { return *static_cast<const Satisfies*>(value); }
  const TemplateRef& templateRef() const { return *static_cast<const TemplateRef*>(value); }
};

// The options of one field in the order the Read function wrote them, which decides which
// complaint comes first: their kinds, fixed where the field is read, and beside each kind the
// option that carries a value (none at all when only tags are given).
class FieldOptions {
 public:
  FieldOptions() = default;
  FieldOptions(const OptionKind* kinds, std::size_t count, const void* const* values)
      : _kinds(kinds), _count(count), _values(values) {}

  std::size_t size() const { return _count; }
  FieldOption operator[](std::size_t index) const {
    return {_kinds[index], _values != nullptr ? _values[index] : nullptr};
  }
  bool Has(OptionKind kind) const;

 private:
  const OptionKind* _kinds = nullptr;
  std::size_t _count = 0;
  const void* const* _values = nullptr;
};

// One name of an enum with its value, whatever the enum.
struct EnumEntry {
  std::string_view name;
  std::int64_t value;
};
// Fills `entry` with the enum's `index`th name and returns true, or returns false past the last.
using EnumEntries = bool (*)(std::size_t index, EnumEntry& entry);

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
  // An enum's value, written as one of its names or as an integer in [min, max] that one has.
  std::int64_t Enum(std::int64_t min, std::int64_t max, EnumEntries entries) const;
  // The name of another asset that a std::shared_ptr field loads.
  std::string AssetName() const;

  // The checks of `options` on a number as read, and the names a text gives, in their order.
  void CheckNumber(double value, const FieldOptions& options) const;
  void RecordNames(const std::string& name, const FieldOptions& options) const;
  void CheckNonEmpty(bool empty, const char* what) const;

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
template <typename T>
concept SharedReadable = IsShared<T>::value && Readable<typename IsShared<T>::Element>;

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

template <typename T>
constexpr bool kEditable = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || NamedEnum<T>;

using ReadFunction = void (*)(ConfigReader& reader, void* value);
struct EditTarget;

// What reading and visiting need to know of one C++ type of field, as plain functions on its
// values (void* pointing at one), so that the work on a field is not written out once per type.
struct FieldType {
  enum class Kind : std::uint8_t { Bool, Integer, Number, Text, Enum, Colour, Vector, List, Optional, Asset, Object };
  Kind kind;
  std::uint8_t components;  // Vector: how many
  // Reads the value at the cursor, every element of it with `options`.
  void (*decode)(const Cursor& at, void* value, const FieldOptions& options);
  const FieldType* element;          // List, Optional: what they hold
  ReadFunction read;                 // Object: its Read; Asset: the Read of the asset, if it has one
  void* (*asset)(void* value);       // Asset with a Read: the asset held, or nullptr
  EnumEntries entries;               // Enum
  bool (*empty)(const void* value);  // Text, List
  // The value as text; not for an Object or an asset with a Read, which are visited instead.
  std::string (*text)(const void* value);
  // Editable types: reads `node` into the field of `target` through the reader's checks.
  std::string (*edit)(const EditTarget& target, const nlohmann::json& node);
};

template <typename T>
constexpr FieldType MakeFieldType();
template <typename T>
inline constexpr FieldType kFieldType = MakeFieldType<T>();

// A field's type and the kinds of its options, all known where the Read function names it.
struct FieldShape {
  const FieldType* type;
  const OptionKind* kinds;
  std::size_t count;
};
template <typename... Options>
inline constexpr OptionKind kOptionKinds[sizeof...(Options) + 1] = {kOptionKind<Options>..., OptionKind::Required};
template <typename T, typename... Options>
inline constexpr FieldShape kFieldShape{&kFieldType<T>, kOptionKinds<Options...>, sizeof...(Options)};

template <typename T>
void ReadAs(ConfigReader& reader, void* value) {
  Read(reader, *static_cast<T*>(value));
}
// Reads the object at the cursor with `read`, then refuses the fields it did not ask for.
void ReadObject(const Cursor& at, void* value, ReadFunction read);

template <typename E>
bool EntryOf(std::size_t index, EnumEntry& entry) {
  const auto names = EnumNames(E{});
  if (index >= names.size()) return false;
  entry = {names[index].name, static_cast<std::int64_t>(names[index].value)};
  return true;
}

// Loads the asset a std::shared_ptr field names; defined after AssetLoader.
template <typename T>
std::shared_ptr<T> LoadReferenced(const Cursor& at);

template <typename T>
void DecodeValue(const Cursor& at, void* value, const FieldOptions& options) {
  T& out = *static_cast<T*>(value);
  if constexpr (IsList<T>::value) {
    // Lists and optionals hand their options on to each value they hold.
    const std::size_t size = at.ArraySize();
    out.clear();
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
      typename T::value_type element{};  // a local first: std::vector<bool> hands out no references
      DecodeValue<typename T::value_type>(at.Element(i), &element, options);
      out.push_back(std::move(element));
    }
  } else if constexpr (IsOptional<T>::value) {
    if (at.Node().is_null()) {
      out.reset();
    } else {
      DecodeValue<typename T::value_type>(at, &out.emplace(), options);
    }
  } else if constexpr (std::is_same_v<T, bool>) {
    out = at.Bool();
  } else if constexpr (std::is_integral_v<T>) {
    constexpr auto kMax =
        std::min<std::uint64_t>(std::numeric_limits<T>::max(), std::numeric_limits<std::int64_t>::max());
    out = static_cast<T>(at.Integer(std::numeric_limits<T>::min(), static_cast<std::int64_t>(kMax)));
    at.CheckNumber(static_cast<double>(out), options);
  } else if constexpr (std::is_floating_point_v<T>) {
    // Bounds judge the number as written: a float may round 0.01 to just below 0.01.
    const double number = at.Number(std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
    out = static_cast<T>(number);
    at.CheckNumber(number, options);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = at.String();
    at.RecordNames(out, options);
  } else if constexpr (NamedEnum<T>) {
    using Underlying = std::underlying_type_t<T>;
    out = static_cast<T>(
        at.Enum(std::numeric_limits<Underlying>::min(), std::numeric_limits<Underlying>::max(), &EntryOf<T>));
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    out = at.Color();
  } else if constexpr (GlmVector<T>) {
    const std::vector<float> components = at.Components(T::length());
    for (int i = 0; i < T::length(); ++i) out[i] = components[static_cast<std::size_t>(i)];
  } else if constexpr (IsShared<T>::value) {
    out = LoadReferenced<typename IsShared<T>::Element>(at);
  } else if constexpr (Readable<T>) {
    ReadObject(at, value, &ReadAs<T>);
  } else {
    static_assert(Readable<T>, "no way to read this type: give it `void Read(ConfigReader&, T&)` (or EnumNames)");
  }
}

// ---- Visiting, per type

std::string NumberText(double value);
std::string NumberText(float value);
std::string ColorText(const engine::Color& color);
std::string EnumText(std::int64_t value, EnumEntries entries);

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
    return EnumText(static_cast<std::int64_t>(value), &EntryOf<T>);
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

template <typename T>
std::string TextOf(const void* value) {
  return ValueText(*static_cast<const T*>(value));
}

// Reads `node` into `edited`, a fresh value of the field's type, then swaps it into the field
// while the checks of the structs around it run, and back if they refuse it.
std::string ApplyEdit(const EditTarget& target, const nlohmann::json& node, void* edited, void (*swap)(void*, void*));
template <typename T>
std::string EditAs(const EditTarget& target, const nlohmann::json& node) {
  T edited{};
  return ApplyEdit(target, node, &edited,
                   [](void* a, void* b) { std::swap(*static_cast<T*>(a), *static_cast<T*>(b)); });
}

template <typename T>
constexpr FieldType MakeFieldType() {
  using Kind = FieldType::Kind;
  FieldType type{};
  type.decode = &DecodeValue<T>;
  if constexpr (!Readable<T> && !SharedReadable<T>) type.text = &TextOf<T>;
  if constexpr (kEditable<T>) type.edit = &EditAs<T>;
  if constexpr (std::is_same_v<T, std::string> || IsList<T>::value) {
    type.empty = [](const void* value) { return static_cast<const T*>(value)->empty(); };
  }
  if constexpr (std::is_same_v<T, bool>) {
    type.kind = Kind::Bool;
  } else if constexpr (std::is_integral_v<T>) {
    type.kind = Kind::Integer;
  } else if constexpr (std::is_floating_point_v<T>) {
    type.kind = Kind::Number;
  } else if constexpr (std::is_same_v<T, std::string>) {
    type.kind = Kind::Text;
  } else if constexpr (NamedEnum<T>) {
    type.kind = Kind::Enum;
    type.entries = &EntryOf<T>;
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    type.kind = Kind::Colour;
  } else if constexpr (GlmVector<T>) {
    type.kind = Kind::Vector;
    type.components = static_cast<std::uint8_t>(T::length());
  } else if constexpr (IsList<T>::value || IsOptional<T>::value) {
    type.kind = IsList<T>::value ? Kind::List : Kind::Optional;
    type.element = &kFieldType<typename T::value_type>;
  } else if constexpr (IsShared<T>::value) {
    type.kind = Kind::Asset;
    if constexpr (SharedReadable<T>) {
      type.read = &ReadAs<typename IsShared<T>::Element>;
      type.asset = [](void* value) -> void* { return static_cast<T*>(value)->get(); };
    }
  } else {
    type.kind = Kind::Object;
    type.read = &ReadAs<T>;
  }
  return type;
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
  engine::Function<std::string()> text;  // the current value as text
  // Empty for read-only fields (lists, colours, names of other assets). Applies the text as the
  // reader would read it and returns ""; otherwise returns the reader's complaint and the value stays.
  engine::Function<std::string(const std::string&)> edit;
};
using FieldVisitor = engine::Function<void(const VisitedField&)>;

namespace detail {

// Where a visit stands. A null visitor runs only the Read function's checks across fields.
struct VisitState {
  const FieldVisitor* visitor = nullptr;
  std::string section;
  std::string pointer;
  engine::Function<void()> recheck;  // the checks of the structs that hold the fields, innermost first
  std::set<const void*>* seen = nullptr;
};

// Hands the field to the visitor, or visits the struct or shared asset it holds.
void VisitField(const VisitState& state, std::string_view name, void* value, const FieldType& type,
                const FieldOptions& options);
// Visits the fields `value`'s Read lists; `outer` is the check of the struct around it, if any.
void VisitStruct(const VisitState& state, std::string section, std::string pointer, void* value, ReadFunction read,
                 engine::Function<void()> outer);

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
  void Field(const char* name, T& value, const Options&... options) {
    static_assert((detail::kOptionFits<Options, T> && ...), "an option does not suit this field's type");
    if constexpr ((detail::kCarriesValue<Options> || ...)) {
      const void* const values[] = {(detail::kCarriesValue<Options> ? &options : nullptr)...};
      ReadField(name, &value, detail::kFieldShape<T, Options...>, values);
    } else {
      ReadField(name, &value, detail::kFieldShape<T, Options...>, nullptr);
    }
  }
  // A nested object read by its own Read function.
  template <typename T, typename... Options>
  void Object(const char* name, T& value, const Options&... options) {
    static_assert(detail::Readable<T>, "Object needs a struct with `void Read(ConfigReader&, T&)`");
    Field(name, value, options...);
  }
  // A list of objects, each read by the element type's Read function.
  template <typename T, typename... Options>
  void Array(const char* name, std::vector<T>& values, const Options&... options) {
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
  // What Field does for every type: `value` is a `type`.
  void ReadField(const char* name, void* value, const detail::FieldShape& shape, const void* const* values);
  const nlohmann::json* Find(std::string_view name) const;
  [[noreturn]] void FailMissing(std::string_view name) const;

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
    T value{};
    LoadInto(name, &value, detail::kFieldType<T>);
    return value;
  }
  // The one instance of the asset `name` for this loader's life: installers that name the same
  // asset share it (the feature list is changed in memory and every reader must see the change).
  template <typename T>
  std::shared_ptr<T> Shared(const std::string& name) {
    return std::static_pointer_cast<T>(SharedOf(name, engine::detail::ClassId<T>(), &MakeShared<T>));
  }
  // Reads a document that did not come from a file of the root, as if it were `file`.
  template <typename T>
  T Read(const nlohmann::json& document, const std::string& file) {
    T value{};
    ReadInto(document, file, &value, detail::kFieldType<T>);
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
  using TemplateCheck = engine::Function<bool(const std::string& name, std::string_view kind)>;
  void VerifyReferences(const TemplateCheck& isTemplate) const;
  // For callers that know no kinds of template: any template that exists passes.
  void VerifyReferences(const engine::Function<bool(const std::string&)>& templateExists) const;

 private:
  struct SharedAsset {
    std::uint32_t type;  // the asset's class id
    std::shared_ptr<void> asset;
  };
  using MakeAsset = std::shared_ptr<void> (*)(AssetLoader& loader, const std::string& name);
  template <typename T>
  static std::shared_ptr<void> MakeShared(AssetLoader& loader, const std::string& name) {
    auto asset = std::make_shared<T>();
    loader.LoadInto(name, asset.get(), detail::kFieldType<T>);
    return asset;
  }
  // What Shared does for every type: `type` is the asset's class id, `make` loads a new one.
  std::shared_ptr<void> SharedOf(const std::string& name, std::uint32_t type, MakeAsset make);
  void LoadInto(const std::string& name, void* value, const detail::FieldType& type);
  void ReadInto(const nlohmann::json& document, const std::string& file, void* value, const detail::FieldType& type);
  void BeginShared(const std::string& name, std::uint32_t type);
  void EndShared() { _loading.pop_back(); }
  std::string CheckedName(const std::string& name) const;

  std::filesystem::path _root;
  std::vector<NameReference> _references;
  std::unordered_map<std::string, SharedAsset> _shared;
  std::vector<std::string> _loading;
};

namespace detail {

template <typename T>
std::shared_ptr<T> LoadReferenced(const Cursor& at) {
  return at.Loader().Shared<T>(at.AssetName());
}

}  // namespace detail

// Hands `visitor` every field of `asset` as its Read lists them, depth first; the fields of a
// shared asset it names come under that field's section, once per `seen` set when one is given.
// Each field's text and edit refer to `asset`, which must outlive them.
template <typename T>
void VisitFields(T& asset, const FieldVisitor& visitor, std::set<const void*>* seen = nullptr) {
  static_assert(detail::Readable<T>, "VisitFields needs a struct with `void Read(ConfigReader&, T&)`");
  const detail::VisitState top{&visitor, "", "", {}, seen};
  detail::VisitStruct(top, "", "", &asset, &detail::ReadAs<T>, {});
}

}  // namespace game
