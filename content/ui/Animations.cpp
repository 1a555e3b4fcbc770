/*
 * Builds the animator controllers that panels and the energy number share. Each controller is a
 * set of states with scale-like curves, moved along by named triggers and, for panels, by the end
 * of a state. The controllers are function-local statics, so objects that use the same one hold
 * the same instance, and changing it changes them all.
 */
#include "content/ui/Ui.h"

namespace content {

namespace {

engine::AnimatorControllerRef MakeShowHide(bool startShown) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = startShown ? "Panel (shown)" : "Panel (hidden)";
    using engine::AnimationCurve;
    using engine::AnimatorState;
    // A quick overshoot in, a shorter shrink out.
    c->AddState(AnimatorState("Hidden", 1, 1, 0, true, {}, AnimationCurve({{0, 0, 0, 0}})));
    // The last key sits at 0.28, the state's own length, and ends on 1, the value Shown holds, so
    // the handover has no jump. The peak is 1.08 at 0.18.
    c->AddState(AnimatorState("Showing", 0.28f, 1, 0, false, {},
                              AnimationCurve({{0, 0, 0, 7}, {0.18f, 1.08f, 0, 0}, {0.28f, 1, 0, 0}})));
    c->AddState(AnimatorState("Shown", 1, 1, 0, true, {}, AnimationCurve({{0, 1, 0, 0}})));
    c->AddState(AnimatorState("Hiding", 0.18f, 1, 0, false, {}, AnimationCurve({{0, 1, 0, 0}, {0.18f, 0, -7, 0}})));
    c->AddEndTransition("Showing", "Shown");
    c->AddEndTransition("Hiding", "Hidden");
    // A trigger for the look already there (or on its way) is used up without a replay.
    c->AddTriggerTransition("Shown", "Shown", "Show");
    c->AddTriggerTransition("Showing", "Shown", "Show");
    c->AddTriggerTransition("Hidden", "Hidden", "Hide");
    c->AddTriggerTransition("Hiding", "Hidden", "Hide");
    // Hidden and Hiding have no Show row of their own, so a Show there relies on this one;
    // likewise Hide from Shown or Showing relies on the next.
    c->AddTriggerTransition("", "Showing", "Show");
    c->AddTriggerTransition("", "Hiding", "Hide");
    c->defaultState = c->StateIndex(startShown ? "Shown" : "Hidden");
    return c;
}

}  // namespace

engine::AnimatorControllerRef ShowHideAnimation(bool startShown) {
    static const engine::AnimatorControllerRef shown = MakeShowHide(true);
    static const engine::AnimatorControllerRef hidden = MakeShowHide(false);
    return startShown ? shown : hidden;
}

engine::AnimatorControllerRef LowEnergyAnimation() {
    static const engine::AnimatorControllerRef c = [] {
        auto a = std::make_shared<engine::AnimatorController>();
        a->name = "Energy number";
        using engine::AnimationCurve;
        using engine::AnimatorState;
        a->AddState(AnimatorState("Normal", 1, 1, 0, true, {}, AnimationCurve({{0, 1, 0, 0}})));
        // Starts and ends on 1, so repeating it every 0.7 gives an even pulse.
        a->AddState(AnimatorState("Low", 0.7f, 1, 0, true, {},
                                  AnimationCurve({{0, 1, 0, 0}, {0.35f, 1.18f, 0, 0}, {0.7f, 1, 0, 0}})));
        a->AddTriggerTransition("", "Low", "LowEnergy");
        a->AddTriggerTransition("", "Normal", "NormalEnergy");
        // Index 0 is Normal because it is added first; keep that order.
        a->defaultState = 0;
        return engine::AnimatorControllerRef(a);
    }();
    return c;
}

}  // namespace content
