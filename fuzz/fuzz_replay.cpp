// A replay file: read, and when it reads, written again, which must read back to the same text.

#include "FuzzSupport.h"
#include "tools/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedEngine();  // a silent log
    std::string error;
    const auto replay = tools::Replay::FromText(std::string(fuzz::Text(data, size)), error);
    if (!replay) {
        fuzz::Check(!error.empty(), "a refused replay says why");
        return 0;
    }
    const std::string text = replay->ToText();
    const auto again = tools::Replay::FromText(text, error);
    fuzz::Check(again.has_value(), "a replay written again reads back");
    fuzz::Check(again->ToText() == text, "a replay written again reads back the same");
    return 0;
}
