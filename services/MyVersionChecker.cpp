/*
 * Records the check, then asks for its own object's destruction.
 */
#include "services/MyVersionChecker.h"

#include "services/StandIns.h"

void MyVersionChecker::CheckVersion() {
    StandIns::RecordNative("MyVersionChecker", "CheckVersion");
    engine::object::Destroy(gameObject());
}
