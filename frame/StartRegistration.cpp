/*
 * Gives the component registry the title, comic and loader types under string names, with the
 * fields and methods that can be reached by name. AsyncLoading also gets readable progress values
 * through ExposeOperations. The strings are separate from the C++ names, so renaming a member
 * leaves its registered name as it was.
 */
#include "frame/StartRegistration.h"

#include "engine/asset/Operations.h"
#include "engine/asset/Registry.h"
#include "frame/AsyncLoading.h"
#include "frame/LoadingAnim.h"
#include "frame/LoadingZi.h"
#include "frame/OPAnim.h"
#include "frame/SpineAniPlay.h"
#include "frame/Start_Anim.h"
#include "frame/Start_ppt.h"
#include "play/MyCollButton.h"

void RegisterFrameStart() {
    using engine::RegisterComponent;
    // startSR is listed although Awake replaces it when the button has a "StartImg" child; a value
    // set in the scene counts only without that child.
    RegisterComponent<Start_Anim>("Start_Anim")
        .Field("startBtn", &Start_Anim::startBtn)
        .Field("opAnim", &Start_Anim::opAnim)
        .Field("UIs", &Start_Anim::UIs)
        .Field("renwu1", &Start_Anim::renwu1)
        .Field("startSR", &Start_Anim::startSR)
        .Method("PlayStartAnim", &Start_Anim::PlayStartAnim)
        .Method("FitScreen", &Start_Anim::FitScreen);
    RegisterComponent<OPAnim>("OPAnim").Field("skeletonAni", &OPAnim::skeletonAni);
    RegisterComponent<Start_ppt>("Start_ppt").Field("wandTf", &Start_ppt::wandTf).Field("armature", &Start_ppt::armature);
    // MoveX and startX are left out because Start works them out from the page's place and parent.
    RegisterComponent<SpineAniPlay>("SpineAniPlay")
        .Field("isNoSpineAni", &SpineAniPlay::isNoSpineAni)
        .Field("aniName", &SpineAniPlay::aniName)
        .Field("IsMove", &SpineAniPlay::IsMove)
        .Field("nextGameObj", &SpineAniPlay::nextGameObj)
        .Field("closeBtn", &SpineAniPlay::closeBtn)
        .Method("PlaySpineAni", &SpineAniPlay::PlaySpineAni);
    RegisterComponent<AsyncLoading>("AsyncLoading")
        .Field("image", &AsyncLoading::image)
        .Field("AniNames", &AsyncLoading::AniNames)
        .Field("UISmoke_Effect", &AsyncLoading::UISmoke_Effect)
        .Field("AniID", &AsyncLoading::AniID);
    engine::ExposeOperations<AsyncLoading>("AsyncLoading")
        .Readable("targetProgress", &AsyncLoading::targetProgress)
        .Readable("shownProgress", &AsyncLoading::shownProgress)
        .ReadableFn("progress", [](AsyncLoading& a) {
            // With async unset the answer is null, which differs from a load at progress 0.
            return a.async ? engine::Json(engine::TraceFloat(a.async->progress)) : engine::Json(nullptr);
        });
    RegisterComponent<LoadingAnim>("LoadingAnim")
        .Field("ren", &LoadingAnim::ren)
        .Field("nowIndex", &LoadingAnim::nowIndex)
        .Method("HideAll", &LoadingAnim::HideAll);
    RegisterComponent<LoadingZi>("LoadingZi").Field("hint_zh", &LoadingZi::hint_zh).Field("hint_en", &LoadingZi::hint_en);
}
