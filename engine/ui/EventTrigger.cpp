/*
 * Keeps a list of entries, each pairing an event type with a callback, and runs the matching ones
 * when a pointer event arrives. The handler overrides pass their type to Fire, which goes through
 * the list in order. The codec hands an entry's two fields to their own codecs.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::AddListener(EventTriggerType type, const std::string& id,
                               std::function<void(PointerEventData&)> fn) {
    // Entries may share a type: the first one takes the listener, and Fire still reaches the
    // others.
    for (auto& e : triggers)
        if (e.eventID == type) {
            e.callback.AddListener(id, std::move(fn));
            return;
        }
    triggers.push_back({type, {}});
    triggers.back().callback.AddListener(id, std::move(fn));
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
    // By index: a listener may add entries while this runs.
    std::size_t n = triggers.size();
    for (std::size_t i = 0; i < n && i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(e);
}

bool FieldCodec<EventTrigger::Entry>::Read(EventTrigger::Entry& v, const Json& j, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("eventID")) return false;
    if (!FieldCodec<EventTriggerType>::Read(v.eventID, j["eventID"], ctx)) return false;
    // The callback is optional, and without it v.callback keeps what it held. v.eventID is already
    // written here, so a false return can leave v half read.
    if (j.contains("callback") &&
        !FieldCodec<SceneEvent<PointerEventData&>>::Read(v.callback, j["callback"], ctx))
        return false;
    return true;
}

void FieldCodec<EventTrigger::Entry>::Copy(const EventTrigger::Entry& s, EventTrigger::Entry& d,
                                           const CopyContext& ctx) {
    d.eventID = s.eventID;
    FieldCodec<SceneEvent<PointerEventData&>>::Copy(s.callback, d.callback, ctx);
}

Json FieldCodec<EventTrigger::Entry>::Write(const EventTrigger::Entry& v) {
    return Json{{"eventID", FieldCodec<EventTriggerType>::Write(v.eventID)},
                {"callback", FieldCodec<SceneEvent<PointerEventData&>>::Write(v.callback)}};
}

}  // namespace engine
