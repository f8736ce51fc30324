// Helpers the body-part containers share: the touch-box test, the height a
// pushed-out item is returned at, and the short happy face.
#pragma once

#include "characters/CharacterFace.h"
#include "engine/core/Core.h"

class CharaVessel;
class Character;
class Goods;

namespace BodyPart {

// The item's touch box covers the point, ignoring z; false without a box.
bool BoxCovers(Goods* item, engine::Vector3 point);
// The owning character, else the holder above the container (a simplified
// figure, a mannequin), else the container itself.
engine::Transform* HolderTf(CharaVessel* vessel);
// The world y of the owning character, else of the holder above the
// container (a simplified figure, a mannequin), else of the container.
float HolderY(CharaVessel* vessel);
// kaixin for 1 s, then moren, on a character owner showing none of the
// given faces.
void HappyFace(Character* chara, bool alsoSkipMakeUp);

// The local position of the item's direct child "Point"; false when it has none.
bool PointOf(engine::Transform* item, engine::Vector3& p);
// At the end of the current frame, on the shared host, puts on every active
// item lying directly under the container or under `alsoUnder`.
void PutOnAuthored(CharaVessel* vessel, engine::Transform* alsoUnder);

}  // namespace BodyPart
