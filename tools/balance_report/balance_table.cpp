/*
 * Gathers plays into running samples keyed by bot skill and stage, and reduces them to figures
 * whenever a report is asked for. Add feeds a play into the stage's own samples and into those of
 * the kinds it reached. RowsOf turns one skill's samples into rows; Rows chains these for the CSV
 * and JSON writers, while Markdown calls RowsOf itself to give each skill its own section. Reports
 * change nothing stored, so plays can still be added between them.
 */
#include "tools/balance_report/balance_table.h"

#include <algorithm>
#include <cstdio>

namespace balance {

using game::ToothIssueDefinition;

double Percentile(std::vector<double> values, double share) {
  // The values come in by copy, so sorting leaves the caller's order alone. Adding 0.5 before
  // truncation rounds to the nearest index: four values at share 0.5 give 1.5 + 0.5 = 2, the third
  // smallest, with no averaging of the middle two.
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
}

void BalanceTable::Samples::Add(bool won, bool failed, double secs, float peak, int earned, std::optional<float> acc) {
  ++plays;
  wins += won ? 1 : 0;
  failures += failed ? 1 : 0;
  seconds.push_back(secs);
  peakStress += peak;
  gold += earned;
  // Plays without an accuracy are left out of both sum and count, so they don't pull the mean
  // towards 0.
  if (acc) {
    accuracy += *acc;
    ++accuracies;
  }
}

Figures BalanceTable::Samples::Sum() const {
  Figures f;
  f.plays = plays;
  f.wins = wins;
  f.failures = failures;
  f.medianSeconds = Percentile(seconds, 0.5);
  f.slowestSeconds = Percentile(seconds, 1.0);
  if (plays > 0) {
    f.peakStress = peakStress / plays;
    f.gold = gold / plays;
  }
  f.goldTotal = gold;
  if (accuracies > 0) f.accuracy = accuracy / accuracies;
  return f;
}

void BalanceTable::Add(const std::string& skill, const StagePlay& play) {
  // The map sorts skills by name, so this list is what keeps the order in which they were first
  // added.
  if (std::find(_skills.begin(), _skills.end(), skill) == _skills.end()) _skills.push_back(skill);
  StageSamples& stage = _stages[{skill, play.index + 1}];
  for (ToothIssueDefinition kind : play.kinds)
    if (std::find(stage.kinds.begin(), stage.kinds.end(), kind) == stage.kinds.end()) stage.kinds.push_back(kind);
  std::sort(stage.kinds.begin(), stage.kinds.end());
  // Anything but a failure counts as a win, so a skipped stage raises the win rate too.
  const bool failed = play.outcome == Outcome::Failed;
  stage.all.Add(!failed, failed, play.seconds, play.peakStress, play.gold, play.accuracy);
  // A kind reached twice in one play counts as two plays. Kind gold is what came in along the way,
  // whereas the stage uses its defined total, so the kinds need not add up to the stage.
  for (const KindPlay& kind : play.kindPlays)
    stage.byKind[kind.kind].Add(kind.completed, !kind.completed, kind.seconds, kind.peakStress, kind.gold,
                                kind.accuracy);
}

std::vector<StageRow> BalanceTable::RowsOf(const std::string& skill) const {
  std::vector<StageRow> rows;
  // Keys order by skill and then stage, so the rows left after the filter have ascending stages.
  for (const auto& [key, samples] : _stages) {
    if (key.first != skill) continue;
    StageRow row{.skill = skill, .stage = key.second, .kinds = samples.kinds, .all = samples.all.Sum()};
    for (const auto& [kind, kindSamples] : samples.byKind) row.byKind.push_back({kind, kindSamples.Sum()});
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<StageRow> BalanceTable::Rows() const {
  std::vector<StageRow> rows;
  for (const std::string& skill : _skills) {
    std::vector<StageRow> ofSkill = RowsOf(skill);
    rows.insert(rows.end(), ofSkill.begin(), ofSkill.end());
  }
  return rows;
}

namespace {

std::string KindList(const std::vector<ToothIssueDefinition>& kinds, const char* separator) {
  std::string list;
  for (ToothIssueDefinition kind : kinds) list += (list.empty() ? "" : separator) + std::string(game::IssueName(kind));
  return list;
}

// Keeps at most 255 characters and cuts the rest; kind lists, whose length varies, are joined on
// outside it. Arguments go through C varargs, so a std::string must be passed as c_str().
std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof(text), format, values...);
  return text;
}

std::string AccuracyText(const std::optional<double>& accuracy) {
  return accuracy ? Format("%.2f", *accuracy) : std::string("-");
}

// plays | won | failed | win rate | median s | slowest s | peak stress | gold | accuracy
std::string MarkdownCells(const Figures& f) {
  return Format("%d | %d | %d | %.0f%% | %.1f | %.1f | %.2f | %.1f | ", f.plays, f.wins, f.failures, 100 * f.WinRate(),
                f.medianSeconds, f.slowestSeconds, f.peakStress, f.gold) +
         AccuracyText(f.accuracy) + " |";
}

std::string CsvCells(const Figures& f) {
  return Format("%d,%d,%d,%.3f,%.2f,%.2f,%.3f,%.2f,", f.plays, f.wins, f.failures, f.WinRate(), f.medianSeconds,
                f.slowestSeconds, f.peakStress, f.gold) +
         (f.accuracy ? Format("%.3f", *f.accuracy) : std::string());
}

nlohmann::json FiguresJson(const Figures& f) {
  nlohmann::json j = {{"plays", f.plays},
                      {"wins", f.wins},
                      {"failures", f.failures},
                      {"winRate", f.WinRate()},
                      {"medianSeconds", f.medianSeconds},
                      {"slowestSeconds", f.slowestSeconds},
                      {"peakStress", f.peakStress},
                      {"gold", f.gold},
                      {"goldTotal", f.goldTotal}};
  // Null keeps the key present when no play reported an accuracy.
  j["accuracy"] = f.accuracy ? nlohmann::json(*f.accuracy) : nlohmann::json(nullptr);
  return j;
}

// Has no leading pipe because each table puts its own two columns in front. Header, rule and
// MarkdownCells must keep the same nine columns in the same order.
constexpr const char* kFigureHeader =
    "plays | won | failed | win rate | median s | slowest s | peak stress | gold | accuracy |";
constexpr const char* kFigureRule = "---:|---:|---:|---:|---:|---:|---:|---:|---:|";

}  // namespace

std::string BalanceTable::Markdown() const {
  std::string text;
  for (const std::string& skill : _skills) {
    const std::vector<StageRow> rows = RowsOf(skill);
    text += "### Bot skill: " + skill + "\n\n| stage | kinds | " + kFigureHeader + "\n|---:|---|" + kFigureRule + "\n";
    for (const StageRow& row : rows)
      text += Format("| %d | ", row.stage) + KindList(row.kinds, ", ") + " | " + MarkdownCells(row.all) + "\n";
    text += "\nPer issue kind (time, stress and gold while its tool was out):\n\n| stage | kind | " +
            std::string(kFigureHeader) + "\n|---:|---|" + kFigureRule + "\n";
    for (const StageRow& row : rows)
      for (const KindRow& kind : row.byKind)
        text += Format("| %d | %s | ", row.stage, game::IssueName(kind.kind)) + MarkdownCells(kind.figures) + "\n";
    text += "\n";
  }
  return text;
}

std::string BalanceTable::Csv() const {
  std::string text = "skill,stage,kind,plays,wins,failures,win_rate,median_s,slowest_s,peak_stress,gold,accuracy\n";
  for (const StageRow& row : Rows()) {
    text += Format("%s,%d,all,", row.skill.c_str(), row.stage) + CsvCells(row.all) + "\n";
    for (const KindRow& kind : row.byKind)
      text +=
          Format("%s,%d,%s,", row.skill.c_str(), row.stage, game::IssueName(kind.kind)) + CsvCells(kind.figures) + "\n";
  }
  return text;
}

nlohmann::json BalanceTable::Json() const {
  nlohmann::json stages = nlohmann::json::array();
  for (const StageRow& row : Rows()) {
    // Starting from the figures object puts them beside skill and stage instead of nesting them.
    nlohmann::json stage = FiguresJson(row.all);
    stage["skill"] = row.skill;
    stage["stage"] = row.stage;
    stage["kinds"] = nlohmann::json::array();
    for (ToothIssueDefinition kind : row.kinds) stage["kinds"].push_back(game::IssueName(kind));
    stage["byKind"] = nlohmann::json::array();
    for (const KindRow& kind : row.byKind) {
      nlohmann::json k = FiguresJson(kind.figures);
      k["kind"] = game::IssueName(kind.kind);
      stage["byKind"].push_back(std::move(k));
    }
    stages.push_back(std::move(stage));
  }
  return {{"skills", _skills}, {"stages", std::move(stages)}};
}

}  // namespace balance
