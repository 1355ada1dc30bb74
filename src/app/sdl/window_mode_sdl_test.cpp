// The window's fullscreen switch on SDL's dummy video driver: the cursor
// goes with it and the window's size comes back.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/sdl/window_mode.h"

namespace velmora {
namespace {

TEST(WindowModeTest, FullscreenHidesTheCursorAndLeavingGivesTheSizeBack) {
  // Must come before SDL_Init, which picks the video driver.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // 640x480 at scale 2. Without flags the window is shown at once, so its place counts as known
  // when it goes fullscreen.
  SDL_Window* window = SDL_CreateWindow("Velmora", 0, 0, 1280, 960, 0);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  WindowMode mode(window, 2);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

  ASSERT_TRUE(mode.Toggle()) << SDL_GetError();
  EXPECT_TRUE(mode.fullscreen());
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // At scale 2 the frame covers 1280x960 of these 1920x1080 pixels, so there is a margin for the
  // border colour to fill.
  EXPECT_EQ(mode.Place(1920, 1080, 640, 480).border, kBlack);

  ASSERT_TRUE(mode.Toggle()) << SDL_GetError();
  EXPECT_FALSE(mode.fullscreen());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 960);
  // 1280x960 holds the frame exactly twice each way, which leaves no margin and puts it at 0,0.
  const FramePlace place = mode.Place(width, height, 640, 480);
  EXPECT_EQ(place.scale, 2);
  EXPECT_EQ(place.x, 0);
  EXPECT_EQ(place.y, 0);

  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace
}  // namespace velmora
