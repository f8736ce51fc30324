#include "frame/DontDestory.h"

#include <string>

#include "engine/data/AppInfo.h"

bool DontDestory::Iszh() {
    if (iszhCache_ < 0) {
        const std::string& language = engine::AppInfo::Get().systemLanguage;
        bool zh = language == "Chinese" || language == "ChineseSimplified" || language == "ChineseTraditional";
        iszhCache_ = zh ? 1 : 0;
    }
    return iszhCache_ == 1;
}

void DontDestory::ResetIszhCache() { iszhCache_ = -1; }
