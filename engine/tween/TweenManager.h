#pragma once

#include "engine/tween/TweenHandle.h"

#include <memory>
#include <vector>

namespace engine {

class AsyncOwner;

// Plays every tween of the application, once per frame on game (or unscaled) time. A tween added while the
// manager runs starts playing the next frame. Finished, killed and orphaned tweens are dropped.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The tween manager of the running application.
    static TweenManager& Current();

    TweenHandle Add(std::shared_ptr<Tween> tween);
    // Takes a tween out of the manager's hands (a sequence now plays it).
    void Detach(const std::shared_ptr<Tween>& tween);
    // Kills every tween bound to this target; returns how many.
    int KillTarget(const AsyncOwner& target, bool complete = false);
    void KillAll();

    void Update(double deltaTime, double unscaledDeltaTime);
    std::size_t PlayingCount() const { return _tweens.size() + _added.size(); }

private:
    std::vector<std::shared_ptr<Tween>> _tweens;
    std::vector<std::shared_ptr<Tween>> _added;
    bool _updating = false;
};

} // namespace engine
