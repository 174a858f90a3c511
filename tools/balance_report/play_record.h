// What one play of one stage looked like to the balance report: its outcome, game time, peak
// stress, gold and accuracy, and the same figures for each cleaning stage (issue kind) it reached.
// PlayRecorder fills these by listening to the game's own channels, so the report needs nothing
// from the bot but its playing.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/channel.h"
#include "game/base/tooth_issue_definition.h"

namespace balance {

enum class Outcome { Won, Skipped, Failed };

// One cleaning stage of a play: from its announcement to the next one (or the end of the stage).
struct KindPlay {
  game::ToothIssueDefinition kind = game::ToothIssueDefinition::None;
  bool completed = false;  // the stage moved on past it (or was won during it)
  double seconds = 0;
  float peakStress = 0;  // highest shown stress, 0..1
  int gold = 0;          // gold earned while it was the cleaning stage
  std::optional<float> accuracy;
};

struct StagePlay {
  int index = 0;
  Outcome outcome = Outcome::Failed;
  double seconds = 0;  // game time from the start to the finish
  float peakStress = 0;
  int gold = 0;  // the stage's gold as the gold controller defined it at the finish
  std::optional<float> accuracy;
  std::vector<game::ToothIssueDefinition> kinds;  // the kinds the stage was built with
  std::vector<KindPlay> kindPlays;                // the cleaning stages it reached, in order
};

// Subscribes to the stage flow, teeth, stress, gold and engraving channels while it lives and
// hands over each play when its stage finishes. Plays are timed with the engine's game time.
class PlayRecorder {
 public:
  explicit PlayRecorder(std::function<void(const StagePlay&)> onPlayFinished);

 private:
  void OnStarted(int stageId);
  void OnCleaningStage(game::ToothIssueDefinition current);
  void OnStress(float level);
  void OnGoldEarned(int amount);
  void OnAccuracy(float accuracy);
  void OnFinished(int stageId, bool success, bool skipped);
  void OnStageGold(int gold);
  void CloseKind(bool completed);

  std::function<void(const StagePlay&)> _onPlayFinished;
  std::vector<game::ToothIssueDefinition> _builtKinds;  // from the last stage build
  StagePlay _play;
  bool _playing = false;
  bool _kindOpen = false;
  std::optional<std::size_t> _engravingPay;  // the kind play the next gold earned pays for its accuracy      // the
                                             // last of _play.kindPlays is still the cleaning stage
  bool _awaitingGold = false;                // finished; the gold controller defines the stage's gold next
  double _startedAt = 0;
  double _kindStartedAt = 0;
  engine::Subscriptions _subs;
};

}  // namespace balance
