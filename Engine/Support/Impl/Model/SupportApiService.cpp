/*
 * Wraps the record as a JSON value, packs it into one text and posts that as the support call's
 * single listed value.
 */
#include "Engine/Support/Impl/Model/SupportApiService.h"

#include "Engine/Utils/API/ConvertUtil.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

namespace Engine::Support {

void SupportApiService::SendSupport(const boost::json::object& record) {
    Request(SupportApiConfig::Support(), {Utils::ConvertUtil::ToBase64ZipJson(boost::json::value(record))});
}

}  // namespace Engine::Support
