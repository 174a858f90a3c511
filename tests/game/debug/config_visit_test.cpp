// Visiting an asset through its own Read: every field is listed with its type, pointer and range,
// scalar edits go through the reader's checks (types, ranges, checks across fields) or are refused
// with the value kept, and a shared asset named twice is listed once.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/base/config_reader.h"
#include "game/base/tooth_issue_definition.h"

namespace game {
namespace {

// The defaults satisfy the checks in Read below, so an edit that is refused fails because of the
// typed value and not because of a neighbouring field.
struct Tuning {
  float speed = 2.5f;
  int count = 3;
  bool loud = true;
  std::string label = "drill";
  ToothIssueDefinition kind = ToothIssueDefinition::Plaque;
  std::vector<float> steps{1, 2};
  std::string face = "face_a";
  int low = 1;
  int high = 5;
};

void Read(ConfigReader& r, Tuning& t) {
  r.Field("speed", t.speed, Range{0, 10});
  r.Field("count", t.count, AtLeast{1});
  r.Field("loud", t.loud);
  r.Field("label", t.label, NonEmpty{});
  r.Field("kind", t.kind);
  r.Field("steps", t.steps, Range{0, 5});
  r.Field("face", t.face, TemplateRef{"face"});
  r.Field("low", t.low);
  r.Field("high", t.high);
  // This runs after both fields are read and so sees the new values together. Typing 6 into low
  // while high is 5 fails here, although low has no range of its own.
  if (t.high < t.low) r.Fail("high", "expected at least low");
}

struct Holder {
  Tuning inner;
  std::shared_ptr<Tuning> first = std::make_shared<Tuning>();
  // Member initializers run in declaration order, so again must stay below first; placed above it,
  // it would copy a pointer that is not yet constructed.
  std::shared_ptr<Tuning> again = first;
};

void Read(ConfigReader& r, Holder& h) {
  r.Object("inner", h.inner);
  r.Field("first", h.first);
  r.Field("again", h.again);
}

class ConfigVisitTest : public ::testing::Test {
 protected:
  ConfigVisitTest() {
    std::set<const void*> seen;
    // The key joins section and pointer. Fields of the embedded inner have an empty section and
    // give ":/inner/speed", while the shared asset has its own section, named after the field that
    // holds it, and gives "first:/speed".
    VisitFields(
        holder, [this](const VisitedField& field) { fields[field.section + ":" + field.pointer] = field; }, &seen);
  }
  // The at() call throws on a key that was not listed, where operator[] would quietly add an empty
  // field.
  const VisitedField& At(const std::string& key) { return fields.at(key); }

  // The callbacks kept in fields work on this object. Being declared first, it is destroyed after
  // them.
  Holder holder;
  std::map<std::string, VisitedField> fields;
};

TEST_F(ConfigVisitTest, ListsEveryFieldWithTypePointerRangeAndValue) {
  struct Case {
    std::string key, name, type, range, text;
    bool editable;
  };
  const Case cases[] = {
      {":/inner/speed", "speed", "float", "[0, 10]", "2.5", true},
      {":/inner/count", "count", "int", "at least 1", "3", true},
      {":/inner/loud", "loud", "bool", "", "true", true},
      {":/inner/label", "label", "text", "not empty", "drill", true},
      {":/inner/kind", "kind",
       "one of None, Plaque, Caries, Decay, GoldenGrill, Braces, Engravings, ShapeChange, Destruction", "", "Plaque",
       true},
      {":/inner/steps", "steps", "list of float", "[0, 5]", "[1, 2]", false},
      {":/inner/face", "face", "text", "", "face_a", false},
      {"first:/speed", "speed", "float", "[0, 10]", "2.5", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(fields.count(c.key));
    const VisitedField& field = At(c.key);
    EXPECT_EQ(field.name, c.name);
    EXPECT_EQ(field.type, c.type);
    EXPECT_EQ(field.range, c.range);
    EXPECT_EQ(field.text(), c.text);
    // A read-only field carries an empty edit callback, which is why the callback itself is tested
    // as a bool. The list and the template reference are expected to be read-only.
    EXPECT_EQ(static_cast<bool>(field.edit), c.editable);
  }
  // The shared asset named by two fields is listed once, under the first.
  for (const auto& [key, field] : fields) EXPECT_FALSE(key.starts_with("again:")) << key;
  // Tuning has nine fields and is listed for inner and for first, which makes 18; 27 would mean
  // that again was listed as well.
  EXPECT_EQ(fields.size(), 9u * 2);
}

TEST_F(ConfigVisitTest, EditsPassTheReadersChecksOrAreRefusedAndTheValueStays) {
  struct Case {
    std::string key, typed, problem, after;
  };
  // In order: a refused edit keeps whatever the field held before it.
  const Case cases[] = {
      {":/inner/speed", "7.25", "", "7.25"},
      {":/inner/speed", "11", "expected a value in [0, 10], got 11", "7.25"},
      {":/inner/speed", "fast", "expected number, got string", "7.25"},
      {":/inner/count", "1.5", "expected integer, got float", "3"},
      {":/inner/count", "0", "expected at least 1, got 0", "3"},
      {":/inner/count", "8", "", "8"},
      {":/inner/loud", "false", "", "false"},
      {":/inner/loud", "1", "expected boolean, got integer", "false"},
      {":/inner/label", "", "expected a non-empty text", "drill"},
      {":/inner/kind", "Braces", "", "Braces"},
      {":/inner/kind", "Sparkles",
       "expected one of None, Plaque, Caries, Decay, GoldenGrill, Braces, Engravings, "
       "ShapeChange, Destruction; got \"Sparkles\"",
       "Braces"},
      // The struct's own check across fields holds for edits too.
      {":/inner/low", "6", "expected at least low", "1"},
      {":/inner/high", "4", "", "4"},
  };
  // The rows share one fixture, so each starts from what the rows before it left. Speed becomes
  // 7.25 and keeps it through 11 and "fast". Low goes back to 1 after the refused 6, which is what
  // lets high drop to 4 in the last row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " <- " + c.typed);
    const VisitedField& field = At(c.key);
    // An empty result means the edit was applied; otherwise it is the reason alone, without file
    // name or pointer.
    EXPECT_EQ(field.edit(c.typed), c.problem);
    EXPECT_EQ(field.text(), c.after);
  }
}

TEST_F(ConfigVisitTest, AnEditChangesTheAssetItself) {
  ASSERT_EQ(At("first:/speed").edit("0.125"), "");
  EXPECT_EQ(holder.first->speed, 0.125f);
  // Both pointers share one Tuning, so the edit made under first shows through again. The embedded
  // inner is a separate object and keeps its 2.5. These numbers are exact in a float, so plain
  // equality holds.
  EXPECT_EQ(holder.again->speed, 0.125f);
  EXPECT_EQ(holder.inner.speed, 2.5f);
}

}  // namespace
}  // namespace game
