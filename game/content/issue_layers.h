// The physics layers of the issue objects: every issue collider (plaque crumbs, holes and filling
// pieces, shaping pieces, brackets, and the kinds to come) sits on "Fragments"; engraving surfaces
// on "Canvas_Engraving" and gems on "Engraving". Each of these touches "Tool" only, so the tool's
// capsule reaches every issue object and no issue object ever touches another or the mouth.
#pragma once

namespace game::content {

// Sets the layer matrix as above; changes it only the first time (safe to call from every builder).
void ConfigureIssueLayers();

}  // namespace game::content
