// A stored preferences file: loaded, moved aside when it cannot be used, written back.
#include <filesystem>

#include "engine/data/Preferences.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Trace::Get().SetEnabled(false);
        return true;
    }();
    (void)quiet;
    std::error_code ec;
    std::filesystem::remove_all(fuzz::Scratch() / "prefs", ec);
    std::filesystem::create_directories(fuzz::Scratch() / "prefs", ec);
    auto file = fuzz::WriteScratch("prefs/prefs.json", fuzz::Text(data, size));
    auto store = engine::Preferences::OpenFile(file);
    store->SetInt("fuzz", 1);
    fuzz::DropLogs();
    return 0;
}
