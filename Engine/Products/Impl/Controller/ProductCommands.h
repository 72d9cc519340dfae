#pragma once
// The catalogue's commands: the start-up loads (tiers first, then products), the products call's
// request and reply, and the two parses of the reply's body on ParseProducts (tiers, then
// products; the game's typed parse is bound after them).
//
// The product parse rebuilds the catalogue in "depositsList" order, reusing the stored record of
// a code, and fills a price from the tiers only while the record's Price is 0; the tier parse
// merges (replaces and adds, never removes). Malformed parts are logged ("Raw data is null",
// "List is null", "Value is null") and skipped.
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Products/API/ProductData.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Framework/Patterns/Command.h"

namespace Engine::Products {

class InitializeTierListCommand final : public DataLists::InitializeListCommand<TierListProxy> {};

// As the list base's load, but a catalogue without a file name (an unknown vendor) reads nothing.
class InitializeProductListCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class ProductsRequestCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class ProductsResponseCommand final : public Quillon::Patterns::CustomCommand<Http::HttpResponsePtr> {
public:
    void Execute(const Http::HttpResponsePtr& response) override;
};

class ParseTiersCommand final : public Quillon::Patterns::CustomCommand<ProductsBody> {
public:
    void Execute(const ProductsBody& body) override;
};

class ParseProductsCommand final : public Quillon::Patterns::CustomCommand<ProductsBody> {
public:
    void Execute(const ProductsBody& body) override;
};

}  // namespace Engine::Products
