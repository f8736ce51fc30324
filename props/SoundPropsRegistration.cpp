/*
 * Binds the sound players' fields and methods to string names in the component registry, one chain
 * per class.
 */
#include "engine/asset/Registry.h"
#include "play/Goods.h"
#include "play/MyCollButton.h"
#include "props/Registration.h"
#include "props/sound/ClickPlaySound.h"
#include "props/sound/PlaySound_3Dbg.h"
#include "props/sound/Stage_DragPlaySound.h"

// Registers the tap and drag sound players.
void RegisterSoundProps() {
    using engine::RegisterComponent;
    // Exposes both the start and the end of playback, so each can be called by name; MyCollButton
    // is named as the base.
    RegisterComponent<ClickPlaySound>("ClickPlaySound")
        .Base<MyCollButton>()
        .Field("soundType", &ClickPlaySound::soundType)
        .Field("par", &ClickPlaySound::par)
        .Field("iseffect", &ClickPlaySound::iseffect)
        .Method("PlayAudio", &ClickPlaySound::PlayAudio)
        .Method("EndAudio", &ClickPlaySound::EndAudio);
    // StartLoading is the one method exposed; no base is named.
    RegisterComponent<Stage_DragPlaySound>("Stage_DragPlaySound")
        .Field("thisGoods", &Stage_DragPlaySound::thisGoods)
        .Field("soundType", &Stage_DragPlaySound::soundType)
        .Field("effect", &Stage_DragPlaySound::effect)
        .Method("StartLoading", &Stage_DragPlaySound::StartLoading);
    // The method name playSound starts in lower case, unlike PlayAudio above, and the string must
    // keep that.
    RegisterComponent<PlaySound_3Dbg>("PlaySound_3Dbg")
        .Field("soundItem", &PlaySound_3Dbg::soundItem)
        .Field("sceneType", &PlaySound_3Dbg::sceneType)
        .Method("playSound", &PlaySound_3Dbg::playSound);
}
