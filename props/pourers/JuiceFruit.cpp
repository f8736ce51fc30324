/*
 * Adds the juiceFruit title to the object's Goods, if present; repeated calls add it again.
 */
#include "props/pourers/JuiceFruit.h"

#include "play/Goods.h"

void JuiceFruit::Reset() {
    if (Goods* goods = GetComponent<Goods>()) goods->hitTitles.push_back(_MyTitleEnum::juiceFruit);
}
