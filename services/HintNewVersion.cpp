#include "services/HintNewVersion.h"

#include "engine/standin/StandIns.h"

void HintNewVersion::HintVersion() { engine::StandIns::RecordNative("HintNewVersion", "HintVersion"); }
