// The maker's logo video over the title screen. It sits on a root object of
// the title scene with a full-screen child "bg" whose tap skips it.
//
// There is no video player in the platform layer yet: a routine stands in for
// playback and lasts the stand-in script's `logoVideoSeconds` of real time (0
// ends it the next frame). The picture is the child "video" when there is one,
// else this object; its alpha is kept in `alpha` until pictures can be drawn.
#pragma once

#include "engine/core/Core.h"
#include "engine/event/Event.h"

class DezoverseAnim : public engine::Component {
public:
    // The component on the first root object of the active scene that has one;
    // cached until it is gone. None, with an error line, when the scene has none.
    static DezoverseAnim* Instance();

    // Raised once when the logo ends or is skipped; the object is already off.
    engine::Event<> onAnimFin;
    bool isInit = false;
    // Alpha of the video picture: 0 until it is shown, then 1.
    float alpha = 0;

    // Sets the logo up once, then plays it: the picture shows at 1.5 times
    // its size 0.1 s after the start and turns opaque one frame later.
    void PlayAnim();
    // One-time set-up: shows the object, adds an audio listener when the
    // scene has none, hides the picture and wires the tap on "bg".
    void InitAnim();
    // The tap on "bg"; works once the logo has been set up.
    void Skip();
    // Ends the logo: switches the object off and raises onAnimFin, once.
    void FinAnim();

    // The object that shows the video.
    engine::GameObject* VideoObject() const;

private:
    engine::Ref<engine::GameObject> bg_;
    static inline engine::Ref<DezoverseAnim> instance_;
};
