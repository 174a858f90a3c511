/*
 * Reads small JSON documents into structs made up for the purpose and compares the values, or the
 * exact text of the ConfigError, with what is expected. Each struct has a Read overload that ties
 * JSON keys to members and states their rules; the loader picks it by type and goes down through
 * nested structs, lists and shared assets. Documents come from the fixture folder by asset name or
 * are given inline under an invented file name. A loader remembers the shared assets it has loaded
 * and the names it has met, so within one test the order of reads matters: names are verified only
 * after reading, and later loads reuse shared objects.
 */
#include "game/base/config_reader.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

// The numbers are part of the file format, since an issue may also be written as its integer: 2
// reads as Caries.
enum class Kind { None = 0, Plaque = 1, Caries = 2 };
// The order here is the order in which error messages list the choices. Names match by exact case,
// so "plaque" is refused.
constexpr EnumName<Kind> kKindNames[] = {{"None", Kind::None}, {"Plaque", Kind::Plaque}, {"Caries", Kind::Caries}};
// The unnamed argument only selects this overload for the enum type; its value is not used.
std::span<const EnumName<Kind>> EnumNames(Kind) { return kKindNames; }

// Used both nested in a stage and as an asset of its own, so the same rules are met by either
// route.
struct Tuning {
  float rate = 2.5f;
  engine::Color tint = engine::Color::White();
  engine::Vector3 offset{0, 0, 0};
};
void Read(ConfigReader& r, Tuning& t) {
  // Both ends are allowed: the fixture files use 0 and 10, while 12.5 is refused.
  r.Field("rate", t.rate, Range{0, 10});
  r.Field("tint", t.tint);
  r.Field("offset", t.offset);
}

struct Placement {
  int id = 0;
  Kind issue = Kind::None;
  std::vector<float> args;
};
void Read(ConfigReader& r, Placement& p) {
  // A plain range, unlike the tooth ids of the real stages: 10 is refused, but the gaps between 11
  // and 47 are not checked.
  r.Field("id", p.id, Required{}, Range{11, 47});
  r.Field("issue", p.issue, Required{});
  // On a list the rule applies to each element, so [1, -0.5] fails at /args/1.
  r.Field("args", p.args, AtLeast{0});
}

// Brings together the kinds of field the reader handles: plain values, an optional, lists, nested
// structs, names checked later and a shared asset. The initial values are what an absent key
// leaves in place.
struct Stage {
  std::string prefab = "DefaultFace";
  int count = 3;
  bool bonus = false;
  std::optional<int> limit;
  std::vector<bool> flags;
  std::vector<Placement> teethIssues;
  Tuning tuning;
  std::vector<std::string> related;
  std::shared_ptr<Tuning> sharedTuning;
};
// The unknown field message lists the known fields in the order of these calls, so adding or
// moving one changes an expected text below.
void Read(ConfigReader& r, Stage& s) {
  r.Field("prefab", s.prefab, TemplateRef{}, NonEmpty{});
  r.Field("count", s.count, AtLeast{1});
  r.Field("bonus", s.bonus);
  r.Field("limit", s.limit);
  // The rule looks at what is written: an absent list stays empty and passes, but a written [] is
  // refused.
  r.Field("flags", s.flags, NonEmpty{});
  r.Array("teethIssues", s.teethIssues);
  r.Object("tuning", s.tuning);
  // Only noted during the read and looked up by VerifyReferences, so a wrong name gets through
  // loading. The shared asset below is loaded on the spot, and a wrong name there fails the read
  // itself.
  r.Field("related", s.related, AssetRef{});
  r.Field("sharedTuning", s.sharedTuning);
}

// A seat names a face template, a template of any kind and even seat numbers.
struct Seat {
  std::string face;
  std::string body;
  std::vector<int> seats;
};
// The rule hands over numbers as double, so the value is cut to an integer before the remainder is
// taken.
bool IsEven(double value) { return static_cast<long long>(value) % 2 == 0; }
void Read(ConfigReader& r, Seat& s) {
  // The kind travels with the name to the template check; body leaves it empty and accepts a
  // template of any kind.
  r.Field("face", s.face, TemplateRef{"face"});
  r.Field("body", s.body, TemplateRef{});
  r.Field("seats", s.seats, Satisfies{IsEven, "an even seat"});
}

// Points to its own type, which lets two files refer to each other and form a loop.
struct Chain {
  std::shared_ptr<Chain> next;
};
void Read(ConfigReader& r, Chain& c) { r.Field("next", c.next); }

