/*
 * Stores a material's properties in two maps keyed by name, one for colours and one for floats,
 * and builds ready-made lit and unlit materials on top of them. The constructor seeds the
 * defaults, setters add or overwrite entries, and getters fall back on a missing name without
 * inserting it.
 */
#include "engine/render/material.h"

namespace engine {

// Metallic and iridescence are not seeded, so HasProperty is false for them until they are set.
Material::Material(std::string materialName, ShadingModel shadingModel)
    : name(std::move(materialName)), shading(shadingModel) {
  _colors[kColor] = Color::White();
  _colors[kEmissionColor] = Color::Black();
  _floats[kGlossiness] = 0.5f;
  _floats[kSpecular] = 0.5f;
  _floats[kRim] = 0.6f;
}

// Cloning a clone appends the suffix again.
std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

Color Material::GetColor(const std::string& property) const {
  auto it = _colors.find(property);
  if (it != _colors.end()) return it->second;
  return property == kColor ? Color::White() : Color::Black();
}

void Material::SetColor(const std::string& property, const Color& value) { _colors[property] = value; }

bool Material::HasProperty(const std::string& property) const {
  return _colors.count(property) > 0 || _floats.count(property) > 0;
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = _floats.find(property);
  return it == _floats.end() ? fallback : it->second;
}

void Material::SetFloat(const std::string& property, float value) { _floats[property] = value; }

std::shared_ptr<Material> MakeLitMaterial(const std::string& name, const Color& color, float glossiness,
                                          float specular) {
  auto material = std::make_shared<Material>(name, ShadingModel::SoftLit);
  material->SetColor(color);
  material->SetFloat(Material::kGlossiness, glossiness);
  material->SetFloat(Material::kSpecular, specular);
  // Any alpha below 1 needs blending, so even 0.99 switches the mode. This happens only here: a
  // later SetColor leaves renderMode alone.
  if (color.a < 1) material->renderMode = RenderMode::Transparent;
  return material;
}

std::shared_ptr<Material> MakeUnlitMaterial(const std::string& name, const Color& color) {
  auto material = std::make_shared<Material>(name, ShadingModel::Unlit);
  material->SetColor(color);
  if (color.a < 1) material->renderMode = RenderMode::Transparent;
  return material;
}

}  // namespace engine
