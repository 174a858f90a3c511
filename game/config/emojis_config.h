// The client's emoji bubbles: which faces comment on which moment and how long a bubble grows,
// stays and shrinks. The EmojisInstaller binds the one EmojisConfig. The file names the faces; the
// content paints their sprites before the first stage. Data and its JSON reading only; the
// behaviour is EmojisController's and EmojiUIWidget's (game/client).
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/di/container.h"
#include "engine/render/image.h"
#include "game/base/config_reader.h"

namespace game {

// The bubble faces the content can paint; None leaves a single face's sprite unset.
enum class EmojiFace { None, Grin, Hearts, Starry, Angry, Furious, Scared, Shocked, Sparkle, Worried, Grimace };
std::span<const EnumName<EmojiFace>> EnumNames(EmojiFace);

using EmojiSprite = std::shared_ptr<const engine::Sprite>;

// ---- The tuning (defaults are those of a newly created asset)

struct EmojisConfig {
  // Pools a bubble is drawn from, uniformly; an empty pool shows nothing.
  std::vector<EmojiFace> happyEmojiFaces;             // a successful (or skipped) stage end
  std::vector<EmojiFace> scaredEmojiFaces;            // Caries, Braces and ShapeChange work begins
  std::vector<EmojiFace> angryEmojiFaces;             // a failed stage end, a piece filed off that should have stayed
  EmojiFace goldenGrillsStartFace = EmojiFace::None;  // GoldenGrill or Engravings work begins
  EmojiFace decayStartFace = EmojiFace::None;         // Decay work begins
  EmojiFace plaqueStartFace = EmojiFace::None;        // Plaque work begins
  float appearAniamtionTime = 0.5f;                   // grow-in, seconds
  float stayAnimationTime = 3;                        // at full size, seconds
  float hideAnimationTime = 0.5f;                     // shrink-away, seconds
  float minimumTimeDelayBetweenEmojis = 5;            // quiet time after each bubble, seconds

  // The painted sprites of the faces above, in the same order; null for None.
  std::vector<EmojiSprite> happyEmojies;
  std::vector<EmojiSprite> scaredEmojies;
  std::vector<EmojiSprite> angryEmojies;
  EmojiSprite goldenGrillsStartEmoji;
  EmojiSprite decayStartEmoji;
  EmojiSprite plaqueStartEmoji;
};
void Read(ConfigReader& reader, EmojisConfig& config);

// ---- The installer: binds its one config

class EmojisInstaller : public engine::Installer {
 public:
  // The installer asset the main scene loads ("assets/emoji/emojis_installer.json").
  static constexpr const char* kAsset = "emoji/emojis_installer";

  std::shared_ptr<EmojisConfig> config;

  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, EmojisInstaller& installer);

}  // namespace game
