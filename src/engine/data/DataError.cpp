/*
 * Collects data-file problems in the order found and turns them into text or log lines; every way
 * of adding ends in the one Add that drops exact repeats.
 */
#include "engine/data/DataError.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::string DataError::ToString() const {
    std::string out = file;
    if (!pointer.empty())
        out += ": " + pointer;
    out += ": " + message;
    return out;
}

void DataErrors::Add(std::string file, std::string pointer, std::string message) {
    Add(DataError{std::move(file), std::move(pointer), std::move(message)});
}

void DataErrors::Add(DataError error) {
    // File, pointer and message must all match, so the same message at two pointers gives two
    // entries.
    if (std::find(errors_.begin(), errors_.end(), error) != errors_.end())
        return;
    errors_.push_back(std::move(error));
}

void DataErrors::Append(const DataErrors& other) {
    for (const auto& e : other.errors_)
        Add(e);
}

std::string DataErrors::ToString() const {
    std::string out;
    for (const auto& e : errors_)
        out += e.ToString() + "\n";
    return out;
}

void DataErrors::Log() const {
    for (const auto& e : errors_)
        log::Error(e.ToString());
}

}  // namespace engine
