// The size and density of the game's screen: the letterboxed 9:16 area the game draws into, in
// drawable pixels (hi-DPI aware). The platform backend sets it; game code and the camera read it.
#pragma once

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  // Dots per inch of the display; 96 when the system does not say.
  static float Dpi();
  static bool FullScreen();

  // Backend side.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetFullScreen(bool fullScreen);
};

}  // namespace engine
