/*
 * Turns the sorting group off and the back hair on while worn, and the reverse when taken off.
 */
#include "characters/TouShi_WithBackHair.h"

void TouShi_WithBackHair::EnableColl(bool isInTou) {
    TouShi::EnableColl(isInTou);
    if (!groupLooked_) {
        groupLooked_ = true;
        sortingGroup_ = GetComponent<engine::SortingGroup>();
    }
    if (sortingGroup_) sortingGroup_->SetEnabled(!isInTou);
    if (backHair) backHair->SetActive(isInTou);
}
