// Builds what engraving needs: each tooth's Engravings view (its crown as the engraving surface,
// a thin slab on its face on the "Canvas_Engraving" layer, and the place its pattern goes), the
// spot pattern templates the engraving config names, the gem every gem template is made of, the
// engraver's placing ray, and the Accept and Reset buttons on the gameplay canvas. Layout and art
// only; the mechanics are game/issues/engraving.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Runtime;
class Transform;
}  // namespace engine

namespace game::content {

// One spot pattern: its id and its spots, in the pattern's plane (x across the tooth, y toward
// its biting edge), in the tooth's local units.
struct EngravingPattern {
  std::string id;
  std::string templateName;
  std::vector<engine::Vector2> spots;
};
// Every pattern the game ships, for the engraving config to name.
const std::vector<EngravingPattern>& EngravingPatterns();

// Builds one pattern (what its registered template does) under `parent`.
engine::GameObject& BuildEngravingPattern(engine::Runtime& runtime, engine::Transform* parent,
                                          const EngravingPattern& pattern);

// The Engravings view of a tooth whose crown has `shape` and `size`, under `tooth`.
engine::GameObject& BuildEngravingView(engine::Runtime& runtime, engine::Transform& tooth,
                                       const std::shared_ptr<engine::Mesh>& shape, const engine::Vector3& size);

// The engraver's placing ray, on its tip, starting just outside the tooth's face.
void AddEngraverRay(engine::Runtime& runtime, engine::Transform& tip);

// The panel with Accept (right) and Reset (left) on `canvas`.
engine::GameObject& BuildEngravingButtons(engine::Runtime& runtime, engine::GameObject& canvas);

// A gem as the engraver sets it: on the "Engraving" layer, a small blocking collider and its
// GemView, holding the `stone` mesh (turned by `stoneRotation` so that its table faces out of the
// surface) as the part that flies in; `tints`, when given, colour each copy at random. Every gem
// template is one, the skins' stones too.
engine::GameObject& BuildGem(engine::Runtime& runtime, engine::Transform* parent, const std::string& name,
                             std::shared_ptr<engine::Mesh> stone, std::shared_ptr<engine::Material> material,
                             const engine::Quaternion& stoneRotation, std::vector<engine::Color> tints = {});

// Registers the pattern templates and the default gem.
void RegisterEngravingTemplates(engine::Runtime& runtime);

}  // namespace game::content
