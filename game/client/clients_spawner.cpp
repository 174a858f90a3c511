/*
 * Keeps at most one current client body under this node and replaces it when a stage is requested.
 * Stage events also drive the node's scale: handlers set it outright or choose the target through
 * _showing, and Update eases toward that target.
 */
#include "game/client/clients_spawner.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/client/client_view.h"
#include "game/client/client_walk_in.h"
#include "game/stages/stages_controller.h"

namespace game {

void ClientsSpawner::Awake() {
  _allClients = &gameObject().runtime().container().Resolve<ClientList>();
  _transformCached = &transform();
  _subscriptions +=
      StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig& config) { OnStageSpawned(config); });
  _subscriptions += StagesController::StageStarted.Subscribe([this](int, const StageConfig&) { OnStageStarted(); });
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool, bool) { OnStageFinished(); });
}

void ClientsSpawner::OnStageSpawned(const StageConfig& config) {
  SpawnClient(*config.client);
  _showing = true;
  _transformCached->SetLocalScale(engine::vec3::one);
}

void ClientsSpawner::SpawnClient(const ClientConfig& client) {
  engine::Runtime& runtime = gameObject().runtime();
  // In the main menu the launch opens on a client already seated; every later one walks in.
  const bool seatAtOnce = isMainMenu && _spawnedClient == nullptr;
  // Outside the main menu the old body stays for kLeaveDelay, overlapping the new one while it
  // leaves.
  if (_spawnedClient != nullptr) runtime.Destroy(*_spawnedClient, isMainMenu ? 0 : kLeaveDelay);
  // Cleared before the early return below, so an empty chair keeps no pointer to a body already
  // handed to Destroy.
  _spawnedClient = nullptr;

  const ClientConfig* seated = &client;
  // A client with no view is swapped for a random one from the list; an empty list leaves it as it
  // is.
  if (seated->view.empty() && !_allClients->empty())
    seated =
        (*_allClients)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_allClients->size())))].get();
  if (seated->view.empty()) {
    // A pool client without a body of its own leaves the chair empty rather than stopping the game.
    engine::Log::Warning("ClientsSpawner::SpawnClient:: the drawn client has no view; the chair stays empty");
    return;
  }
  _spawnedClient = &runtime.Instantiate(seated->view, _transformCached);
  // The controller starts out in main-menu mode, so a stage body must be told otherwise or it
  // would leave with Sad.
  if (auto* animation = _spawnedClient->GetComponent<ClientAnimationController>()) animation->SetAsMainMenu(isMainMenu);
  if (auto* walkIn = _spawnedClient->GetComponent<ClientWalkIn>(); walkIn != nullptr && seatAtOnce) walkIn->Seat();
}

void ClientsSpawner::OnStageFinished() {
  _showing = true;
  // Jumps to _maxScale while the target is 1, so Update eases the node back from there.
  _transformCached->SetLocalScale(engine::Vector3(_maxScale));
}

void ClientsSpawner::Update() {
  const float target = _showing ? 1.0f : _maxScale;
  const float factor = engine::Time::DeltaTime() * _lerpSpeed;
  _transformCached->SetLocalScale(engine::Lerp(_transformCached->LocalScale(), engine::Vector3(target), factor));
}

}  // namespace game
