#pragma once
// A one-time funnel step: the command queues a "loading" event with its step code as decimal
// text, then unbinds itself from its key, so the step goes out at most once per run (the binding
// comes back with the next install of the extension). A feature's steps are named subclasses:
//
//     class TallywiseSendFirstDaubCommand final : public TallywiseLoadingStepCommand {
//     public:
//         TallywiseSendFirstDaubCommand() : TallywiseLoadingStepCommand(78) {}
//     };
#include "Framework/Patterns/Command.h"

#include <cstdint>

namespace Engine::Tallywise {

// Queues a loading step with the step code's decimal text (nothing without the queue).
void QueueLoadingStep(const Quillon::Patterns::Communicator& participant, std::int32_t code);

class TallywiseLoadingStepCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;

protected:
    explicit TallywiseLoadingStepCommand(std::int32_t code) : _code(code) {}

private:
    std::int32_t _code;
};

}  // namespace Engine::Tallywise
