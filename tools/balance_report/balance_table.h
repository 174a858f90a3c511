// Sums the balance report's plays up per bot skill and stage, and per issue kind within a stage,
// and writes the result as Markdown, CSV or JSON. Stages are numbered as the player sees them
// (the first is 1); "all" is a stage's own row beside its kinds' rows.
//
//   BalanceTable table;
//   table.Add("default", play);           // for every play of every run
//   std::cout << table.Markdown(runs);
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/balance_report/play_record.h"

namespace balance {

// 0..1 share of sorted values, nearest rank; 0 for none.
double Percentile(std::vector<double> values, double share);

// What a row sums up. A kind's plays are the times its cleaning stage was reached, its wins the
// times it was completed and its failures the times the stage failed during it.
struct Figures {
  int plays = 0, wins = 0, failures = 0;
  double medianSeconds = 0, slowestSeconds = 0;
  double peakStress = 0;           // mean of the plays' peaks
  double gold = 0;                 // mean gold per play
  double goldTotal = 0;            // all the gold its plays earned
  std::optional<double> accuracy;  // mean, over the plays that reported one

  double WinRate() const { return plays > 0 ? static_cast<double>(wins) / plays : 0; }
};

struct KindRow {
  game::ToothIssueDefinition kind;
  Figures figures;
};

struct StageRow {
  std::string skill;
  int stage = 0;                                  // 1-based
  std::vector<game::ToothIssueDefinition> kinds;  // every kind a play of it was built with
  Figures all;
  std::vector<KindRow> byKind;  // ascending kind
};

class BalanceTable {
 public:
  void Add(const std::string& skill, const StagePlay& play);

  // Skills in the order they were first added, each with its stages ascending.
  std::vector<std::string> Skills() const { return _skills; }
  std::vector<StageRow> Rows() const;
  std::vector<StageRow> RowsOf(const std::string& skill) const;

  std::string Markdown() const;
  // One line per stage and skill with kind "all", then one per kind of it.
  std::string Csv() const;
  // {"skills": [...], "stages": [{"skill", "stage", "kinds", figures..., "byKind": [...]}]}
  nlohmann::json Json() const;

 private:
  struct Samples {
    int plays = 0, wins = 0, failures = 0;
    std::vector<double> seconds;
    double peakStress = 0, gold = 0, accuracy = 0;
    int accuracies = 0;
    void Add(bool won, bool failed, double secs, float peak, int earned, std::optional<float> acc);
    Figures Sum() const;
  };
  struct StageSamples {
    std::vector<game::ToothIssueDefinition> kinds;
    Samples all;
    std::map<game::ToothIssueDefinition, Samples> byKind;
  };

  std::vector<std::string> _skills;
  std::map<std::pair<std::string, int>, StageSamples> _stages;  // by skill and 1-based stage
};

}  // namespace balance
