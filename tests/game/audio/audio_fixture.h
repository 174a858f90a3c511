// A game scene's sound on its own: the shipped sound configs with the game's own clips, a
// memory-only settings store and a silent output; the audio journal says what was played.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_journal.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/base/config_reader.h"
#include "game/config/audio_config.h"
#include "game/content/sounds.h"

namespace game {

class AudioFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  AudioFixture() {
    engine::Log::SetEcho(false);
    engine::AudioDevice::OpenSilent();
    content::RegisterSounds();
    AssetLoader loader;
    runtime.container().BindInstance(loader.Load<SFXInstaller>(SFXInstaller::kAsset).config);
    runtime.container().BindInstance(loader.Load<MusicInstaller>(MusicInstaller::kAsset).config);
    engine::AudioJournal::Clear();
  }
  ~AudioFixture() override {
    engine::AudioDevice::Reset();
    engine::AudioJournal::Clear();
    engine::Log::SetEcho(true);
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) runtime.Step(kFrame);
  }

  // The journal's records of one event, as "clip" (and " loop" for a looping one), since the last Take of that event.
  std::vector<std::string> Take(engine::AudioJournal::Event event = engine::AudioJournal::Event::Started) {
    std::vector<std::string> out;
    const auto& records = engine::AudioJournal::Records();
    std::size_t& taken = _taken[event];
    for (std::size_t i = taken; i < records.size(); ++i)
      if (records[i].event == event) out.push_back(std::string(records[i].clip) + (records[i].loop ? " loop" : ""));
    taken = records.size();
    return out;
  }

  engine::SettingsStore store;  // memory only
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  engine::Runtime runtime;

 private:
  std::map<engine::AudioJournal::Event, std::size_t> _taken;
};

}  // namespace game
