// A user-interface picture: a sprite (or plain colour when it has none) stretched, nine-sliced or
// partly filled over its rectangle. The radial fill sweeps from a side of the rectangle around its
// centre, as cooldown rings and progress circles do. Touch handling is the event system's.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/image.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: Left/Right for horizontal, Bottom/Top for vertical, any side for radial.
enum class FillOrigin { Bottom, Right, Top, Left };

// The filled part of a radial fill in the square [-1, 1]^2: the centre first, then the boundary
// from the start side around to where the fill ends. Empty for an amount of 0.
// Angles are measured in the square, so each eighth of the amount reaches the next corner or side.
std::vector<Vector2> RadialFillPolygon(float amount, FillOrigin origin, bool clockwise);

class Image : public Graphic {
 public:
  // picture
  const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
  ImageType Type() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  // Keeps the sprite's proportions inside the rectangle (simple and filled images).
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
  // Larger values make nine-slice borders thinner.
  float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
  void SetPixelsPerUnitMultiplier(float multiplier) { _pixelsPerUnitMultiplier = multiplier > 0 ? multiplier : 1; }
  // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit: one canvas unit each).
  void SetNativeSize();

  // fill (used when the type is Filled)
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  FillOrigin GetFillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
  // 0..1; values outside are clamped.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { _fillAmount = mathf::Clamp01(amount); }
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

  void Populate(DrawContext& context) const override;

 private:
  Rect DrawnRect(const Rect& rect) const;
  void PopulateSliced(DrawContext& context, const Rect& rect, const engine::Image* picture) const;
  void PopulateFilled(DrawContext& context, const Rect& rect, const engine::Image* picture) const;

  std::shared_ptr<const Sprite> _sprite;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Radial360;
  FillOrigin _fillOrigin = FillOrigin::Bottom;
  float _fillAmount = 1;
  bool _fillClockwise = true;
  bool _preserveAspect = false;
  float _pixelsPerUnitMultiplier = 1;
};

}  // namespace engine::ui
