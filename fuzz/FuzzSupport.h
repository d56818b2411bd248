#pragma once
// What every fuzz target shares: one headless engine with every class registered, a silent log, and
// the project's assets folder (templates and animators a fuzzed file may name).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace fuzz {

// Made at the first call, kept for the whole run.
engine::Engine& SharedEngine();
const std::string& AssetsRoot();
std::string_view Text(const uint8_t* data, size_t size);
// A property every input must keep (a round trip, a reason for a refusal): when it fails, says which
// and aborts, which libFuzzer reports as a crash and the regression test as a failure.
void Check(bool holds, const char* what);

}  // namespace fuzz
