/*
 * Holds the layer names and, for each layer, a bit mask of the layers it touches, in one
 * process-wide table. Name lookups scan the table, and collision queries read a single row.
 * SetCollision and Reset also raise a version number, by which a caller can tell that a copy of
 * the matrix is out of date.
 */
#include "engine/physics/layers.h"

#include <array>

#include "engine/core/log.h"

namespace engine {

namespace {

struct LayerTable {
  std::array<std::string, Layers::kCount> names;
  std::array<LayerMask, Layers::kCount> touches;

  LayerTable() { Restore(); }
  void Restore() {
    names = {};
    names[Layers::kDefault] = "Default";
    names[Layers::kTool] = "Tool";
    names[Layers::kFragments] = "Fragments";
    names[Layers::kEngraving] = "Engraving";
    names[Layers::kCanvasEngraving] = "Canvas_Engraving";
    touches.fill(Layers::kAll);
  }
};

LayerTable& Table() {
  // Built on first use, so it is ready even for calls made during static initialisation.
  static LayerTable table;
  return table;
}

bool InRange(int layer) { return layer >= 0 && layer < Layers::kCount; }

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so without this an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = Table().names;
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return InRange(layer) ? Table().names[static_cast<std::size_t>(layer)] : "";
}

bool Layers::Define(int layer, std::string name) {
  if (!InRange(layer) || name.empty() || NameToLayer(name) != -1) return false;
  Table().names[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) Log::Warning("Layers::Mask:: no layer named \"" + std::string(name) + "\"");
    // Bit(-1) is 0, so an unknown name leaves the mask unchanged.
    mask |= Bit(layer);
  }
  return mask;
}

namespace {
std::uint64_t g_matrixVersion = 0;
}

void Layers::SetCollision(int a, int b, bool collide) {
  if (!InRange(a) || !InRange(b)) return;
  ++g_matrixVersion;
  auto& touches = Table().touches;
  // Both rows are written to keep the matrix symmetric: turning off 8 and 9 clears bit 9 in row 8
  // and bit 8 in row 9.
  auto set = [collide](LayerMask& row, int column) { row = collide ? row | Bit(column) : row & ~Bit(column); };
  set(touches[static_cast<std::size_t>(a)], b);
  set(touches[static_cast<std::size_t>(b)], a);
}

bool Layers::Collides(int a, int b) { return (CollisionMask(a) & Bit(b)) != 0; }

LayerMask Layers::CollisionMask(int layer) {
  return InRange(layer) ? Table().touches[static_cast<std::size_t>(layer)] : 0;
}

void Layers::Reset() {
  Table().Restore();
  // Raised, not zeroed, so a version remembered from before the reset does not match.
  ++g_matrixVersion;
}

std::uint64_t Layers::MatrixVersion() { return g_matrixVersion; }

}  // namespace engine
