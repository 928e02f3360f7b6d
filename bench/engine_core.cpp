/*
 * Measures the engine's running costs with Google Benchmark: a frame full of objects and tweens,
 * an event with many handlers, and a large batch of awaited tasks. The first two prepare their
 * load before the timed loop, while the task benchmark builds and destroys its load inside it, so
 * that cost is part of its figure.
 */
#include "engine/async/Awaitables.h"
#include "engine/async/CompletionSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/events/Event.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

// A behaviour with real per-frame work: it turns its object a little.
class Spinner : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    void Update() override {
        transform().SetLocalRotation(transform().LocalRotation() +
                                     static_cast<float>(engine::Time::DeltaTime()));
    }
};

void FrameWithObjectsAndTweens(benchmark::State& state) {
    engine::Application app;
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject& object = engine::GameObject::Create("object");
        object.AddComponent<Spinner>();
        // Every object spins, but only the first 1,000 also move. The tweens loop so that the load
        // stays the same however many frames are timed.
        if (i < 1000) {
            engine::Tweens::LocalMoveX(object.transform(), 100.0f, 1.0).SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    // One frame outside the timing absorbs work done only on a first frame.
    app.RunFrames(1);
    for (auto _ : state) {
        app.RunFrames(1);
    }
    state.counters["tweens"] = static_cast<double>(app.Tweens().PlayingCount());
}
BENCHMARK(FrameWithObjectsAndTweens)->Unit(benchmark::kMicrosecond);

void RaiseEventWithFiftyHandlers(benchmark::State& state) {
    engine::Event<int> event;
    int sum = 0;
    for (int i = 0; i < 50; ++i) {
        event.Subscribe([&sum](int value) { sum += value; });
    }
    for (auto _ : state) {
        event.Raise(1);
    }
    // Keeps the sum observable, so the handlers' additions can't be optimised away.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(RaiseEventWithFiftyHandlers);

// Takes the task by value: the caller passes a temporary, and the coroutine needs its own copy
// while suspended.
engine::Task<int> AwaitSource(engine::Task<int> source) {
    co_return co_await source;
}

void CreateAndCompleteTasks(benchmark::State& state) {
    engine::Application app;
    for (auto _ : state) {
        std::vector<engine::CompletionSource<int>> sources(100000);
        std::vector<engine::Task<int>> tasks;
        tasks.reserve(sources.size());
        for (auto& source : sources) {
            tasks.push_back(AwaitSource(source.GetTask()));
        }
        // Results are set only after all the awaiting coroutines exist, so none finds its source
        // already completed.
        for (auto& source : sources) {
            source.TrySetResult(1);
        }
        app.RunFrames(1);
        benchmark::DoNotOptimize(tasks.back().Result());
    }
}
BENCHMARK(CreateAndCompleteTasks)->Unit(benchmark::kMillisecond);

} // namespace
