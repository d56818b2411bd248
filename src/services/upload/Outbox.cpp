/*
 * Keeps a queue of events in memory and mirrors it in a file that grows by a line per event, next
 * to a small state file with the highest finished sequence number. Sequence numbers rise through
 * the queue, so that one number is enough to tell finished lines from waiting ones when Load
 * rebuilds the queue. Push appends; MarkSent, Reject and an overflow in Push take events off the
 * front and end in DoneThrough, which saves the state and then lets Compact decide whether to
 * rewrite the queue file. Until that rewrite, finished lines stay in the file and only the state
 * keeps them from coming back.
 */
#include "services/upload/Outbox.h"

#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "services/common/JsonDepth.h"

namespace services::upload {

namespace {

constexpr size_t kMaxQueueFileBytes = 64u << 20;
// Lines already sent that may stay in the queue file before it is rewritten.
constexpr size_t kCompactAfterLines = 512;

// Accepts lower-case digits only, as NewInstallId makes them. An empty text passes, so the caller
// checks the length first.
bool IsHex(std::string_view text) {
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Sixteen digits of four bits each, a length within the 8 to 64 that ReadOutboxState accepts on
// the next run.
std::string NewInstallId() {
    std::random_device source;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 16; ++i)
        id += kDigits[source() % 16];
    return id;
}

}  // namespace

std::optional<OutboxEntry> ReadOutboxLine(std::string_view line) {
    // The event is written out again (dump() recurses once per level): a damaged line nested deeper than
    // any event would use up the stack.
    if (engine::JsonNestingDepth(line) > MAX_REPLY_NESTING)
        return std::nullopt;
    // With exceptions off, a parse failure gives a discarded value, which is not an object, so the
    // next check covers both cases.
    const auto doc = nlohmann::json::parse(line, nullptr, false);
    if (!doc.is_object())
        return std::nullopt;
    const auto seq = doc.find("seq");
    const auto event = doc.find("event");
    // Zero is refused because a "sent" of 0 stands for nothing finished yet. The unsigned check
    // also turns away -3 and 2.5 before the number is read.
    if (seq == doc.end() || !seq->is_number_unsigned() || seq->get<uint64_t>() == 0 || event == doc.end() ||
        !event->is_object())
        return std::nullopt;
    // This JSON type sorts its keys, so an event read back may list its fields in another order
    // than when it was pushed.
    return OutboxEntry{seq->get<uint64_t>(), event->dump()};
}

std::optional<OutboxState> ReadOutboxState(std::string_view text) {
    if (engine::JsonNestingDepth(text) > MAX_REPLY_NESTING)
        return std::nullopt;
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object())
        return std::nullopt;
    const auto sent = doc.find("sent");
    const auto install = doc.find("install");
    if (sent == doc.end() || !sent->is_number_unsigned() || install == doc.end() || !install->is_string())
        return std::nullopt;
    const std::string id = install->get<std::string>();
    if (id.size() < 8 || id.size() > 64 || !IsHex(id))
        return std::nullopt;
    return OutboxState{sent->get<uint64_t>(), id};
}

// The event text is inserted as it is, so it must already be valid JSON on one line: sequence 7
// with {"a":1} gives {"seq":7,"event":{"a":1}}. The line break is not part of the result.
std::string WriteOutboxLine(const OutboxEntry& entry) {
    return R"({"seq":)" + std::to_string(entry.seq) + R"(,"event":)" + entry.event + "}";
}

// The file names are built from m_name, which must stay declared before them. A capacity of at
// least 1 means that trimming never empties the queue, which Load relies on when it reads the
// front entry.
Outbox::Outbox(std::string name, size_t capacity)
    : m_name(std::move(name)),
      m_capacity(capacity < 1 ? 1 : capacity),
      m_queueFile("outbox/" + m_name + ".jsonl"),
      m_stateFile("outbox/" + m_name + ".state.json"),
      m_rejectedFile("outbox/" + m_name + ".rejected.jsonl") {
    Load();
}