// Bounds no float can hold exactly: 0.01f lies below 0.01, 0.3f above 0.3.
struct Reach {
  float radius = 0.1f;
};
void Read(ConfigReader& r, Reach& reach) { r.Field("radius", reach.radius, Range{0.01, 0.3}); }

class ConfigReaderTest : public ::testing::Test {
 protected:
  // Reads a document given inline, named like a file of the fixture folder.
  Stage ReadInline(const std::string& text) {
    // Parsing happens before the loader is involved, so a syntax error here would not come out as
    // a ConfigError. Shared assets named in the text still load from the fixture folder.
    return _loader.Read<Stage>(nlohmann::json::parse(text), "config/inline.json");
  }

  // Turns a refusal into text that can be compared. An action that succeeds gives "(no error)",
  // which then shows up as a mismatch, and exceptions of other types pass through.
  static std::string MessageOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const ConfigError& error) {
      return error.what();
    }
    return "(no error)";
  }

  // Built anew for each test with the fixture, so remembered assets and names do not carry over.
  // The folder's last part is the "config/" in the expected messages.
  AssetLoader _loader{SMILE_TEST_DATA_DIR "/config"};
};

TEST_F(ConfigReaderTest, AGoodFileFillsEveryKindOfField) {
  const Stage stage = _loader.Load<Stage>("stage_good");

  EXPECT_EQ(stage.prefab, "Face");
  EXPECT_EQ(stage.count, 3);  // absent: the default stays
  EXPECT_TRUE(stage.bonus);
  EXPECT_EQ(stage.limit, 4);
  EXPECT_EQ(stage.flags, (std::vector<bool>{true, false}));
  ASSERT_EQ(stage.teethIssues.size(), 2u);
  EXPECT_EQ(stage.teethIssues[0].id, 11);
  EXPECT_EQ(stage.teethIssues[0].issue, Kind::Plaque);
  EXPECT_EQ(stage.teethIssues[0].args, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(stage.teethIssues[1].issue, Kind::Caries);  // written as its integer
  EXPECT_TRUE(stage.teethIssues[1].args.empty());
  EXPECT_EQ(stage.tuning.rate, 10.0f);
  // A byte of 128 becomes 128/255, about 0.502. The shared tint's exact 0.5 below is a value no
  // byte can give.
  EXPECT_EQ(stage.tuning.tint, engine::Color(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f));
  EXPECT_EQ(stage.tuning.offset, engine::Vector3(1.0f, -2.5f, 0.25f));
  EXPECT_EQ(stage.related, std::vector<std::string>{"tuning_shared"});
  ASSERT_NE(stage.sharedTuning, nullptr);
  EXPECT_EQ(stage.sharedTuning->rate, 0.0f);
  EXPECT_EQ(stage.sharedTuning->tint, engine::Color(0.0f, 0.5f, 1.0f, 1.0f));

  // The check knows only "Face", so "tuning_shared" has to be found by the loader among the
  // assets.
  EXPECT_NO_THROW(_loader.VerifyReferences([](const std::string& name) { return name == "Face"; }));
  // Null means no value for an optional; for a plain integer such as count it is an error.
  EXPECT_EQ(ReadInline(R"({"limit": null})").limit, std::nullopt);
}

TEST_F(ConfigReaderTest, ABadFileNamesItselfTheFieldAndTheProblem) {
  struct Case {
    std::string asset;
    std::string message;
  };
  // For bad_shared the message names tuning_bad.json, the file that holds the mistake, and not the
  // one referring to it. The last name would lead to an existing file, so it is refused for its
  // form and not because nothing is there.
  const std::vector<Case> cases = {
      {"wrong_type", "config/wrong_type.json: /teethIssues/2/id: expected integer, got string"},
      {"out_of_range", "config/out_of_range.json: /tuning/rate: expected a value in [0, 10], got 12.5"},
      {"unknown_field",
       "config/unknown_field.json: /cuont: unknown field (known fields: prefab, count, bonus, limit, flags, "
       "teethIssues, tuning, related, sharedTuning)"},
      {"missing_required", "config/missing_required.json: /teethIssues/0/id: missing required field"},
      {"duplicate_field", "config/duplicate_field.json: /teethIssues/1/id: field written twice"},
      {"not_json",
       "config/not_json.json: parse error at line 2, column 12: syntax error while parsing value - unexpected '}'; "
       "expected '[', '{', or a literal"},
      {"bad_shared", "config/tuning_bad.json: /rate: expected number, got string"},
      // Beyond double range: the parser stops at the number, which the message names and points at.
      {"number_overflow", "config/number_overflow.json: /teethIssues/1/args/1: number overflow parsing '1e400'"},
      {"number_overflow_field", "config/number_overflow_field.json: /tuning/rate: number overflow parsing '-1e400'"},
      {"missing_file", "config/missing_file.json: cannot open " SMILE_TEST_DATA_DIR "/config/missing_file.json"},
      {"../config/stage_good", "config: \"../config/stage_good\" is not an asset name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageOf([&] { _loader.Load<Stage>(c.asset); }), c.message) << c.asset;
  }
}

TEST_F(ConfigReaderTest, EveryValueTypeRejectsWhatItCannotHold) {
  struct Case {
    std::string document;
    std::string message;
  };
  const std::string prefix = "config/inline.json: ";
  // 3000000000 is above the largest 32-bit integer, 2147483647. 1e300 fits a double but not a
  // float, and that is reported ahead of the field's own range of 0 to 10. "#12345g" has the right
  // length but a character that is no hex digit. In a JSON pointer a slash inside a key is written
  // ~1, hence a~1b.
  const std::vector<Case> cases = {
      {R"([1])", "/: expected object, got array"},
      {R"({"count": 2.5})", "/count: expected integer, got float"},
      {R"({"count": 3000000000})", "/count: expected integer in [-2147483648, 2147483647], got 3000000000"},
      {R"({"count": 0})", "/count: expected at least 1, got 0"},
      {R"({"count": null})", "/count: expected integer, got null"},
      {R"({"bonus": 1})", "/bonus: expected boolean, got integer"},
      {R"({"prefab": ""})", "/prefab: expected a non-empty text"},
      {R"({"flags": []})", "/flags: expected a non-empty list"},
      {R"({"flags": [true, 0]})", "/flags/1: expected boolean, got integer"},
      {R"({"prefab": 5})", "/prefab: expected string, got integer"},
      {R"({"limit": "4"})", "/limit: expected integer, got string"},
      {R"({"teethIssues": {}})", "/teethIssues: expected array, got object"},
      {R"({"teethIssues": [{"id": 10, "issue": "Plaque"}]})",
       "/teethIssues/0/id: expected a value in [11, 47], got 10"},
      {R"({"teethIssues": [{"id": 11, "issue": "plaque"}]})",
       "/teethIssues/0/issue: expected one of None, Plaque, Caries; got \"plaque\""},
      {R"({"teethIssues": [{"id": 11, "issue": 7}]})",
       "/teethIssues/0/issue: expected one of None, Plaque, Caries; got 7"},
      {R"({"teethIssues": [{"id": 11, "issue": 1, "args": [1, -0.5]}]})",
       "/teethIssues/0/args/1: expected at least 0, got -0.5"},
      {R"({"tuning": {"tint": "#12345"}})",
       "/tuning/tint: expected colour \"#rrggbb\" or \"#rrggbbaa\", got \"#12345\""},
      {R"({"tuning": {"tint": "#12345g"}})",
       "/tuning/tint: expected colour \"#rrggbb\" or \"#rrggbbaa\", got \"#12345g\""},
      {R"({"tuning": {"tint": {"r": 1, "g": 1}}})", "/tuning/tint/b: missing required field"},
      {R"({"tuning": {"tint": {"r": 1, "g": 1, "b": 2}}})", "/tuning/tint/b: expected a value in [0, 1], got 2"},
      {R"({"tuning": {"tint": [1, 1, 1]}})",
       "/tuning/tint: expected colour (\"#rrggbb[aa]\" or {r, g, b, a}), got array"},
      {R"({"tuning": {"offset": [1, 2]}})", "/tuning/offset: expected array of 3 numbers, got array of 2"},
      {R"({"tuning": {"offset": [1, "2", 3]}})", "/tuning/offset/1: expected number, got string"},
      {R"({"tuning": {"rate": 1e300}})", "/tuning/rate: expected a number this field can hold, got 1e+300"},
      {R"({"tuning": {"a/b": 1}})", "/tuning/a~1b: unknown field (known fields: rate, tint, offset)"},
      {R"({"sharedTuning": "nowhere"})", "/sharedTuning: no asset named \"nowhere\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageOf([&] { ReadInline(c.document); }), prefix + c.message) << c.document;
  }
  // The file system would read the name only up to the NUL and find the file.
  EXPECT_EQ(MessageOf([&] {
              // rfind from position 0 can match only at the very start, so a result of 0 means the
              // message begins with this text; what follows the name is left open.
              ReadInline(R"({"sharedTuning": "tuning_shared.json\u0000"})");
            }).rfind(prefix + "/sharedTuning: no asset named \"tuning_shared.json", 0),
            0u);
}

TEST_F(ConfigReaderTest, AFloatIsCheckedAsWrittenNotAsStored) {
  const auto reach = [this](const std::string& text) {
    return _loader.Read<Reach>(nlohmann::json::parse(text), "config/reach.json");
  };
  // Equal to the bound as written. Checked after storing, 0.01f would fall below the minimum and
  // 0.3f above the maximum, and both would be refused.
  EXPECT_EQ(reach(R"({"radius": 0.01})").radius, 0.01f);
  EXPECT_EQ(reach(R"({"radius": 0.3})").radius, 0.3f);
  // Just past a bound, though the float it would be stored as rounds back onto it.
  EXPECT_EQ(MessageOf([&] { reach(R"({"radius": 0.30000000001})"); }),
            "config/reach.json: /radius: expected a value in [0.01, 0.3], got 0.30000000001");
}

TEST_F(ConfigReaderTest, NamesAreCheckedOnceEverythingIsLoaded) {
  // Loading does not know the templates yet, so a wrong name passes until the check.
  const Stage stage = _loader.Load<Stage>("missing_reference");
  EXPECT_EQ(stage.prefab, "NoSuchFace");
  const auto allTemplates = [](const std::string&) { return true; };
  const auto noTemplates = [](const std::string&) { return false; };

  // Verification stops at its first problem, so the unknown asset in related is reported only once
  // the templates pass.
  EXPECT_EQ(MessageOf([&] { _loader.VerifyReferences(noTemplates); }),
            "config/missing_reference.json: /prefab: no template named \"NoSuchFace\"");
  EXPECT_EQ(MessageOf([&] { _loader.VerifyReferences(allTemplates); }),
            "config/missing_reference.json: /related/1: no asset named \"clients/nobody\"");

  // A set, because neither the order of the names nor repeats matter here. The failed checks above
  // did not use up the list.
  std::set<std::string> names;
  for (const NameReference& reference : _loader.References()) names.insert(reference.name);
  EXPECT_EQ(names, (std::set<std::string>{"NoSuchFace", "tuning_shared", "clients/nobody"}));
}

TEST_F(ConfigReaderTest, ATemplateOfTheWrongKindIsRefused) {
  const auto seat = [this](const std::string& text) {
    return _loader.Read<Seat>(nlohmann::json::parse(text), "config/seat.json");
  };
  EXPECT_EQ(MessageOf([&] { seat(R"({"seats": [2, 3]})"); }),
            "config/seat.json: /seats/1: expected an even seat, got 3");

  // The result is dropped; the read is done for the names it leaves in the loader.
  seat(R"({"face": "Body", "body": "Face"})");
  // Only "Face" is a face; both names are templates.
  const AssetLoader::TemplateCheck faces = [](const std::string& name, std::string_view kind) {
    // An empty kind asks for any template, so "Face" passes as a body, while "Body" does not pass
    // as a face.
    return kind.empty() ? name == "Face" || name == "Body" : kind == "face" && name == "Face";
  };
  EXPECT_EQ(MessageOf([&] { _loader.VerifyReferences(faces); }),
            "config/seat.json: /face: no face template named \"Body\"");
  // Without kinds at hand, any template passes.
  EXPECT_NO_THROW(_loader.VerifyReferences([](const std::string& name) { return name == "Face" || name == "Body"; }));
}

TEST_F(ConfigReaderTest, ANamedAssetIsLoadedOnceAndShared) {
  // Loaded before the stage, so that the stage finds this object already there and must take it
  // instead of reading the file again.
  const auto first = _loader.Shared<Tuning>("tuning_shared");
  first->rate = 7;  // changed in memory, as the feature list is by the A/B parameters
  const Stage stage = _loader.Load<Stage>("stage_good");
  EXPECT_EQ(stage.sharedTuning, first);
  EXPECT_EQ(stage.sharedTuning->rate, 7.0f);
  EXPECT_NE(_loader.Load<Tuning>("tuning_shared").rate, 7.0f);  // Load gives a fresh copy

  // The loader remembers the type along with the name and refuses to hand out a Tuning as a Stage.
  EXPECT_EQ(MessageOf([&] { _loader.Shared<Stage>("tuning_shared"); }),
            "config/tuning_shared.json: is already loaded as another kind of asset");
  EXPECT_EQ(MessageOf([&] { _loader.Shared<Chain>("chain_a"); }),
            "config/chain_a.json: refers back to itself: chain_a -> chain_b -> chain_a");
}

}  // namespace
}  // namespace game
