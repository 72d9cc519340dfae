#pragma once
// FlushData: writes the notice's record, uncompressed, as <FileName>/<FileName>.json in the
// documents root. The result is only logged (by the file provider) when the write fails.
#include "Engine/LocalStorage/API/FlushDataNotice.h"
#include "Framework/Patterns/Command.h"

namespace Engine::LocalStorage {

class FlushDataCommand : public Quillon::Patterns::CustomCommand<FlushDataNotice> {
public:
    void Execute(const FlushDataNotice& notice) override;
};

}  // namespace Engine::LocalStorage
