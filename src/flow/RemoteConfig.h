#pragma once
// Remote values: a small asset that names its key on the remote-settings server and carries a default.
// Uninitialised when loaded; the remotes controller fixes it at game start, from the server or from its
// default.

#include <optional>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class RemoteConfig : public engine::Asset {
    TITAN_INTERFACE(RemoteConfig)
public:
    const std::string& Key() const { return _key; }
    bool IsInitialized() const { return _isInitialized; }
    // Reads the value when not yet initialised, or always when the server answered.
    void Initialize(bool fromServer) {
        if (_isInitialized && !fromServer)
            return;
        InitializeInternal();
        _isInitialized = true;
    }
    void Fields(engine::FieldVisitor& f) override { f.Field("_key", _key); }

protected:
    virtual void InitializeInternal() = 0;
    std::string _key;
    bool _isInitialized = false;
};

class RemoteConfigBool final : public RemoteConfig {
    TITAN_CLASS(RemoteConfigBool)
public:
    const std::optional<bool>& Value() const { return _value; }
    bool DefaultValue() const { return _defaultValue; }
    void Fields(engine::FieldVisitor& f) override;

private:
    void InitializeInternal() override;
    bool _defaultValue = false;
    std::optional<bool> _value;
};

class RemoteConfigInt final : public RemoteConfig {
    TITAN_CLASS(RemoteConfigInt)
public:
    const std::optional<int>& Value() const { return _value; }
    int DefaultValue() const { return _defaultValue; }
    void Fields(engine::FieldVisitor& f) override;

private:
    void InitializeInternal() override;
    int _defaultValue = 0;
    std::optional<int> _value;
};

class RemoteConfigFloat final : public RemoteConfig {
    TITAN_CLASS(RemoteConfigFloat)
public:
    const std::optional<float>& Value() const { return _value; }
    float DefaultValue() const { return _defaultValue; }
    void Fields(engine::FieldVisitor& f) override;

private:
    void InitializeInternal() override;
    float _defaultValue = 0;
    std::optional<float> _value;
};

// A text value; empty (null) before initialisation.
class RemoteConfigString final : public RemoteConfig {
    TITAN_CLASS(RemoteConfigString)
public:
    const std::optional<std::string>& Value() const { return _value; }
    const std::string& DefaultValue() const { return _defaultValue; }
    void Fields(engine::FieldVisitor& f) override;

private:
    void InitializeInternal() override;
    std::string _defaultValue;
    std::optional<std::string> _value;
};

}  // namespace game
