#pragma once
// A secret from the settings (an SDK key, an app id): its text is reachable only through Reveal(), which
// the code that hands it to an SDK calls. Printing a Secret, streaming it or turning it into text shows a
// short hash instead ("secret:1a2b3c4d", "secret:empty"), which is what logs and journals carry so that two
// runs can be compared without the key ever being written down.

#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}

    bool Empty() const { return value_.empty(); }
    // The clear text, for the one call that needs it. Never log it.
    const std::string& Reveal() const { return value_; }
    // The first 8 hex digits of the SHA-256 of the text.
    std::string Hash() const;
    // "secret:" + Hash(), or "secret:empty".
    std::string ToString() const;

    bool operator==(const Secret& other) const { return value_ == other.value_; }

private:
    std::string value_;
};

std::ostream& operator<<(std::ostream& out, const Secret& secret);

// SHA-256 of `bytes` as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace engine
