// A test component that writes every lifecycle call it gets into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace engine::testing_support {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  // Keeps only the journal's address, so the journal must outlive the recorder up to its last
  // hook, OnDestroy included.
  Recorder(Journal& journal, std::string tag) : _journal(&journal), _tag(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Tag "a" and hook Update give "a.Update"; recorders sharing one journal leave their entries in
  // the order the calls happened, so a test can compare the whole sequence.
  void Note(const char* hook) { _journal->push_back(_tag + "." + hook); }
  Journal* _journal;
  std::string _tag;
};

inline constexpr float kFrame60 = 1.0f / 60.0f;

}  // namespace engine::testing_support
