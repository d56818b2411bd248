#pragma once
// The disk queue behind an uploader: events wait in outbox/<name>.jsonl under the data folder, one
// {"seq": n, "event": {...}} a line, until the server has taken them; outbox/<name>.state.json keeps the
// highest sequence number done with ({"sent": n, "install": "<hex>"}). A crash at any moment loses no
// event that was pushed before it: at worst an event the server already took is offered again, and its
// "insert_id" (install id and sequence) lets the server drop the copy.
//
// The queue is bounded: past its capacity the oldest event is dropped (counted and logged). Events the
// server refuses for good are moved to outbox/<name>.rejected.jsonl, never silently forgotten.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace services::upload {

struct OutboxEntry {
    uint64_t seq = 0;
    std::string event;  // one JSON object, as text
};

struct OutboxState {
    uint64_t sent = 0;
    std::string install;
};

// Readers of the two files' texts (pure: text in, result out). A line is an object with a positive
// integer "seq" and an object "event"; the state is an object with a non-negative integer "sent" and a
// text "install" of 8 to 64 hex digits. Anything else, or a text nested deeper than 64 levels, gives
// nothing.
std::optional<OutboxEntry> ReadOutboxLine(std::string_view line);
std::optional<OutboxState> ReadOutboxState(std::string_view text);
std::string WriteOutboxLine(const OutboxEntry& entry);

class Outbox {
public:
    // Reads what an earlier run left.
    Outbox(std::string name, size_t capacity);

    uint64_t NextSequence() const { return m_nextSeq; }
    const std::string& InstallId() const { return m_state.install; }
    // Appends an event made for NextSequence() (the sequence moves on).
    void Push(std::string eventJson);

    const std::deque<OutboxEntry>& Pending() const { return m_pending; }
    size_t Size() const { return m_pending.size(); }
    bool Empty() const { return m_pending.empty(); }
    uint64_t Dropped() const { return m_dropped; }

    // The first `count` pending events were taken by the server.
    void MarkSent(size_t count);
    // The first `count` pending events were refused for good: kept in the rejected file, then done with.
    void Reject(size_t count);

    const std::string& QueueFile() const { return m_queueFile; }
    const std::string& StateFile() const { return m_stateFile; }
    const std::string& RejectedFile() const { return m_rejectedFile; }

private:
    void Load();
    void DoneThrough(uint64_t seq);
    void WriteState();
    void Compact();

    std::string m_name;
    size_t m_capacity;
    std::string m_queueFile;
    std::string m_stateFile;
    std::string m_rejectedFile;
    OutboxState m_state;
    std::deque<OutboxEntry> m_pending;
    uint64_t m_nextSeq = 1;
    size_t m_linesInFile = 0;
    uint64_t m_dropped = 0;
};

}  // namespace services::upload
