// The skins' art: the shop pictures of every tooth and gem skin, painted from the descriptions in
// the skins file (a tooth or gem outline, its colours as bands, a shine and sparkles), and the gem
// templates the gem skins name ("Gem Ruby" ...), small faceted stones.
#pragma once

namespace engine {
class Runtime;
}

namespace game {
struct SkinsConfig;
}

namespace game::content {

// Registers every gem template; before the skins file's names are checked.
void RegisterGemTemplates(engine::Runtime& runtime);
// Fills the config's sprite lists, one picture per skin.
void PaintSkinPictures(SkinsConfig& config);

}  // namespace game::content
