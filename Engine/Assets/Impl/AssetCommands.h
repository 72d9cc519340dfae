#pragma once
// The two request commands: each hands its notice to the scheduler with useQueue true.
#include "Engine/Assets/API/AssetNotices.h"
#include "Framework/Patterns/Command.h"

namespace Engine::Assets {

class AssetRequestCommand : public Quillon::Patterns::CustomCommand<AssetRequestNotice> {
protected:
    void Execute(const AssetRequestNotice& notice) override;
};

class AssetGroupRequestCommand : public Quillon::Patterns::CustomCommand<AssetGroupRequestNotice> {
protected:
    void Execute(const AssetGroupRequestNotice& notice) override;
};

}  // namespace Engine::Assets
