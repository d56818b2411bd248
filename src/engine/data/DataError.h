#pragma once
// Problems found in data files: which file, where in it (a JSON pointer) and what was expected. Loading
// collects them instead of stopping at the first, so a validator can list every problem at once.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DataError {
    std::string file;     // as opened, e.g. "assets/scenes/Level1.json"
    std::string pointer;  // JSON pointer inside the file, empty for the whole file
    std::string message;  // what was expected, e.g. "expected a number, got \"abc\""

    // "file: pointer: message" (the pointer part left out when empty).
    std::string ToString() const;
    friend bool operator==(const DataError&, const DataError&) = default;
};

class DataErrors {
public:
    // An identical problem reported twice (a template instantiated many times) is kept once.
    void Add(std::string file, std::string pointer, std::string message);
    void Add(DataError error);
    void Append(const DataErrors& other);

    bool Empty() const { return errors_.empty(); }
    size_t Size() const { return errors_.size(); }
    const std::vector<DataError>& All() const { return errors_; }
    const DataError& operator[](size_t i) const { return errors_[i]; }
    // One problem a line.
    std::string ToString() const;
    // Writes every problem to the engine's error log.
    void Log() const;
    void Clear() { errors_.clear(); }

private:
    std::vector<DataError> errors_;
};

}  // namespace engine
