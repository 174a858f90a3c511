// A simulated decision point for development runs inside the editor: a ready event after a short
// random wait, and answers to requests after a random delay (a valid response, an invalid one, or
// none offline). Nothing in the game calls it, and outside the editor (always, in this build) it
// removes its own object when created; its answers have the shape of a real back end's.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/base/key_value_pairs.h"

namespace game {

struct ABTestData;

enum class SimulationState { ValidResponse = 0, InvalidResponse = 1, NoInternet = 2 };

class AbTestSimulator : public engine::Component {
 public:
  // Development-only channels: they start with no handler at all.
  static inline engine::Channel<bool> OnDeltaDnaReadyEvent{"AbTestSimulator.OnDeltaDnaReadyEvent",
                                                           engine::NoInitialHandler{}};
  static inline engine::Channel<const std::string&, const nlohmann::json&> OnEngagementRequestComplete{
      "AbTestSimulator.OnEngagementRequestComplete", engine::NoInitialHandler{}};

  static AbTestSimulator* Instance() { return instance; }

  // authored
  std::shared_ptr<const ABTestData> abTestData;
  int overrideGroupIndex = -1;  // a fixed entry to answer with; negative draws at random
  float minTime = 1, maxTime = 4;
  float minDeltaDNAWaitTime = 0, maxDeltaDNAWaitTime = 0.5f;
  SimulationState simulationState = SimulationState::ValidResponse;
  nlohmann::json validResponse = CannedResponse(true);
  nlohmann::json invalidResponse = CannedResponse(false);

  // Starts a simulated answer; offline it comes at once, with an empty map.
  bool RequestEngagement(const std::string& decisionPoint, const KeyValuePairs& parameters);
  // Puts a group name into the valid response's "pyxVersion": the "Debug_AbGroup" entry, else the
  // override entry, else a random one. An index outside the list is logged and changes nothing.
  void RandomizeAbGroup();
  void LogEvent(const std::string& eventName, const KeyValuePairs& eventParameters);

  // A response shaped as the back end's; the valid one carries parameters.
  static nlohmann::json CannedResponse(bool valid);

  // lifecycle
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine SimulateReady();
  engine::Routine SimulateAnswer();

  static inline AbTestSimulator* instance = nullptr;
};

}  // namespace game
