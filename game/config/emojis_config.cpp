/*
 * Reads which faces comment on which moment and how a bubble is timed. The JSON keys carry the
 * names of the sprite fields, but their values land in the matching face fields; the sprites are
 * not touched here.
 */
#include "game/config/emojis_config.h"

#include <array>

namespace game {

// The unnamed parameter only selects the overload for this enum. The table is static, so the
// returned span stays valid after the call. A new face needs a row here and a larger array size.
std::span<const EnumName<EmojiFace>> EnumNames(EmojiFace) {
  static constexpr std::array<EnumName<EmojiFace>, 11> kNames{{
      {"None", EmojiFace::None},
      {"Grin", EmojiFace::Grin},
      {"Hearts", EmojiFace::Hearts},
      {"Starry", EmojiFace::Starry},
      {"Angry", EmojiFace::Angry},
      {"Furious", EmojiFace::Furious},
      {"Scared", EmojiFace::Scared},
      {"Shocked", EmojiFace::Shocked},
      {"Sparkle", EmojiFace::Sparkle},
      {"Worried", EmojiFace::Worried},
      {"Grimace", EmojiFace::Grimace},
  }};
  return kNames;
}

void Read(ConfigReader& r, EmojisConfig& c) {
  r.Field("happyEmojies", c.happyEmojiFaces);
  r.Field("scaredEmojies", c.scaredEmojiFaces);
  r.Field("angryEmojies", c.angryEmojiFaces);
  r.Field("goldenGrillsStartEmoji", c.goldenGrillsStartFace);
  r.Field("decayStartEmoji", c.decayStartFace);
  r.Field("plaqueStartEmoji", c.plaqueStartFace);
  // A bubble's phases: a zero grow-in or shrink pops it, past ten seconds it never seems to go.
  constexpr Range kPhase{0, 10};
  r.Field("appearAniamtionTime", c.appearAniamtionTime, kPhase);
  r.Field("stayAnimationTime", c.stayAnimationTime, kPhase);
  r.Field("hideAnimationTime", c.hideAnimationTime, kPhase);
  // With the defaults a bubble lasts 0.5 + 3 + 0.5 = 4 seconds, and this adds 5 quiet ones.
  r.Field("minimumTimeDelayBetweenEmojis", c.minimumTimeDelayBetweenEmojis, Range{0, 60});
}

void EmojisInstaller::InstallBindings(engine::Container& container) { container.BindInstance<EmojisConfig>(config); }

void Read(ConfigReader& r, EmojisInstaller& installer) { r.Field("config", installer.config, Required{}); }

}  // namespace game
