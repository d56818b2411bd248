/*
 * Counts holds in the current engine's locals, so overlapping holders each need their own release
 * before the gate opens. With no current engine, holds and releases do nothing and the gate reads
 * as open.
 */
#include "vocabulary/GameStartGate.h"

#include "engine/core/EngineLocals.h"

namespace game {

namespace {

struct Holds {
    int count = 0;
};
// Only the address matters: it is the key under which the counter is found.
constexpr char kKey = 0;

Holds* Current() {
    engine::EngineLocals* locals = engine::CurrentEngineLocals();
    return locals ? &locals->Get<Holds>(&kKey) : nullptr;
}

}  // namespace

void GameStartGate::Hold() {
    if (Holds* holds = Current())
        ++holds->count;
}

void GameStartGate::Release() {
    if (Holds* holds = Current(); holds && holds->count > 0)
        --holds->count;
}

bool GameStartGate::IsHeld() {
    const Holds* holds = Current();
    return holds && holds->count > 0;
}

}  // namespace game
