/*
 * Turns the sound names in the JSON into clips while the configs load. Each clip field goes
 * through one of three helpers, for a required clip, an optional clip or a required list, and all
 * three look their names up through Resolve. The installers require a config of their own and bind
 * it in the container.
 */
#include "game/config/audio_config.h"

#include <string>

#include "engine/audio/clip_library.h"

namespace game {

namespace {

// Puts the name in the message because a list reports every entry under the same field: if the
// second of three names is unknown, only the quoted name tells which one it was.
Clip Resolve(ConfigReader& r, std::string_view field, const std::string& name) {
  Clip clip = engine::ClipLibrary::Find(name);
  if (!clip) r.Fail(field, "no sound is named \"" + name + "\"");
  return clip;
}

// A clip every event of its row needs.
void ClipField(ConfigReader& r, const char* field, Clip& clip) {
  std::string name;
  r.Field(field, name, Required{}, NonEmpty{});
  clip = Resolve(r, field, name);
}

// A clip nothing plays yet: absent leaves it empty.
void OptionalClipField(ConfigReader& r, const char* field, Clip& clip) {
  std::string name;
  r.Field(field, name, NonEmpty{});
  // An absent field leaves the name empty and must not reach Resolve, which reports a failure when
  // no clip is found. The clip then keeps the value it had, null in a new config.
  if (!name.empty()) clip = Resolve(r, field, name);
}

// A list a sound is picked from at random, so it must hold one at least.
void ClipsField(ConfigReader& r, const char* field, std::vector<Clip>& clips) {
  std::vector<std::string> names;
  r.Field(field, names, Required{}, NonEmpty{});
  // Reading into a config that already holds clips replaces the list instead of adding to it.
  clips.clear();
  for (const std::string& name : names) clips.push_back(Resolve(r, field, name));
}

}  // namespace

void Read(ConfigReader& r, SFXConfig& c) {
  ClipsField(r, "plaquePeeled", c.plaquePeeled);
  ClipsField(r, "braceletAttached", c.braceletAttached);
  ClipsField(r, "gemAttached", c.gemAttached);
  ClipsField(r, "decayPulling", c.decayPulling);
  ClipField(r, "foamLoop", c.foamLoop);
  ClipField(r, "drillLoop", c.drillLoop);
  ClipField(r, "paintLoop", c.paintLoop);
  // These seven tool clips may be left out of the JSON; the loops above and the clips below may
  // not.
  OptionalClipField(r, "drillWorking", c.drillWorking);
  OptionalClipField(r, "fillerWorking", c.fillerWorking);
  OptionalClipField(r, "extractorWorking", c.extractorWorking);
  OptionalClipField(r, "goldenerWorking", c.goldenerWorking);
  OptionalClipField(r, "bracesInserterWorking", c.bracesInserterWorking);
  OptionalClipField(r, "engraverWorking", c.engraverWorking);
  OptionalClipField(r, "sharpenerWarking", c.sharpenerWarking);
  ClipField(r, "toothFixed", c.toothFixed);
  ClipField(r, "tapPositive", c.tapPositive);
  ClipField(r, "tapNegative", c.tapNegative);
  ClipField(r, "patientChanging", c.patientChanging);
  ClipField(r, "stageSuccess", c.stageSuccess);
  ClipField(r, "stageFailed", c.stageFailed);
  ClipField(r, "shopPurchase", c.shopPurchase);
  ClipField(r, "rouletteJump", c.rouletteJump);
  ClipField(r, "skinUnlocked", c.skinUnlocked);
  ClipField(r, "goldEarned", c.goldEarned);
}

void SFXInstaller::InstallBindings(engine::Container& container) { container.BindInstance<SFXConfig>(config); }

void Read(ConfigReader& r, SFXInstaller& installer) { r.Field("config", installer.config, Required{}); }

void Read(ConfigReader& r, MusicConfig& c) {
  ClipField(r, "theme", c.theme);
  // Above 1 would clip; 0 is allowed (a build without music keeps the switch working).
  r.Field("volume", c.volume, Range{0, 1});
}

void MusicInstaller::InstallBindings(engine::Container& container) { container.BindInstance<MusicConfig>(config); }

void Read(ConfigReader& r, MusicInstaller& installer) { r.Field("config", installer.config, Required{}); }

}  // namespace game
