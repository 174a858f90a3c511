/*
 * Process-wide screen values behind static accessors; a size of 0 by 0 is stored as 1 by 1, so
 * ratios of the sides stay finite.
 */
#include "engine/platform/screen.h"

#include <algorithm>

namespace engine {

namespace {
// Until a backend says otherwise, the window's default size.
int gWidth = 540;
int gHeight = 960;
float gDpi = 96;
bool gFullScreen = false;
}  // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }
float Screen::Dpi() { return gDpi; }
bool Screen::FullScreen() { return gFullScreen; }

void Screen::SetSize(int width, int height) {
  gWidth = std::max(width, 1);
  gHeight = std::max(height, 1);
}
// Zero, negative and NaN densities fail the comparison and become 96.
void Screen::SetDpi(float dpi) { gDpi = dpi > 0 ? dpi : 96; }
void Screen::SetFullScreen(bool fullScreen) { gFullScreen = fullScreen; }

}  // namespace engine
