// The walk's steps and its script.
#include "tests/sdl/walk.h"

namespace sdltest {

// Small builders each make one step, registration() and the functions after it chain steps into
// walks with +, and simScript() flattens a walk into script lines in step order.
Walk operator+(Walk walk, const Walk& next) {
    walk.insert(walk.end(), next.begin(), next.end());
    return walk;
}

WalkStep at(std::string shot, PupilKey key) {
    WalkStep step;
    step.shot = std::move(shot);
    step.key = std::move(key);
    return step;
}

WalkStep again(std::string shot, ScreenRegion region, PupilKey key) {
    WalkStep step = at(std::move(shot), std::move(key));
    step.regions = {region};
    // Keeps simScript() from writing a second shot line for this name; the step's wait and key are
    // still written.
    step.taken = false;
    return step;
}

WalkStep then(PupilKey key) {
    WalkStep step;
    step.key = std::move(key);
    return step;
}

WalkStep question(int q, PupilKey answer) {
    WalkStep step = at("q" + std::to_string(q) + ".png", std::move(answer));
    step.regions = kQuestionWaits;
    return step;
}

Walk registration(const std::vector<PupilKey>& keys) {
    Walk walk;
    // Runs one past the last key, so the final shot is paired with Enter: kRegistration's six keys
    // give seven steps, registration.png to registration-6.png. An empty list gives
    // registration.png with Enter.
    for (std::size_t k = 0; k <= keys.size(); ++k) {
        const std::string shot = k == 0 ? "registration.png" : "registration-" + std::to_string(k) + ".png";
        walk.push_back(at(shot, k < keys.size() ? keys[k] : kEnterKey));
    }
    return walk;
}

Walk throughRegistration() {
    return Walk{at("title.png", kSpaceKey), at("menu.png", kEnterKey)} + registration(kRegistration);
}

Walk outThroughTheMenu() { return {again("menu.png", kMiddleBox, kUpKey), then(kEnterKey)}; }

std::string simScript(const Walk& walk, bool end) {
    std::string script;
    for (const WalkStep& step : walk) {
        script += "wait\n";
        // The shot line precedes the key line, so the picture shows the screen before this step's
        // key acts on it.
        if (!step.shot.empty() && step.taken) script += "shot " + step.shot + "\n";
        if (step.key) script += step.key->script + "\n";
    }
    return end ? script + "end\n" : script;
}

}  // namespace sdltest
