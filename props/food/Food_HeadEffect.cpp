#include "props/food/Food_HeadEffect.h"

#include "characters/Character.h"
#include "play/Cup_HeadEffect.h"
#include "play/Vessel.h"

void Food_HeadEffect::EatFoodCall(Vessel* target) {
    // The eater may be gone or moved by the time the effect shows.
    if (Character* eater = target ? target->gameObject()->GetComponentInParent<Character>() : nullptr)
        Cup_HeadEffect::ShowOnHeadLater(eater, effect);
}
