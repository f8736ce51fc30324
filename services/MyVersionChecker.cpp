#include "services/MyVersionChecker.h"

#include "engine/standin/StandIns.h"

void MyVersionChecker::CheckVersion() {
    engine::StandIns::RecordNative("MyVersionChecker", "CheckVersion");
    engine::object::Destroy(gameObject());
}
