// How the autoplay bot plays one issue kind: where the work of a ready tooth still lies, how the
// finger works it once the tool is there, how long no progress may last before a target counts as
// missed, and which pieces its stage line counts. One implementation per kind, each in its own
// file beside this one; the bot (autoplay_bot.h) and the automation queries ask KindPlayFor.
//
// Adding a kind: write <kind>_play.cpp with a class deriving from KindPlay and a function
// `const KindPlay& <Kind>Play()` returning its one instance, declare that function below, and
// return it from KindPlayFor (kind_plays.cpp). Nothing else in the bot changes.
#pragma once

#include <vector>

#include "engine/core/channel.h"
#include "engine/core/math.h"
#include "game/base/tooth_issue_definition.h"

namespace game {

class Tooth;

// One place the tool still has to work.
struct KindTarget {
  const void* object = nullptr;  // identity only: compared between frames, never followed
  int toothId = 0;
  engine::Vector3 position{0, 0, 0};  // world space
  // Any number that changes while the target is being worked (health worn, fill grown); the bot
  // takes a target whose progress stands still for StallSeconds as missed.
  float progress = 0;
};

// How the finger works a target once the tool's tip is on it.
enum class KindTouch {
  Hold,   // keep the finger down while on it: the work grows every physics step of contact
  Enter,  // arrive with the finger down: the work happens at the start of a contact, so a target
          // that stalls is lifted off and pressed again to touch it afresh
};

class KindPlay {
 public:
  virtual ~KindPlay() = default;

  virtual ToothIssueDefinition Kind() const = 0;
  // Appends to `out` the places still to be worked on `tooth`, which is ready for this kind;
  // leaves what `out` already holds. Takes no memory once `out` has room.
  virtual void CollectTargets(const Tooth& tooth, std::vector<KindTarget>& out) const = 0;
  virtual KindTouch Touch() const = 0;
  // Seconds on a target without its progress changing before the bot gives up on it.
  virtual float StallSeconds() const = 0;
  // Whether the work, once begun, holds the tool still and takes the finger's drag anywhere on
  // the screen instead (the extractor pulling a tooth): the bot then sweeps the finger to and fro.
  virtual bool DragsWhileToolHeld() const { return false; }
  // The button the bot taps through the finger once no target is left (engraving's Accept);
  // nullptr when the work ends by itself.
  virtual const char* FinishButton() const { return nullptr; }
  // What the stage line calls the kind's pieces ("crumbs", "brackets").
  virtual const char* PieceName() const = 0;
  // Adds 1 to `count` for every piece of this kind worked off, while the subscription lives.
  virtual engine::Subscription CountPieces(int& count) const = 0;
};

// The play of `kind`, or nullptr for a kind the bot does not play.
const KindPlay* KindPlayFor(ToothIssueDefinition kind);

// One per kind, each in its own file.
const KindPlay& PlaquePlay();
const KindPlay& CavityPlay();
const KindPlay& BracesPlay();
const KindPlay& ShapingPlay();
const KindPlay& ExtractionPlay();
const KindPlay& GrillsPlay();
const KindPlay& EngravingPlay();

}  // namespace game
