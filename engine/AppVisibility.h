#pragma once
// Whether the app is shown: the window sets it when it is minimised or hidden and when it is
// shown again. Process-wide, as the window is; services that pause the game read it.
namespace engine {

class AppVisibility {
public:
    static bool Shown();
    static void SetShown(bool shown);
};

}  // namespace engine
