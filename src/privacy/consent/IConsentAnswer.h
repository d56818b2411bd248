#pragma once
// The framework consent step's answer, for the modules that pass consent on (the mediation SDK's consent
// grant, the ad start-up waiter). Bound in the project container by GdprSimpleInstaller:
//
//   if (auto consent = container.TryResolve<Zemra::Core::Utils::PrivacyPolicy::IConsentAnswer>())
//       if (consent->Answer() == ConsentAnswer::Accepted) sdk->GrantConsent();
//
// The consent waiter (Order -70) has finished before any later waiter runs, so from then on the answer is
// Accepted or NotRequired; Pending means the dialog has not been answered (or the step has not run).

#include <string_view>

namespace Zemra::Core::Utils::PrivacyPolicy {

enum class ConsentAnswer {
    Pending,      // not decided yet: the step has not run, or its dialog is open
    NotRequired,  // outside the consent regions (or the location is unknown while online): never asked
    Accepted,     // accepted in this run or an earlier one
};

constexpr std::string_view ToString(ConsentAnswer answer) {
    switch (answer) {
        case ConsentAnswer::Pending:
            return "Pending";
        case ConsentAnswer::NotRequired:
            return "NotRequired";
        case ConsentAnswer::Accepted:
            return "Accepted";
    }
    return "Pending";
}

class IConsentAnswer {
public:
    virtual ~IConsentAnswer() = default;
    virtual ConsentAnswer Answer() const = 0;
};

}  // namespace Zemra::Core::Utils::PrivacyPolicy
