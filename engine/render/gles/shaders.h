// The GLSL ES 3.00 programs of the renderer (the WebGL2 subset: no geometry stages, no storage
// buffers). Soft lit surfaces, camera-facing particles and the 2D overlay.
#pragma once

namespace engine::gles {

// Attribute slots shared by the programs and the vertex layouts.
enum Slot : unsigned {
  // GLSL cannot see this enum, so the numbers are repeated as layout(location = N) literals in the
  // shader strings; change both together. A matrix attribute takes one slot per column, which is
  // why kModel0 covers 4 to 7 and kNormal0 covers 8 to 10. The names describe the surface program.
  // The particle program puts its own data in slots 4 to 6, and the overlay has its colour in slot
  // 2, not kColor. Slot 12 is the highest, inside the 16 that OpenGL ES 3.0 guarantees.
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kColor = 3,
  kModel0 = 4,   // four columns, 4..7
  kNormal0 = 8,  // three columns, 8..10
  kInstanceColor = 11,
  kInstanceEmission = 12,
};

// The #version directive has to open the string, so no line break may slip in after the raw-string
// bracket. Normals get their own matrix because under uneven scale the model matrix would tilt
// them off the surface; they leave here at whatever length results, and the fragment stage
// normalises them after interpolation. uUvRect holds an offset in xy and a size in zw: with (0.5,
// 0, 0.5, 1), u = 0.5 becomes 0.75. iModel3 is the translation column, so subtracting it leaves an
// offset that still carries the object's rotation and scale.
inline constexpr const char* kSurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform vec4 uUvRect;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec3 vFromOrigin;
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vFromOrigin = world.xyz - iModel3.xyz;  // where on its object the point lies, in world units
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vUv = uUvRect.xy + aUv * uUvRect.zw;
  vColor = aColor * iColor;
  vEmission = iEmission.rgb;
  gl_Position = uViewProjection * world;
}
)";

// Key light with a wrapped (soft) terminator, hemisphere ambient, a highlight that tightens and
// brightens with gloss, a rim light on silhouettes and a faint clear-coat sheen on glossy surfaces.
// Metal darkens its diffuse light, tints its highlight and mirrors a painted studio (no cube map);
// iridescence runs the colour through rainbow bands that shift with the angle to the eye. Both are
// skipped at 0 so plain surfaces shade exactly as they always have.
inline constexpr const char* kSurfaceFragment = R"(#version 300 es
precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec3 vFromOrigin;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uKeyDirection;
uniform vec3 uKeyColor;
uniform vec3 uRimDirection;
uniform vec3 uRimColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uGlossiness;
uniform float uSpecular;
uniform float uRim;
uniform float uMetallic;
uniform float uIridescence;
uniform float uUnlit;
out vec4 fragColor;
const vec3 kRainbow[6] = vec3[6](vec3(1.0, 0.42, 0.42), vec3(1.0, 0.72, 0.3), vec3(1.0, 0.9, 0.36),
                                 vec3(0.44, 0.86, 0.55), vec3(0.36, 0.72, 1.0), vec3(0.7, 0.55, 1.0));
