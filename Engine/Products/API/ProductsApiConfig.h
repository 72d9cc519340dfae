#pragma once
// The products call of the game script: the catalogue and its price tiers.
//
//     SendNotice(ProductsApiConfig::GetProducts().RequestNoticeKey());   // "GetProductsRequest"
#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/RequestParameter.h"

namespace Engine::Products {

class ProductsApiConfig final
    : public Http::ApiConfigClass<ProductsApiConfig, Http::ApiMethod::Post, Http::ApiFileName::Game> {
public:
    using ApiConfigClass::ApiConfigClass;
    using P = Http::RequestParameter;
    HEATHMOOR_API_CALL(GetProducts, "depositData", P::ProductsVersion, P::ProtocolVersion, P::SimpleList, P::Force)
};

}  // namespace Engine::Products
