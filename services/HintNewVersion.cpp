/*
 * Leaves a trace record of the hint call and nothing more.
 */
#include "services/HintNewVersion.h"

#include "services/StandIns.h"

void HintNewVersion::HintVersion() { StandIns::RecordNative("HintNewVersion", "HintVersion"); }
