// Seats each stage's client: replaces the body view under its node at every stage request (the new
// client walks in, but the first of a launch in the main menu is already seated), grows
// it tenfold out of the camera's way while the stage is played and brings it back at the end.
#pragma once

#include "engine/scene/component.h"
#include "game/config/client_config.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct StageConfig;

class ClientsSpawner : public engine::Component {
 public:
  // ---- Authored
  // Main-menu mode: old bodies go at once (they play "Sad"); otherwise they stay 0.15 s ("Out").
  bool isMainMenu = true;

  // ---- Lifecycle
  void Awake() override;
  void Update() override;

  // ---- Handlers
  void OnStageSpawned(const StageConfig& config);
  void OnStageStarted() { _showing = false; }
  void OnStageFinished();

  // ---- State
  engine::GameObject* SpawnedClient() const { return _spawnedClient; }
  bool Showing() const { return _showing; }

  static constexpr float kLeaveDelay = 0.15f;

 private:
  void SpawnClient(const ClientConfig& client);

  static constexpr float _maxScale = 10;
  static constexpr float _lerpSpeed = 3;

  const ClientList* _allClients = nullptr;
  engine::Transform* _transformCached = nullptr;
  engine::GameObject* _spawnedClient = nullptr;
  bool _showing = false;
};

}  // namespace game
