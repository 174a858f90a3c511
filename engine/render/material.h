// How a surface looks: a shading model and named properties, addressed by the names the game's
// content uses ("_Color", "_EmissionColor", "_Glossiness", ...). Materials are shared by pointer;
// a renderer that needs its own copy clones one (see MeshRenderer). No GL here.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {

enum class RenderMode {
  Opaque,       // depth tested and written, drawn front to back
  Transparent,  // alpha blended after every opaque surface, back to front, no depth write
  Additive,     // added on top like light (glows, sparkles), drawn with the transparent ones
};

enum class ShadingModel {
  SoftLit,  // key and rim light, hemisphere ambient, specular highlight
  Unlit,    // colour and texture only (backdrops, glows, particles)
};

class Material {
 public:
  // Names of the properties the renderer reads.
  static constexpr const char* kColor = "_Color";                  // base colour, alpha for transparency
  static constexpr const char* kEmissionColor = "_EmissionColor";  // added light, black = none
  static constexpr const char* kGlossiness = "_Glossiness";        // 0 matte .. 1 mirror-like highlight
  static constexpr const char* kSpecular = "_Specular";            // strength of the highlight
  static constexpr const char* kRim = "_Rim";                      // strength of the rim light
  static constexpr const char* kMetallic = "_Metallic";            // 0 plain .. 1 metal: tinted highlight, reflections
  static constexpr const char* kIridescence = "_Iridescence";      // 0 plain .. 1 rainbow shifting with the view

  explicit Material(std::string materialName = "Material", ShadingModel shading = ShadingModel::SoftLit);
  // A copy with its own properties; the texture image stays shared.
  std::shared_ptr<Material> Clone() const;

  // identity and pipeline
  std::string name;
  ShadingModel shading;
  RenderMode renderMode = RenderMode::Opaque;
  bool doubleSided = false;
  // Order among transparent surfaces at the same depth; higher draws later.
  int renderQueueOffset = 0;

  // colour properties; an unknown name reads as black (white for "_Color")
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, const Color& color);
  bool HasProperty(const std::string& property) const;
  // "_Color" shorthands
  Color color() const { return GetColor(kColor); }
  void SetColor(const Color& value) { SetColor(kColor, value); }

  // float properties; an unknown name reads as the fallback
  float GetFloat(const std::string& property, float fallback = 0) const;
  void SetFloat(const std::string& property, float value);

  // texture multiplied with the colour (nullptr = plain colour)
  std::shared_ptr<Image> mainTexture;

  const std::map<std::string, Color>& Colors() const { return _colors; }

 private:
  std::map<std::string, Color> _colors;
  std::map<std::string, float> _floats;
};

// A soft, glossy lit material in the colour: the look of teeth, gums and toys.
std::shared_ptr<Material> MakeLitMaterial(const std::string& name, const Color& color, float glossiness = 0.5f,
                                          float specular = 0.5f);
std::shared_ptr<Material> MakeUnlitMaterial(const std::string& name, const Color& color);

}  // namespace engine
