#pragma once
// The typed parse (after the engine's parses of the same ParseProducts) and the catalogue's
// refresh at every server-clock minute divisible by 5; and the buy-boosters offers' reading of a
// group's booster packs.
#include "Engine/Products/API/ProductData.h"
#include "Framework/Patterns/Command.h"
#include "Framework/Patterns/Proxy.h"
#include "Platform/Time/DateTime.h"
#include "Project/BingoGame/API/BoosterOffers.h"

namespace Project::Products {

class ParseProjectProductsCommand final : public Quillon::Patterns::CustomCommand<Engine::Products::ProductsBody> {
public:
    void Execute(const Engine::Products::ProductsBody& body) override;
};

class UpdateProductsCommand final : public Quillon::Patterns::CustomCommand<Platform::DateTime> {
public:
    void Execute(const Platform::DateTime& now) override;
};

class BoosterProductsProxy : public Quillon::Patterns::Proxy<int>, public BingoGame::IBoosterProductsProxy {
public:
    std::vector<BingoGame::ProductBoostersData> GetBoosterProductsOfGroup(const std::string& group) const override;
};

}  // namespace Project::Products
