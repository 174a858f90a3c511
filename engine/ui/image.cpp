/*
 * Builds the geometry of a sprite or plain colour and hands it to the draw context as rectangles
 * or one fan. Populate picks the path from the image type: one rectangle, up to nine cells for a
 * sprite with borders, or a part of the rectangle for a fill. Positions and texture coordinates
 * are cut by the same fractions in fills, so the picture is revealed rather than squeezed. Without
 * a sprite the picture is null and the coordinates span 0 to 1.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine::ui {

namespace {
float OriginDegrees(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right:
      return 0;
    case FillOrigin::Top:
      return 90;
    case FillOrigin::Left:
      return 180;
    case FillOrigin::Bottom:
      break;
  }
  return 270;
}

// Where a ray from the centre at this angle leaves the square [-1, 1]^2.
Vector2 SquareBoundary(float degrees) {
  // Dividing the direction by its larger component pushes it from the unit circle out to the
  // square: 0 degrees gives (1, 0) and 45 degrees gives (1, 1).
  const float radians = degrees * mathf::Deg2Rad;
  const Vector2 direction{std::cos(radians), std::sin(radians)};
  return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

Vector2 SpritePixelSize(const Sprite& sprite) {
  if (!sprite.image) return {0, 0};
  return (sprite.uvMax - sprite.uvMin) * Vector2{sprite.image->width, sprite.image->height};
}
}  // namespace

std::vector<Vector2> RadialFillPolygon(float amount, FillOrigin origin, bool clockwise) {
  amount = mathf::Clamp01(amount);
  if (amount <= 0) return {};
  const float start = OriginDegrees(origin);
  const float direction = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * 360.0f;

  // Offsets are degrees travelled from the start side. Corners inside the sweep need points of
  // their own, or the fan would cut straight across them. Half a clockwise fill from Bottom has
  // start 270 and sweep 180: the corners at 225 and 135 degrees lie at offsets 45 and 135, giving
  // {0, 45, 135, 180} and the boundary (0, -1), (-1, -1), (-1, 1), (0, 1).
  std::vector<float> offsets{0};
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    const float offset = mathf::Repeat(direction * (corner - start), 360.0f);
    if (offset > 0 && offset < sweep) offsets.push_back(offset);
  }
  // Clockwise fills meet the corners in the opposite order to the list above, so the offsets are
  // sorted to keep the outline from crossing itself.
  std::sort(offsets.begin(), offsets.end());
  offsets.push_back(sweep);

  std::vector<Vector2> points{{0, 0}};
  for (float offset : offsets) points.push_back(SquareBoundary(start + direction * offset));
  return points;
}

void Image::SetNativeSize() {
  if (!_sprite) return;
  // A sprite 64 pixels wide at 200 pixels per unit becomes 32 units wide. This sets the size
  // delta, which equals the size only while the anchors coincide.
  rectTransform().SetSizeDelta(SpritePixelSize(*_sprite) * (100.0f / _sprite->pixelsPerUnit));
}

Rect Image::DrawnRect(const Rect& rect) const {
  if (!_preserveAspect || !_sprite) return rect;
  const Vector2 pixels = SpritePixelSize(*_sprite);
  if (pixels.x <= 0 || pixels.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
  const float spriteAspect = pixels.x / pixels.y;
  Vector2 size = rect.size;
  // The side that is too long shrinks and the result is centred: a square sprite in a 200 by 100
  // rectangle is drawn 100 by 100, with 50 units free on either side.
  if (size.x / size.y > spriteAspect)
    size.x = size.y * spriteAspect;
  else
    size.y = size.x / spriteAspect;
  return {rect.Center() - size * 0.5f, size};
}

void Image::Populate(DrawContext& context) const {
  const engine::Image* picture = _sprite ? _sprite->image.get() : nullptr;
  const Rect rect = context.LocalRect();
  switch (_type) {
    case ImageType::Sliced:
      // A sprite without borders has nothing to slice and is drawn as a simple image. The sliced
      // path gets the whole rectangle, so the aspect setting does not apply to it.
      if (_sprite && _sprite->border != Vector4{0, 0, 0, 0}) return PopulateSliced(context, rect, picture);
      break;
    case ImageType::Filled:
      return PopulateFilled(context, DrawnRect(rect), picture);
    case ImageType::Simple:
      break;
  }
  const Vector2 uvMin = _sprite ? _sprite->uvMin : Vector2{0, 0};
  const Vector2 uvMax = _sprite ? _sprite->uvMax : Vector2{1, 1};
  context.AddRect(picture, DrawnRect(rect), uvMin, uvMax, DrawnColor());
}

void Image::PopulateSliced(DrawContext& context, const Rect& rect, const engine::Image* picture) const {
  const Sprite& sprite = *_sprite;
  const Vector2 pictureSize{picture ? picture->width : 1, picture ? picture->height : 1};
  // Border pixels to local units; borders that do not fit shrink together.
  const float unitsPerPixel = 100.0f / sprite.pixelsPerUnit / _pixelsPerUnitMultiplier;
  // The border holds left, bottom, right, top in x, y, z, w. A border of 20 pixels at 100 pixels
  // per unit with a multiplier of 2 comes out 10 units thick.
  Vector4 units = sprite.border * unitsPerPixel;
  // Left and right borders of 30 units in a width of 40 are scaled by 2/3 to 20 each, so they meet
  // in the middle instead of overlapping.
  const float fitX = units.x + units.z > rect.size.x ? rect.size.x / (units.x + units.z) : 1.0f;
  const float fitY = units.y + units.w > rect.size.y ? rect.size.y / (units.y + units.w) : 1.0f;
  units.x *= fitX;
  units.z *= fitX;
  units.y *= fitY;
  units.w *= fitY;

  const Vector2 lo = rect.Min(), hi = rect.Max();
  const float xs[4] = {lo.x, lo.x + units.x, hi.x - units.z, hi.x};
  const float ys[4] = {lo.y, lo.y + units.y, hi.y - units.w, hi.y};
  // Texture cuts use the border in picture pixels, not the fitted units, so a shrunken border
  // still shows its whole artwork.
  const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + sprite.border.x / pictureSize.x,
                       sprite.uvMax.x - sprite.border.z / pictureSize.x, sprite.uvMax.x};
  const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + sprite.border.y / pictureSize.y,
                       sprite.uvMax.y - sprite.border.w / pictureSize.y, sprite.uvMax.y};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const Rect cell{{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
      // Missing borders, or borders that use up the whole width or height, leave cells without
      // area.
      if (cell.size.x <= 0 || cell.size.y <= 0) continue;
      context.AddRect(picture, cell, {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, DrawnColor());
    }
}

void Image::PopulateFilled(DrawContext& context, const Rect& rect, const engine::Image* picture) const {
  if (_fillAmount <= 0) return;
  const Vector2 uvMin = _sprite ? _sprite->uvMin : Vector2{0, 0};
  const Vector2 uvMax = _sprite ? _sprite->uvMax : Vector2{1, 1};
  if (_fillMethod == FillMethod::Radial360) {
    std::vector<Vector2> points = RadialFillPolygon(_fillAmount, _fillOrigin, _fillClockwise);
    std::vector<Vector2> uvs;
    uvs.reserve(points.size());
    for (Vector2& p : points) {
      // Maps the square's -1..1 to 0..1. The texture coordinate is taken from it before p is
      // overwritten with its place in the rectangle.
      const Vector2 fraction = (p + Vector2{1, 1}) * 0.5f;
      uvs.push_back(glm::mix(uvMin, uvMax, fraction));
      p = rect.position + rect.size * fraction;
    }
    return context.AddFan(picture, points, uvs, DrawnColor());
  }
  // Linear fills keep the part of the rectangle (and of the sprite) nearest the origin side.
  const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
  // Only Right and Top count as the far side; the other origins grow from the low edge, whatever
  // the axis.
  const bool fromFar = _fillOrigin == FillOrigin::Right || _fillOrigin == FillOrigin::Top;
  Rect part = rect;
  Vector2 partUvMin = uvMin, partUvMax = uvMax;
  part.size[axis] = rect.size[axis] * _fillAmount;
  if (fromFar) {
    part.position[axis] = rect.Max()[axis] - part.size[axis];
    // A quarter fill from the right keeps the last quarter of the width, and with coordinates 0 to
    // 1 its lower edge moves to 0.75.
    partUvMin[axis] = mathf::LerpUnclamped(uvMax[axis], uvMin[axis], _fillAmount);
  } else {
    partUvMax[axis] = mathf::LerpUnclamped(uvMin[axis], uvMax[axis], _fillAmount);
  }
  context.AddRect(picture, part, partUvMin, partUvMax, DrawnColor());
}

}  // namespace engine::ui
