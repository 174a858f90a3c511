/*
 * Turns live game state into JSON for named queries, reads a bot's skill from JSON and writes its
 * stage results as JSON. GameQueries pairs each name with a lambda, and most of these call one
 * answer helper. The helpers look their controllers up again on every call, so no pointer is kept
 * between queries. Where a helper finds its controller missing, it answers null, leaves a field
 * out or falls back to neutral values. ReadAutoplaySkill and ToJson work apart from that table and
 * keep no state.
 */
#include "game/automation/game_queries.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/automation/issue_targets.h"
#include "game/automation/stage_flow_watch.h"
#include "game/client/stress_controller.h"
#include "game/economy/gold_controller.h"
#include "game/issues/engraving/engrave_controller.h"
#include "game/economy/skins_controller.h"
#include "game/economy/studio_upgrades_controller.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"
#include "game/ui/task_row_state.h"

namespace game {

using nlohmann::json;

namespace {

// Four decimals are plenty for a reader and keep traces free of float noise.
double Rounded(double value) { return std::round(value * 1e4) / 1e4; }

// "index" comes from the watch and "stored" from the settings store, so the two are independent
// readings and may differ.
json StageAnswer(const engine::Runtime& runtime, const StageFlowWatch& watch) {
  json answer = {{"index", watch.StageIndex()},
                 {"phase", PhaseName(watch.Phase())},
                 {"stored", engine::SettingsStore::Instance().GetInt(StagesController::kStageKey, 0)}};
  // A negative index means there is no stage to look up. "patient" is then left out rather than
  // set to null, as it is when the controller is missing.
  if (const auto* stages = runtime.FindObjectOfType<StagesController>(); stages != nullptr && watch.StageIndex() >= 0)
    answer["patient"] = stages->StageFor(watch.StageIndex()).pacientName;
  // Outside the finished phase these two keys are absent, so a reader must test for them before
  // using them.
  if (watch.Phase() == StagePhase::Finished) {
    answer["success"] = watch.LastSuccess();
    answer["skipped"] = watch.LastSkipped();
  }
  return answer;
}

json CleaningStageAnswer(const engine::Runtime& runtime) {
  const auto* teeth = runtime.FindObjectOfType<TeethController>();
  // Without a controller the answer holds only these two keys; the counts are left out, not given
  // as 0.
  if (teeth == nullptr) return {{"current", IssueName(ToothIssueDefinition::None)}, {"issues", json::array()}};
  const ToothIssueDefinition current = teeth->CurrentCleaningStage();
  json issues = json::array();
  for (const ToothIssueDefinition issue : teeth->IssuesOnLevel()) issues.push_back(IssueName(issue));
  // The same two conditions CollectWorkLeft uses to pick its teeth, so both numbers describe the
  // same set of teeth.
  const auto ready = std::count_if(
      teeth->ParticipatingTeeth().begin(), teeth->ParticipatingTeeth().end(),
      [current](const Tooth* tooth) { return tooth->IsReadyToClean() && tooth->CheckIfAffectedByIssue(current); });
  // Counts targets, not teeth: one ready tooth with five front crumbs still on gives ready_teeth 1
  // and work_left 5. For a kind without a play this is 0 even while ready_teeth is above 0.
  const std::size_t workLeft = WorkLeft(*teeth).size();
  return {{"current", IssueName(current)},
          {"issues", issues},
          {"ready_teeth", current == ToothIssueDefinition::None ? 0 : ready},
          {"work_left", workLeft},
          // Kept for the scripts written when plaque was the only kind played.
          {"plaque_left", current == ToothIssueDefinition::Plaque ? workLeft : 0}};
}

json StressAnswer(const engine::Runtime& runtime) {
  const auto* stress = runtime.FindObjectOfType<StressController>();
  const double raw = stress != nullptr ? stress->CurrentStressLevel() : 0.0;
  // A raw value of 1.25 is answered as level 1 and raw 1.25, so a reader can still see the
  // overshoot.
  return {{"level", Rounded(std::clamp(raw, 0.0, 1.0))}, {"raw", Rounded(raw)}};
}

json SettingsAnswer(const json& args) {
  // `args` must hold a string under "key"; at() and get() throw when it is missing or of another
  // type.
  const std::string key = args.at("key").get<std::string>();
  const engine::SettingsStore& store = engine::SettingsStore::Instance();
  json value = nullptr;
  // The integer is tried first and the text only when there is none. The test is for presence, so
  // a stored 0 is answered as 0 and not as null.
  if (const auto number = store.TryGetInt(key))
    value = *number;
  else if (const auto text = store.TryGetString(key))
    value = *text;
  return {{"key", key}, {"value", value}};
}

// The stage's engraving accuracy once published (null before), and the teeth scored so far.
json EngravingAnswer(const engine::Runtime& runtime) {
  const auto* engravings = runtime.FindObjectOfType<EngraveController>();
  if (engravings == nullptr) return {{"accuracy", nullptr}, {"scored_teeth", 0}};
  const std::optional<float> accuracy = engravings->StageAccuracy();
  // The optional is tested, not its value: an accuracy of 0 is answered as 0, and only an
  // unpublished one as null.
  return {{"accuracy", accuracy ? json(Rounded(*accuracy)) : json(nullptr)},
          {"scored_teeth", engravings->ScoredTeeth()}};
}

json SkinKindAnswer(const SkinsController& skins, SkinKind kind) {
  return {{"owned", skins.UnlockedSkins(kind)},
          {"selected", skins.SelectedSkin(kind)},
          {"price", skins.CurrentPrice(kind)},
          {"unlocking", skins.IsUnlocking(kind)}};
}

json SkinsAnswer() {
  const SkinsController* skins = SkinsController::Instance();
  // The whole answer becomes null here, so a reader must check it before reaching for "tooth" or
  // "gem".
  if (skins == nullptr) return nullptr;
  return {{"tooth", SkinKindAnswer(*skins, SkinKind::Tooth)},
          {"gem", SkinKindAnswer(*skins, SkinKind::Gem)},
          {"available_gold", SkinsController::AvailableGold()}};
}

json UpgradesAnswer() {
  const StudioUpgradesController* upgrades = StudioUpgradesController::Instance();
  if (upgrades == nullptr) return nullptr;
  return {{"level", upgrades->Level()},
          {"points", upgrades->Points()},
          {"next_cost", upgrades->HasUpgradeLeft() ? json(upgrades->NextCost()) : json()}};
}

json TasksAnswer(const engine::Runtime& runtime) {
  const TaskRowState row = ReadTaskRow(runtime);
  json tasks = json::array();
  // Entries keep the order of the row. A count of 0 stays 0; only an absent one becomes null.
  for (const TaskRowEntry& task : row.tasks) {
    tasks.push_back({{"kind", IssueName(task.kind)},
                     {"count", task.count ? json(*task.count) : json(nullptr)},
                     {"done", task.done},
                     {"current", task.current}});
  }
  return {{"tasks", tasks}, {"text", row.text}};
}

}  // namespace

// Only "settings" reads its arguments; the other lambdas ignore theirs. Those that need the scene
// or the watch capture them by reference, while gold, skins and upgrades go through static access
// and capture nothing.
std::vector<GameQuery> GameQueries(engine::Runtime& runtime, const StageFlowWatch& watch) {
  return {
      {"stage", [&runtime, &watch](const json&) { return StageAnswer(runtime, watch); }},
      {"cleaning_stage", [&runtime](const json&) { return CleaningStageAnswer(runtime); }},
      {"stress", [&runtime](const json&) { return StressAnswer(runtime); }},
      {"engraving", [&runtime](const json&) { return EngravingAnswer(runtime); }},
      // A number, as scripts read it: the balance (0 before the main scene is up).
      {"gold", [](const json&) { return json(GoldController::GetCurrentGoldAmount()); }},
      {"settings", [](const json& args) { return SettingsAnswer(args); }},
      {"skins", [](const json&) { return SkinsAnswer(); }},
      {"upgrades", [](const json&) { return UpgradesAnswer(); }},
      {"tasks", [&runtime](const json&) { return TasksAnswer(runtime); }},
  };
}

// Starts from the default skill and overwrites just the fields given, so null or an empty object
// returns the defaults. The first bad field ends the read and drops the values already taken;
// `error` is written only on failure.
std::optional<AutoplaySkill> ReadAutoplaySkill(const json& skill, std::string& error) {
  AutoplaySkill read;
  if (skill.is_null()) return read;
  if (!skill.is_object()) {
    error = "\"skill\" is an object of \"precision\", \"reaction\", \"patience\" and \"watch_videos\"";
    return std::nullopt;
  }
  struct Field {
    const char* name;
    float* value;
    float min, max;
  };
  // Each entry points into `read`, so a value that passes its check is stored straight into the
  // result. A new numeric field needs only a row here.
  const Field fields[] = {
      {"precision", &read.precision, 0, 1}, {"reaction", &read.reaction, 0, 10}, {"patience", &read.patience, 0, 1}};
  for (const auto& item : skill.items()) {
    const std::string& name = item.key();
    const json& value = item.value();
    // Handled ahead of the table because it is a boolean, while the table holds floats with a
    // range.
    if (name == "watch_videos") {
      if (!value.is_boolean()) {
        error = "\"skill\".watch_videos must be true or false";
        return std::nullopt;
      }
      read.watchesRewardedVideos = value.get<bool>();
      continue;
    }
    const Field* field =
        std::find_if(std::begin(fields), std::end(fields), [&name](const Field& f) { return name == f.name; });
    if (field == std::end(fields)) {
      error = "\"skill\" has no field \"" + name + "\"";
      return std::nullopt;
    }
    // The type is tested first because get<double>() throws on text. Both bounds are allowed: a
    // reaction of 10 passes, 10.5 is refused.
    if (!value.is_number() || value.get<double>() < field->min || value.get<double>() > field->max) {
      error =
          "\"skill\"." + name + " must be a number from " + json(field->min).dump() + " to " + json(field->max).dump();
      return std::nullopt;
    }
    *field->value = value.get<float>();
  }
  return read;
}

namespace {
json KindsJson(const std::vector<AutoplayKindCount>& kinds) {
  // Starts as an array so that no kinds gives [] and not null.
  json list = json::array();
  for (const AutoplayKindCount& kind : kinds)
    list.push_back({{"kind", IssueName(kind.kind)}, {"teeth", kind.teethFixed}, {"pieces", kind.pieces}});
  return list;
}
}  // namespace

// Seconds and peak stress are cut to four decimals, so 12.34567 is written as 12.3457; the counts
// go out as they are.
json ToJson(const AutoplayStageResult& result) {
  return {{"index", result.index},
          {"outcome", OutcomeName(result.outcome)},
          {"seconds", Rounded(result.seconds)},
          {"peak_stress", Rounded(result.peakStress)},
          {"fragments", result.fragmentsKnockedOff},
          {"kinds", KindsJson(result.kinds)}};
}

}  // namespace game
