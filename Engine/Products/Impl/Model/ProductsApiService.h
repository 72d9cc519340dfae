#pragma once
// The products call: the common form, "vd", "pv", "simple_list", "force", then "ak".
#include "Engine/Http/API/ApiServiceBase.h"
#include "Engine/Products/API/ProductsApiConfig.h"

#include <optional>
#include <string>

namespace Engine::Products {

class ProductsApiService final : public Http::AuthKeyApiServiceBase<ProductsApiConfig> {
public:
    void GetProducts(std::optional<std::string> depositVersion, std::optional<std::string> protocolVersion,
                     bool simpleList, bool force) {
        Request(ProductsApiConfig::GetProducts(),
                {std::move(depositVersion), std::move(protocolVersion), simpleList ? "true" : "false",
                 force ? "true" : "false"});
    }
};

}  // namespace Engine::Products
