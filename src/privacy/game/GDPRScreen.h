#pragma once
// The game's consent screen: the game dimmed behind a rounded card with a title, the reason, a privacy
// policy button (opens _PPUrl, or the "privacy.privacy_policy_url" setting when it is empty, in the system
// browser) and the accept button, which raises OnAccepted. The card is built in code when the screen is
// first shown; its texts are terms of the localisation tables.
//
// "debug.privacy_accept_after_frames" N > 0 presses the accept button N frames after the screen shows (for
// headless runs, which have no player to press it).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/Button.h"

namespace game {

class GDPRScreen : public engine::Behaviour {
    TITAN_CLASS(GDPRScreen)
public:
    static constexpr const char* TITLE = "Your privacy";
    static constexpr const char* MESSAGE =
        "We use your data to show ads and to make the game better. Read our Privacy Policy, then press "
        "Accept to play.";
    static constexpr const char* PRIVACY_BUTTON = "Privacy Policy";
    static constexpr const char* ACCEPT_BUTTON = "Accept";

    static inline engine::StaticEvent<> OnAccepted;

    void Fields(engine::FieldVisitor& f) override {
        f.Field("_PPUrl", _PPUrl);
        f.Field("_buttonPP", _buttonPP);
        f.Field("_acceptButton", _acceptButton);
    }

    engine::ui::Button* PrivacyButton() const { return _buttonPP.Get(); }
    engine::ui::Button* AcceptButton() const { return _acceptButton.Get(); }
    // The address the privacy-policy button opens.
    std::string PrivacyPolicyUrl() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();
    engine::Routine PressAcceptAfter(int frames);

    std::string _PPUrl;
    engine::Handle<engine::ui::Button> _buttonPP;
    engine::Handle<engine::ui::Button> _acceptButton;
    engine::ScopedConnection _privacyClick;
    engine::ScopedConnection _acceptClick;
};

}  // namespace game
