#pragma once
// What stands in for the round info panel while a round is played in these tests:
//   RoundInfoRelay  answers ScoreShown with ScoreShownResult, the two targets filled (zero).
//
//     facade->RegisterMediator(Quillon::TypeKey::Of<RoundStandIns::RoundInfoRelay>(),
//                              std::make_shared<RoundStandIns::RoundInfoRelay>());
#include "Framework/Patterns/Mediator.h"
#include "Project/BingoGame/API/PreRewardsData.h"

namespace RoundStandIns {

using namespace Project::BingoGame;

class RoundInfoRelay : public Quillon::Patterns::Mediator<int> {
protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override {
        table.Add(PreRewardsNoticeKey::ScoreShown, &RoundInfoRelay::OnScoreShown);
    }

private:
    void OnScoreShown(const PreRewardsScoreShownNotice& notice) {
        PreRewardsScoreShownNotice result = notice;
        result.DoubleXPTargetTransformData = Project::Utils::TransformData{};
        result.RubyTargetTransformData = Project::Utils::TransformData{};
        SendNotice(PreRewardsNoticeKey::ScoreShownResult, result);
    }
};

}  // namespace RoundStandIns
