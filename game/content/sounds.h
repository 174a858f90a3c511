// The game's own sounds, made by code when the game starts and put in the clip library under the
// names the sound configs use ("sfx/drill_loop", "music/theme"). Soft envelopes throughout, so
// nothing clicks; the effects peak well under the clip limit and the theme sits under them.
#pragma once

namespace game::content {

// Makes and registers every sound once; later calls do nothing.
void RegisterSounds();

}  // namespace game::content
