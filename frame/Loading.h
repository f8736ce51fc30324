// The loading screen of the game scene. Enabling it (done by the switch)
// picks the panel, fills the bar and starts the loading routine, which runs
// the switch to its end on the persistent host and raises the location events.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "frame/SceneNameType.h"

class LoadingPromoPage;

class Loading : public engine::Component {
public:
    static constexpr float kFillSeconds = 3.0f;
    static constexpr float kMaskDelay = 0.5f;

    float delayTime = 3;
    engine::Ref<engine::Image> image;
    std::vector<std::string> AniNames;
    engine::Ref<LoadingPromoPage> loadingPage;
    // Clear: the next showing is the promo turn.
    bool isad = false;
    int AniID = 0;

    void OnEnable() override;
    void Start() override;
    // Switches the loading screen off.
    void CloseLoading();
    // One loading animation ended: the next one, with a smoke puff off the promo turn.
    void EndPlay();

    // The switch from the loading screen to the target; runs on the persistent host.
    static engine::Routine LoadScene(engine::Ref<Loading> self);

private:
    void ChoosePanel();
    void EndPlayEntry(engine::TrackEntry* entry);
    engine::Ref<engine::GameObject> loadingPanel_;
    engine::Ref<engine::GameObject> adPanel_;
    engine::Ref<engine::SkeletonGraphic> loadingAni_;
    engine::Tween fillTween_;
    bool shownBefore_ = false;
};
