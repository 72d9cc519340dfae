#pragma once
// The payer segment flags, worked out whenever the player's purchase record changes
// (ParsePayerInfo of PlayerNoticeKey, no payload).
#include "Framework/Patterns/Command.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Users {

// What the payer flags read of the remote configuration: the current value of a key as text
// (the registered default until a fetch brings another). The remote configuration feature
// registers its proxy under this interface; without it the two prediction flags keep their values.
class IRemoteConfigValues {
public:
    virtual ~IRemoteConfigValues() = default;
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
};

// Reads PayerInfo from the player proxy, switches on the segment flags whose rule holds (a flag
// is never switched off), replaces the two predictions from the remote configuration when it is
// registered, and sets the record back (which sends ParsePayerInfo again only when it changed).
class ParsePayerInfoCommand : public Quillon::Patterns::SimpleCommand {
public:
    static constexpr std::string_view PredictSpendKey = "predict_spend_android";
    static constexpr std::string_view PredictNotSpendKey = "predict_not_spend_android";

    void Execute() override;
};

}  // namespace Engine::Users
