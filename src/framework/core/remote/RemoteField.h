#pragma once
// The reflective form of remote configuration for the framework's config assets (the ad configuration
// builds on it). A config asset marks members with a remote name in RemoteFields(); GetConfigJson lists
// them and SetJsonToConfig sets one from text by its remote name.
//
//   class AdsConfig : public Zemra::Core::RemoteConfigAsset {
//       void RemoteFields(Zemra::Core::RemoteFieldList& f) override {
//           f.Field(Zemra::Core::RemoteFloatField("interstitial_timeout"), m_interstitialTimeout);
//           f.Field(Zemra::Core::RemoteField("banner_enabled"), m_bannerEnabled);
//       }
//   };
//
// RemoteField reads a value as JSON of the member's type (a text member also takes bare text);
// RemoteFloatField reads any invariant number style: spaces around, a sign or parentheses, ','
// thousands separators, a decimal point, an exponent.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace Zemra::Core {

class RemoteField {
public:
    explicit RemoteField(std::string remoteName) : m_remoteName(std::move(remoteName)) {}
    virtual ~RemoteField() = default;
    const std::string& RemoteName() const { return m_remoteName; }

    virtual bool TryParse(std::string_view text, bool& out) const;
    virtual bool TryParse(std::string_view text, int32_t& out) const;
    virtual bool TryParse(std::string_view text, int64_t& out) const;
    virtual bool TryParse(std::string_view text, float& out) const;
    virtual bool TryParse(std::string_view text, double& out) const;
    virtual bool TryParse(std::string_view text, std::string& out) const;

    virtual std::shared_ptr<RemoteField> Clone() const { return std::make_shared<RemoteField>(*this); }

private:
    std::string m_remoteName;
};

class RemoteFloatField : public RemoteField {
public:
    using RemoteField::RemoteField;
    using RemoteField::TryParse;
    bool TryParse(std::string_view text, float& out) const override;
    bool TryParse(std::string_view text, double& out) const override;
    std::shared_ptr<RemoteField> Clone() const override { return std::make_shared<RemoteFloatField>(*this); }
};

// The JSON text of a member's value, as GetConfigJson writes it.
std::string RemoteValueJson(bool value);
std::string RemoteValueJson(int32_t value);
std::string RemoteValueJson(int64_t value);
std::string RemoteValueJson(float value);
std::string RemoteValueJson(double value);
std::string RemoteValueJson(const std::string& value);

// The marked members of one config asset, in the order they were declared.
class RemoteFieldList {
public:
    struct Entry {
        std::shared_ptr<RemoteField> attribute;
        std::function<std::string()> json;
        std::function<bool(std::string_view)> set;
    };

    template <typename T>
    void Field(const RemoteField& attribute, T& member) {
        std::shared_ptr<RemoteField> attr = attribute.Clone();
        RemoteField* a = attr.get();
        m_entries.push_back(Entry{std::move(attr), [&member] { return RemoteValueJson(member); },
                                  [a, &member](std::string_view text) {
                                      T parsed{};
                                      if (!a->TryParse(text, parsed))
                                          return false;
                                      member = std::move(parsed);
                                      return true;
                                  }});
    }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// The framework's remote-config asset.
class RemoteConfigAsset : public engine::Asset {
public:
    // The marked members; none in the base.
    virtual void RemoteFields(RemoteFieldList& fields) {}

    // One line per marked member: "<remote name> - <value as JSON> \n".
    std::string GetConfigJson();
    // Sets the marked member whose remote name is `fieldName` from `value`; false (and the member
    // unchanged) when no member has that name or the text does not parse.
    bool SetJsonToConfig(std::string_view fieldName, std::string_view value);
};

}  // namespace Zemra::Core
