#pragma once

#include <cstdint>
#include <functional>

namespace fenmap {

// The periodic timer that drives the Unit placement page's animation. The
// page is given one (the editor's runs on the Qt event loop); tests give it
// one they fire themselves, tick by tick.
class AnimationTimer {
  public:
    virtual ~AnimationTimer() = default;
    // Calls tick every period milliseconds until Stop or destruction.
    virtual void Start(int32_t milliseconds, std::function<void()> tick) = 0;
    virtual void Stop() = 0;
};

}  // namespace fenmap
