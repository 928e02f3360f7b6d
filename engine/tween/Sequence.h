#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Tweens and callbacks laid out on one timeline: appended one after another, joined to the last appended,
// or inserted at a time. A sequence plays once; its tweens keep their own eases and loops.
class Sequence : public Tween {
public:
    Sequence() : Tween(0.0) { SetEase(Ease::Linear); }

    void Append(std::shared_ptr<Tween> tween);
    // Starts with the tween appended last.
    void Join(std::shared_ptr<Tween> tween);
    void Insert(double time, std::shared_ptr<Tween> tween);
    void AppendInterval(double seconds) { _cursor += seconds; }
    void AppendCallback(std::function<void()> callback) { InsertCallback(_cursor, std::move(callback)); }
    void InsertCallback(double time, std::function<void()> callback);

    double Length() const { return _length; }
    bool SetTime(double seconds) override;

protected:
    void Apply(float) override {}

private:
    // A tween or a callback at its place on the timeline.
    struct Step {
        double start;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool done = false;
    };

    void Place(Step step);
    void Extend(double end);

    // Kept in playing order when it is built (by start; at one time tweens before callbacks, so a callback
    // sees the tweens before it finished), so playing never sorts.
    std::vector<Step> _timeline;
    double _cursor = 0.0;
    double _lastStart = 0.0;
    double _length = 0.0;
};

} // namespace engine
