#pragma once
// kTimeEpsilon: how far short of a moment in time still counts as reaching
// it, in seconds. Every timed rule of the engine - actions, schedules,
// animations, transitions, scrolling - compares elapsed time against a
// duration with it, so they agree on the frame where something ends: 1/60
// summed 30 times is not exactly 0.5 in float, and a rule without the
// tolerance would end a frame late.
namespace engine {

inline constexpr double kTimeEpsilon = 1e-5;

}  // namespace engine
