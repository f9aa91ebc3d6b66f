// MissionStepConfig: one reward step of a timed event's mission, as the events document writes it. A missing
// field reads as 0 or false.
#pragma once

struct MissionStepConfig {
    // Progress needed to claim the step.
    int Target = 0;
    // Above 0: the reward is this much money, whatever the flags say.
    int Cash = 0;
    // Otherwise a random locked cosmetic of the first set kind.
    bool Money = false;
    bool Environment = false;
    bool Register = false;

    template <class M>
    void MapFields(M& m) {
        m("Target", Target);
        m("Cash", Cash);
        m("Money", Money);
        m("Environment", Environment);
        m("Register", Register);
    }
};
