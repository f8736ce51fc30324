/*
 * Matches queued presses by label with the buttons that OnGUI code declares. A press is stored
 * with its frame number, and a Button call in a later frame takes the oldest match and returns
 * true. EndPass runs in the end-of-frame phase, publishes the buttons of that frame and drops
 * presses that found no button.
 */
#include "engine/ui/ImmediateGui.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

ImmediateGui::ImmediateGui(Engine& engine) : engine_(engine) {
    engine.AddSystem(Phase::EndOfFrame, [this] { EndPass(); });
}

ImmediateGui& ImmediateGui::Get() { return Engine::Current().GetService<ImmediateGui>(); }

bool ImmediateGui::Button(Rect rect, const std::string& label) {
    Engine* e = Engine::CurrentFor("ImmediateGui.Button");
    return e && e->GetService<ImmediateGui>().DoButton(rect, label);
}

void ImmediateGui::Press(const std::string& label) {
    if (Engine* e = Engine::CurrentFor("ImmediateGui.Press")) e->GetService<ImmediateGui>().DoPress(label);
}

bool ImmediateGui::DoButton(Rect rect, const std::string& label) {
    if (!engine_.inGuiPass()) {
        LogError("ImmediateGui.Button('" + label + "') called outside OnGUI; ignored");
        return false;
    }
    long long frame = engine_.clock().frameCount;
    // The first button of a frame starts a fresh list; later calls in the same frame append to it.
    if (passFrame_ != frame) {
        current_.clear();
        passFrame_ = frame;
    }
    current_.push_back({label, rect, frame});
    // Presses made in this frame wait for the next one.
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const PendingPress& p) { return p.label == label && p.frame < frame; });
    if (it == presses_.end()) return false;
    // A press is used up by one call, so of two buttons with the same label only the first returns
    // true.
    presses_.erase(it);
    TraceRecord r = TraceRecord::object();
    r["label"] = label;
    r["rect"] = TraceRecord::array({rect.x, rect.y, rect.width, rect.height});
    Trace::Get().Emit("gui", std::move(r));
    return true;
}

void ImmediateGui::DoPress(const std::string& label) {
    if (label.empty()) {
        LogError("ImmediateGui.Press: no label given; ignored");
        return;
    }
    presses_.push_back({label, engine_.clock().frameCount});
}

void ImmediateGui::EndPass() {
    long long frame = engine_.clock().frameCount;
    // If no button was declared this frame, passFrame_ is still an older one and the published
    // list is emptied instead of going stale.
    if (passFrame_ == frame) last_ = std::move(current_);
    else last_.clear();
    current_.clear();
    std::erase_if(presses_, [&](const PendingPress& p) {
        // A press made in frame 10 outlives the end of frame 10, can be taken in frame 11 and is
        // dropped at the end of frame 11.
        if (p.frame >= frame) return false;
        LogWarning("ImmediateGui: no button '" + p.label + "' was drawn; the press is dropped");
        return true;
    });
}

}  // namespace engine