vec3 Rainbow(float t) {
  float x = fract(t) * 6.0;
  int i = min(int(x), 5);
  return mix(kRainbow[i], kRainbow[(i + 1) % 6], smoothstep(0.0, 1.0, x - float(i)));
}
// What a mirror sees: a painted studio, bright above its horizon, warm and dark below, with one
// soft band of window light. Looking it up partly by where on the object the point lies puts a
// horizon across each flat face too; glossier metal sees it sharper.
vec3 Studio(vec3 fromOrigin, vec3 r, float gloss) {
  vec3 seen = normalize(r + fromOrigin * 3.0);
  float soft = mix(0.3, 0.04, gloss);
  vec3 ground = mix(vec3(0.42, 0.34, 0.28), vec3(0.2, 0.16, 0.14), smoothstep(-0.8, -0.2, seen.y));
  vec3 sky = mix(vec3(1.0, 0.98, 0.95), vec3(0.72, 0.76, 0.84), smoothstep(0.0, 0.8, seen.y));
  vec3 studio = mix(ground, sky, smoothstep(-0.2 - soft, -0.2 + soft, seen.y));
  float window = 1.0 - smoothstep(0.03, 0.03 + soft, abs(seen.y - 0.1));
  return studio + vec3(0.7 * window);
}
void main() {
  vec4 base = texture(uTexture, vUv) * vColor;
  if (uUnlit > 0.5) {
    fragColor = vec4(base.rgb + vEmission, base.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPosition - vWorldPosition);
  float nv = clamp(dot(n, v), 0.0, 1.0);
  if (uIridescence > 0.0) {
    // bands up the object that slide as it turns toward or away from the eye
    float phase = 1.6 * (1.0 - nv) + 0.35 * n.y + 4.0 * vFromOrigin.y;
    base.rgb = mix(base.rgb, Rainbow(phase), uIridescence);
  }
  vec3 l = -uKeyDirection;
  const float wrap = 0.5;
  float diffuse = clamp((dot(n, l) + wrap) / (1.0 + wrap), 0.0, 1.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  vec3 h = normalize(l + v);
  float nh = max(dot(n, h), 0.0);
  float shininess = exp2(mix(1.5, 7.5, uGlossiness));
  float highlight = uSpecular * (pow(nh, shininess) * (0.25 + 1.1 * uGlossiness) + pow(nh, 10.0) * 0.12 * uGlossiness);
  float fresnel = pow(1.0 - nv, 3.0);
  float rimFacing = 0.35 + 0.65 * max(dot(n, -uRimDirection), 0.0);
  vec3 rim = uRimColor * (fresnel * rimFacing * uRim);
  vec3 sheen = uSkyColor * (fresnel * uGlossiness * 0.3);
  vec3 albedo = base.rgb;
  vec3 shine = uKeyColor;
  if (uMetallic > 0.0) {
    albedo *= 1.0 - 0.85 * uMetallic;
    shine *= mix(vec3(1.0), base.rgb, uMetallic);
  }
  vec3 color = albedo * (ambient + uKeyColor * diffuse) + shine * highlight + rim + sheen;
  if (uMetallic > 0.0) {
    vec3 mirror = Studio(vFromOrigin, reflect(-v, n), uGlossiness) * mix(base.rgb, vec3(1.0), fresnel);
    color += mirror * (uMetallic * (0.3 + 0.7 * uGlossiness));
  }
  // A soft shoulder above 0.85 keeps lit pastel surfaces from flattening into plain white; emission
  // is added after it so a flash still reaches full white.
  vec3 over = max(color - 0.85, 0.0);
  color = min(color, 0.85) + 0.15 * (1.0 - exp(-over / 0.15));
  fragColor = vec4(color + vEmission, base.a);
}
)";

// Each corner is rotated and scaled in the plane of the screen first, then laid along the camera's
// right and up vectors, so the quad faces the viewer whatever the view. Adding 0.5 for the texture
// coordinate means corners run from -0.5 to 0.5, which makes w the full edge length: corner (0.5,
// 0.5) with size 2 and no rotation lands one unit right and one up. The coordinate comes from the
// unrotated corner, so the picture turns with the quad. Both camera vectors must be unit length
// for sizes to hold.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 4) in vec4 iPositionSize;
layout(location = 5) in vec4 iColor;
layout(location = 6) in float iRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  float c = cos(iRotation);
  float s = sin(iRotation);
  vec2 corner = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * iPositionSize.w;
  vec3 world = iPositionSize.xyz + uCameraRight * corner.x + uCameraUp * corner.y;
  vUv = aCorner + 0.5;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// GLSL ES gives fragment shaders no default float precision, so without the precision line this
// would not compile. Alpha is passed on beside the colour and not multiplied into it, which leaves
// the choice between blending and adding to the blend state.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Positions are in the same units as uViewportSize, with the origin at the bottom left and y
// growing upward. In an 800 by 600 viewport, (0, 0) maps to (-1, -1), (400, 300) to the centre and
// (800, 600) to (1, 1). Both sizes must be above zero because they are divisors. Depth is fixed at
// 0, so overlapping pieces get no order from their positions.
inline constexpr const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewportSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uViewportSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The inputs must keep the names and types of the overlay vertex outputs, or the program fails to
// link. Vertex colours are interpolated, so differing corners give a gradient, and a white texel
// shows the colour unchanged.
inline constexpr const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace engine::gles