void Outbox::Load() {
    const engine::DataFolder& data = engine::Data();
    bool stateOk = false;
    if (const auto text = data.Read(m_stateFile)) {
        if (auto state = ReadOutboxState(*text)) {
            m_state = *state;
            stateOk = true;
        } else {
            engine::log::Warning("Outbox " + m_name + ": " + m_stateFile +
                                 " is damaged; every queued event is offered again");
            data.MoveAside(m_stateFile);
        }
    }
    // Reached with an empty id when the state file was absent or damaged. Events already queued
    // keep the insert_id stored in their text; only later ones carry the new install id.
    if (m_state.install.empty())
        m_state.install = NewInstallId();

    uint64_t last = m_state.sent;
    size_t damaged = 0;
    std::string error;
    if (const auto text = engine::ReadWholeFile(data.Root() / m_queueFile, &error, kMaxQueueFileBytes)) {
        size_t start = 0;
        while (start < text->size()) {
            size_t end = text->find('\n', start);
            // A last line without a line break is still tried; if it was cut off in the middle, it
            // is counted as damaged.
            if (end == std::string::npos)
                end = text->size();
            const std::string_view line(text->data() + start, end - start);
            start = end + 1;
            if (line.empty())
                continue;
            // Damaged and finished lines count too, since Compact goes by how many lines the file
            // holds beyond those still waiting.
            ++m_linesInFile;
            auto entry = ReadOutboxLine(line);
            if (!entry) {
                ++damaged;
                continue;
            }
            // Sent already, or out of order (a copy): the queue holds each sequence once, rising.
            if (entry->seq <= last)
                continue;
            last = entry->seq;
            m_pending.push_back(std::move(*entry));
        }
    } else if (!error.empty()) {
        engine::log::Error("Outbox " + m_name + ": " + m_queueFile + " cannot be read (" + error +
                           "); it is kept aside and the queue starts empty");
        data.MoveAside(m_queueFile);
    }
    if (damaged > 0)
        engine::log::Warning("Outbox " + m_name + ": " + std::to_string(damaged) + " damaged line(s) in " +
                             m_queueFile + " skipped");
    // Continues after the highest number seen or finished, so an empty queue with sent 5 goes on
    // at 6 and does not reuse an id.
    m_nextSeq = last + 1;
    while (m_pending.size() > m_capacity) {
        m_pending.pop_front();
        ++m_dropped;
    }
    if (m_dropped > 0) {
        engine::log::Warning("Outbox " + m_name + ": over its capacity of " + std::to_string(m_capacity) +
                             "; the oldest " + std::to_string(m_dropped) + " event(s) were dropped");
        // Marks the dropped events as finished, or they would return on the next start. With
        // capacity 2, entries 6 to 9 shrink to 8 and 9, and sent becomes 7.
        m_state.sent = m_pending.front().seq - 1;
    }
    // A new install id has to reach the disk now, or the next run would make up another one.
    if (!stateOk || m_dropped > 0)
        WriteState();
}

void Outbox::Push(std::string eventJson) {
    OutboxEntry entry{m_nextSeq++, std::move(eventJson)};
    if (!engine::Data().AppendLine(m_queueFile, WriteOutboxLine(entry)))
        engine::log::Warning("Outbox " + m_name + ": the event cannot be written to " + m_queueFile +
                             "; it waits in memory only");
    // Counted even when the append failed, so the line count is never below the number waiting;
    // Compact subtracts the two as unsigned values.
    ++m_linesInFile;
    m_pending.push_back(std::move(entry));
    if (m_pending.size() > m_capacity) {
        // The queue is at most one over here, so one removal is enough. With capacity 3, pushing 9
        // behind 6, 7 and 8 drops 6, and 6 is then marked as finished.
        const uint64_t dropped = m_pending.front().seq;
        m_pending.pop_front();
        ++m_dropped;
        if (m_dropped == 1 || m_dropped % 1000 == 0)
            engine::log::Warning("Outbox " + m_name + ": full (" + std::to_string(m_capacity) +
                                 " events); dropping the oldest, " + std::to_string(m_dropped) + " so far");
        DoneThrough(dropped);
    }
}

void Outbox::MarkSent(size_t count) {
    count = std::min(count, m_pending.size());
    if (count == 0)
        return;
    // Read before the erase removes the entry. The sequence is needed, not the count, because
    // numbers can have gaps after damaged lines.
    const uint64_t through = m_pending[count - 1].seq;
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(count));
    DoneThrough(through);
}

void Outbox::Reject(size_t count) {
    count = std::min(count, m_pending.size());
    // Copied to the rejected file before MarkSent removes them, so a crash in between leaves the
    // events queued, not lost.
    for (size_t i = 0; i < count; ++i) {
        if (!engine::Data().AppendLine(m_rejectedFile, WriteOutboxLine(m_pending[i])))
            engine::log::Error("Outbox " + m_name + ": a refused event cannot be kept in " + m_rejectedFile);
    }
    MarkSent(count);
}

void Outbox::DoneThrough(uint64_t seq) {
    m_state.sent = std::max(m_state.sent, seq);
    // The state goes first. If the queue file were emptied and the run ended before the state was
    // saved, the next run would count on from the older number and give out used ids again.
    WriteState();
    Compact();
}

void Outbox::WriteState() {
    const nlohmann::json doc = {{"sent", m_state.sent}, {"install", m_state.install}};
    if (!engine::Data().Write(m_stateFile, doc.dump()))
        engine::log::Warning("Outbox " + m_name + ": " + m_stateFile +
                             " cannot be written; sent events may be offered again");
}

void Outbox::Compact() {
    // With 100 events waiting, 600 lines hold 500 spare ones and stay; at 612 the spare lines
    // reach 512 and the file is rewritten. A queue that has run empty is cleared at once, whatever
    // the count.
    if (m_linesInFile - m_pending.size() < kCompactAfterLines && !m_pending.empty())
        return;
    if (m_pending.empty() && m_linesInFile == 0)
        return;
    std::string text;
    for (const auto& entry : m_pending)
        text += WriteOutboxLine(entry) + "\n";
    // After a failed write the old count stays, so a later call tries the rewrite again.
    if (engine::Data().Write(m_queueFile, text))
        m_linesInFile = m_pending.size();
}

}  // namespace services::upload
