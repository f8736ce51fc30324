// The save record's text as stored under "data".
#include "engine/data/Data.h"
#include "frame/MyDataInfo.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MyDataInfo record;
    if (engine::FromJson(fuzz::Text(data, size), record, engine::JsonReadPolicy::Serializer, "data"))
        (void)engine::ToJson(record);
    fuzz::DropLogs();
    return 0;
}
