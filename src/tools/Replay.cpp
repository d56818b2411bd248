/*
 * Turns a replay into text, one record a line, and back. Write sends the output of ToText to a
 * file; Read loads a file and passes it to FromText, which checks every line and gives either a
 * whole replay or an error naming the line. The text starts with a header and closes with an "end"
 * line, which is how a file cut short is noticed. Read and Write log their failures, while
 * FromText only fills in its error string.
 */
#include "tools/Replay.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace tools {

namespace {

constexpr const char* kMagic = "titan-replay";
// The parser takes this version only, and its messages spell out "titan-replay 1", so they have to
// change along with it.
constexpr int kVersion = 1;
// A replay holds a few taps a second; anything far larger is not one of ours.
constexpr std::streamsize kMaxReplayBytes = 64ll * 1024 * 1024;

// These names must match TypeFromName letter for letter, or written inputs are refused on reading.
const char* TypeName(engine::PointerEvent::Type type) {
    switch (type) {
        case engine::PointerEvent::Type::Down:
            return "down";
        case engine::PointerEvent::Type::Up:
            return "up";
        case engine::PointerEvent::Type::Move:
            return "move";
    }
    return "down";
}

std::optional<engine::PointerEvent::Type> TypeFromName(const std::string& name) {
    if (name == "down")
        return engine::PointerEvent::Type::Down;
    if (name == "up")
        return engine::PointerEvent::Type::Up;
    if (name == "move")
        return engine::PointerEvent::Type::Move;
    return std::nullopt;
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// True when nothing but white space is left, so "seed 7 " passes and "seed 7 8" does not. White
// space includes the carriage return of a Windows line end.
bool AtEnd(std::istringstream& in) {
    in >> std::ws;
    return in.eof();
}

}  // namespace

std::string Replay::ToText() const {
    std::ostringstream out;
    out << kMagic << " " << kVersion << "\n";
    out << "seed " << seed << "\n";
    // Asks whether a level is set, not whether it is nonzero; without one the line is left out.
    if (level)
        out << "level " << *level << "\n";
    if (!scene.empty())
        out << "scene " << scene << "\n";
    for (const std::string& setting : settings)
        out << "set " << setting << "\n";
    // Inputs and hashes in frame order, each frame's inputs before its hash.
    size_t h = 0;
    // Merges two lists that must each be in frame order already. With inputs at frames 5 and 5 and
    // hashes at 3 and 5, the lines are hash 3, input 5, input 5, hash 5.
    for (const ReplayInput& input : inputs) {
        for (; h < hashes.size() && hashes[h].frame < input.frame; ++h)
            out << "hash " << hashes[h].frame << " " << std::hex << hashes[h].hash << std::dec << "\n";
        out << "input " << input.frame << " " << TypeName(input.event.type) << " " << input.event.pointerId
            << " " << Number(input.event.position.x) << " " << Number(input.event.position.y) << "\n";
    }
    // The hashes from the last input's frame on, or all of them when there are no inputs. std::hex
    // stays set on the stream, so without std::dec the next frame number would be hex too: 20 as
    // 14.
    for (; h < hashes.size(); ++h)
        out << "hash " << hashes[h].frame << " " << std::hex << hashes[h].hash << std::dec << "\n";
    out << "end " << endFrame << "\n";
    return out.str();
}

std::optional<Replay> Replay::FromText(const std::string& text, std::string& error) {
    Replay replay;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool headed = false, ended = false;
    // Sets the error and yields the empty result in one step. After the loop, the number is that
    // of the last line read, or 0 for an empty text.
    const auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream in(line);
        std::string key;
        // Blank lines and # lines are skipped everywhere, even before the header and after "end",
        // but they still count in the line number.
        if (!(in >> key) || key.front() == '#')
            continue;
        if (!headed) {
            int version = 0;
            if (key != kMagic || !(in >> version) || !AtEnd(in))
                return fail("expected \"titan-replay 1\" first");
            if (version != kVersion)
                return fail("replay version " + std::to_string(version) + " is not known");
            headed = true;
            continue;
        }
        if (ended)
            return fail("nothing may follow \"end\"");
        if (key == "seed") {
            if (!(in >> replay.seed) || !AtEnd(in))
                return fail("expected \"seed N\"");
        } else if (key == "level") {
            int level = 0;
            if (!(in >> level) || level < 1 || !AtEnd(in))
                return fail("expected \"level N\" with N >= 1");
            replay.level = level;
        } else if (key == "scene") {
            if (!(in >> replay.scene) || !AtEnd(in))
                return fail("expected \"scene Name\"");
        } else if (key == "set") {
            // The rest of the line: a value may hold spaces.
            std::string setting;
            std::getline(in >> std::ws, setting);
            // The search for '=' comes first: an empty setting has none, so front() is not called
            // on an empty string.
            if (setting.find('=') == std::string::npos || setting.front() == '=')
                return fail("expected \"set key=value\"");
            replay.settings.push_back(setting);
        } else if (key == "input") {
            ReplayInput input;
            std::string type;
            if (!(in >> input.frame >> type >> input.event.pointerId >> input.event.position.x >>
                  input.event.position.y) ||
                !AtEnd(in) || input.frame < 1)
                return fail("expected \"input frame down|up|move id x y\" with frame >= 1");
            const auto parsed = TypeFromName(type);
            if (!parsed)
                return fail("unknown pointer event \"" + type + "\"");
            // Equal frames are allowed here, since one frame can have several inputs; hashes must
            // strictly rise, one to a frame.
            if (!replay.inputs.empty() && input.frame < replay.inputs.back().frame)
                return fail("inputs must come in frame order");
            input.event.type = *parsed;
            replay.inputs.push_back(input);
        } else if (key == "hash") {
            ReplayHash hash;
            // The frame is read as decimal before std::hex takes effect. Each line has its own
            // stream, so the switch does not reach the next record.
            if (!(in >> hash.frame >> std::hex >> hash.hash) || !AtEnd(in) || hash.frame < 1)
                return fail("expected \"hash frame hex\" with frame >= 1");
            if (!replay.hashes.empty() && hash.frame <= replay.hashes.back().frame)
                return fail("hashes must come in frame order");
            replay.hashes.push_back(hash);
        } else if (key == "end") {
            if (!(in >> replay.endFrame) || !AtEnd(in) || replay.endFrame < 0)
                return fail("expected \"end frame\"");
            ended = true;
        } else {
            return fail("unknown record \"" + key + "\"");
        }
    }
    if (!headed)
        return fail("expected \"titan-replay 1\" first");
    if (!ended)
        return fail("the replay has no \"end\" line (cut short?)");
    // Both lists are in frame order by now, so checking the last entry of each covers the rest.
    if ((!replay.inputs.empty() && replay.inputs.back().frame > replay.endFrame) ||
        (!replay.hashes.empty() && replay.hashes.back().frame > replay.endFrame))
        return fail("a record lies past the end frame");
    return replay;
}

// Binary mode keeps the line ends as "\n" on every platform. The flush comes before the check so
// that a failure to write buffered text shows there, as does a failure to open the file.
bool Replay::Write(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << ToText();
    file.flush();
    if (!file) {
        engine::log::Error("Replay: cannot write " + path);
        return false;
    }
    return true;
}

std::optional<Replay> Replay::Read(const std::string& path) {
    std::string fault;
    // The size limit goes to the reader itself, ahead of any parsing.
    auto read = engine::ReadWholeFile(path, &fault, static_cast<size_t>(kMaxReplayBytes));
    if (!read) {
        engine::log::Error("Replay: cannot read " + path +
                           (fault.empty() ? std::string() : " (" + fault + ")"));
        return std::nullopt;
    }
    const std::string& text = *read;
    std::string error;
    auto replay = FromText(text, error);
    if (!replay)
        engine::log::Error("Replay: " + path + ": " + error);
    return replay;
}

}  // namespace tools
