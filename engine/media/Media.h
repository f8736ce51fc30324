// Media of the platform layer: clock-driven stand-ins of the two skeletal
// animation runtimes, the video player and the timeline player. They decode
// nothing; durations, play counts, bones and slots come from data files (see
// MediaFiles.h), time moves in the media phase and their events fire there.
#pragma once

#include "engine/media/AnimationState.h"
#include "engine/media/Armature.h"
#include "engine/media/ArmatureAnimation.h"
#include "engine/media/ArmatureComponent.h"
#include "engine/media/ArmatureData.h"
#include "engine/media/BoneFollower.h"
#include "engine/media/FigureRenderer.h"
#include "engine/media/MediaFiles.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/PlayableDirector.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/media/SkeletonComponent.h"
#include "engine/media/SkeletonDataAsset.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/media/TimelineAsset.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"

namespace engine {

// Registers the media components (scene fields, read-only states and scene
// methods) and the media asset kinds with the asset format.
void RegisterMediaTypes();

}  // namespace engine
