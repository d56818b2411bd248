/*
 * Gives each typed remote value its default field and its lookup in the remote settings. The base
 * class's Initialize decides whether a lookup is due and then calls InitializeInternal, which
 * passes the asset's key with the default as fallback.
 */
#include "flow/RemoteConfig.h"

#include "engine/platform/RemoteSettings.h"
#include "flow/FlowServices.h"

namespace game {

void RemoteConfigBool::Fields(engine::FieldVisitor& f) {
    // The base call visits the key; without it the lookup would not get the key set in the asset.
    RemoteConfig::Fields(f);
    f.Field("_defaultValue", _defaultValue);
}
void RemoteConfigBool::InitializeInternal() {
    // A later Initialize(true) runs this again and overwrites the value taken earlier.
    _value = FlowServices::Remote().GetBool(_key, _defaultValue);
}

void RemoteConfigInt::Fields(engine::FieldVisitor& f) {
    RemoteConfig::Fields(f);
    f.Field("_defaultValue", _defaultValue);
}
void RemoteConfigInt::InitializeInternal() {
    _value = FlowServices::Remote().GetInt(_key, _defaultValue);
}

void RemoteConfigFloat::Fields(engine::FieldVisitor& f) {
    RemoteConfig::Fields(f);
    f.Field("_defaultValue", _defaultValue);
}
void RemoteConfigFloat::InitializeInternal() {
    _value = FlowServices::Remote().GetFloat(_key, _defaultValue);
}

void RemoteConfigString::Fields(engine::FieldVisitor& f) {
    RemoteConfig::Fields(f);
    f.Field("_defaultValue", _defaultValue);
}
void RemoteConfigString::InitializeInternal() {
    _value = FlowServices::Remote().GetString(_key, _defaultValue);
}

}  // namespace game
