#pragma once
// The fighters' animation: posed clips on the fighter rig's bones and the animator controller
// that the fighter logic drives by these parameter names:
//   "idlePose" (int 0/1) with "setIdlePose" (trigger): one of two idle poses, from idle only;
//   "setIdle", "run": idle and run, from any state;
//   "fightAttack", "swordAttack", "shoot", "hummerAttack": the attack loops, from any state,
//   so setting one again restarts its attack; "attackAnimSpeed" (float, 1 until set) scales them.
// The hammer smash raises "OnHammerDown" at the blow.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/PoseClip.h"

namespace content {

// State names of the fighter controller.
namespace fighter_states {
inline constexpr const char* kIdle = "idle";
inline constexpr const char* kIdlePose0 = "idle pose look";
inline constexpr const char* kIdlePose1 = "idle pose flex";
inline constexpr const char* kRun = "run";
inline constexpr const char* kPunch = "punch";
inline constexpr const char* kSword = "sword";
inline constexpr const char* kRifle = "rifle";
inline constexpr const char* kHammer = "hammer";
}  // namespace fighter_states

// One controller shared by every fighter (built on first use).
engine::AnimatorControllerRef MakeFighterController();
// A fighter clip by its state's name; null for an unknown name.
engine::PoseClipRef FighterClip(const std::string& state);

}  // namespace content
