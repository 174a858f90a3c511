/*
 * Follows a stage through the game's channels and builds one StagePlay from what they report. A
 * start resets the record, cleaning stage announcements open and close its kind plays, and stress,
 * gold and accuracy are added as they arrive. The finish fixes outcome and time, but the play is
 * handed over only once the stage's gold has been defined. Stress, earned gold and accuracy that
 * arrive outside a running play are ignored.
 */
#include "tools/balance_report/play_record.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"
#include "game/client/stress_controller.h"
#include "game/economy/gold_controller.h"
#include "game/issues/engraving/engrave_controller.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"

namespace balance {

using game::ToothIssueDefinition;

PlayRecorder::PlayRecorder(std::function<void(const StagePlay&)> onPlayFinished)
    : _onPlayFinished(std::move(onPlayFinished)) {
  using game::GoldController;
  using game::StagesController;
  using game::TeethController;
  // The build must be announced before StageStarted, since OnStarted copies these kinds into the
  // new play.
  _subs += TeethController::DefinedLevelIssues.Subscribe(
      [this](const std::vector<ToothIssueDefinition>& kinds) { _builtKinds = kinds; });
  _subs +=
      StagesController::StageStarted.Subscribe([this](int stageId, const game::StageConfig&) { OnStarted(stageId); });
  _subs += TeethController::CleaningStageChanged.Subscribe(
      [this](ToothIssueDefinition current, ToothIssueDefinition, int) { OnCleaningStage(current); });
  _subs += game::StressController::LevelChanged.Subscribe([this](float level) { OnStress(level); });
  _subs += GoldController::RequestFloatingLabel.Subscribe([this](int amount) { OnGoldEarned(amount); });
  _subs += game::EngraveController::TotalAccuracyChanged.Subscribe([this](float accuracy) { OnAccuracy(accuracy); });
  _subs += StagesController::StageFinished.Subscribe(
      [this](int stageId, bool success, bool skipped) { OnFinished(stageId, success, skipped); });
  _subs += GoldController::StageGoldDefined.Subscribe([this](int gold) { OnStageGold(gold); });
}

void PlayRecorder::OnStarted(int stageId) {
  // A play that never finished is overwritten here without being handed over.
  _play = StagePlay{};
  _play.index = stageId;
  _play.kinds = _builtKinds;
  _playing = true;
  _kindOpen = false;
  _engravingPay.reset();
  _startedAt = engine::Time::SinceStart();
}

void PlayRecorder::OnCleaningStage(ToothIssueDefinition current) {
  if (!_playing) return;
  // Closes before the push, because CloseKind works on the last entry. A kind announced at 2 s and
  // followed by another at 5 s gets 3 s and counts as completed.
  CloseKind(true);
  if (current == ToothIssueDefinition::None) return;
  _play.kindPlays.push_back({.kind = current});
  _kindOpen = true;
  _kindStartedAt = engine::Time::SinceStart();
}

void PlayRecorder::OnStress(float level) {
  if (!_playing) return;
  _play.peakStress = std::max(_play.peakStress, level);
  if (_kindOpen) _play.kindPlays.back().peakStress = std::max(_play.kindPlays.back().peakStress, level);
}

void PlayRecorder::OnGoldEarned(int amount) {
  if (!_playing) return;
  // Pay for an accuracy is settled first and only once; later gold goes to the open kind again.
  // With neither to go to, gold is left out of the kinds.
  if (_engravingPay) {
    _play.kindPlays[*_engravingPay].gold += amount;
    _engravingPay.reset();
  } else if (_kindOpen) {
    _play.kindPlays.back().gold += amount;
  }
}

// The engravings report their accuracy as their cleaning stage ends, which may be just after the
// next one was announced, so it goes to the last engraving stage rather than the open one, and so
// does the gold the gold controller pays for it right after.
void PlayRecorder::OnAccuracy(float accuracy) {
  if (!_playing) return;
  _play.accuracy = accuracy;
  const auto engraving = std::find_if(_play.kindPlays.rbegin(), _play.kindPlays.rend(),
                                      [](const KindPlay& k) { return k.kind == ToothIssueDefinition::Engravings; });
  if (engraving == _play.kindPlays.rend()) return;
  engraving->accuracy = accuracy;
  // An index stays valid when a new kind play makes the vector grow. With the engravings second of
  // three, rend minus the iterator is 2, so the index is 1.
  _engravingPay = static_cast<std::size_t>(_play.kindPlays.rend() - engraving - 1);
}

// A kind is open until the next announcement; the one open at a win counts as completed too.
void PlayRecorder::CloseKind(bool completed) {
  if (!_kindOpen) return;
  _kindOpen = false;
  KindPlay& open = _play.kindPlays.back();
  open.seconds = engine::Time::SinceStart() - _kindStartedAt;
  open.completed = completed;
}

void PlayRecorder::OnFinished(int stageId, bool success, bool skipped) {
  if (!_playing || stageId != _play.index) return;
  // Failure is tested first, so skipped matters only for a success.
  _play.outcome = !success ? Outcome::Failed : skipped ? Outcome::Skipped : Outcome::Won;
  _play.seconds = engine::Time::SinceStart() - _startedAt;
  CloseKind(success);
  _playing = false;
  _awaitingGold = true;
}

void PlayRecorder::OnStageGold(int gold) {
  if (!_awaitingGold) return;
  _awaitingGold = false;
  _play.gold = gold;
  // The receiver gets a reference to the member that the next start overwrites, so it must copy
  // what it wants to keep.
  _onPlayFinished(_play);
}

}  // namespace balance
