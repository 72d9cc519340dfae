/*
 * Gives each form field name a constant, so calling code need not repeat the literal text. The
 * service templates pass AuthKey and Decode to ApiServiceCore::SetField, which finds a field by
 * its text. No two constants here share a text, so setting one field cannot overwrite another from
 * this list.
 */
#pragma once
// Names of the form fields the client sends to its servers.
namespace Engine::Http {

// Renaming a constant affects only the code, but changing its text changes what goes on the wire.
// The texts follow no single pattern (message_id, promoCode, cmpd), so they cannot be worked out
// from the constants' names. Compare them as strings: == between two const char pointers compares
// addresses.
struct RequestParameter {
    static constexpr const char* Action = "action";
    static constexpr const char* AdditionalData = "additional_data";
    static constexpr const char* Quests = "quests";
    static constexpr const char* ActiveBalance = "activeBalance";
    static constexpr const char* Age = "age";
    static constexpr const char* Amount = "amount";
    // AuthKeyApiServiceBase sets this after the rest of the form is built, so it replaces a call
    // parameter of the same name. With no session key it is sent as the empty text.
    static constexpr const char* AuthKey = "ak";
    static constexpr const char* StatisticCoreId = "cid";
    static constexpr const char* Code = "code";
    static constexpr const char* CompressedData = "cmpd";
    static constexpr const char* Cost = "cost";
    static constexpr const char* Currency = "currency";
    // Part of the common form, as is "v"; the similar "pv" below is a separate field outside it.
    static constexpr const char* CurrentProtocolVersion = "cpv";
    // DecodeApiServiceBase sets it to the text "true", replacing a value the call itself gave.
    static constexpr const char* Decode = "decode";
    static constexpr const char* Description = "description";
    static constexpr const char* Device = "device";
    static constexpr const char* DeviceId = "gid";
    static constexpr const char* DeviceInfoString = "deviceInfoString";
    static constexpr const char* Encoded = "e";
    static constexpr const char* ExternalId = "eid";
    static constexpr const char* ExternalData = "external_data";
    static constexpr const char* Force = "force";
    static constexpr const char* GameDataVersion = "gdv";
    static constexpr const char* GetLongLivedAccessToken = "getlat";
    static constexpr const char* ShortLivedAccessToken = "sat";
    static constexpr const char* Ids = "ids";
    static constexpr const char* IdsStart = "idsStart";
    static constexpr const char* InternalLoadingId = "il";
    static constexpr const char* InternalLoadingSignature = "lsig";
    static constexpr const char* Json = "json";
    static constexpr const char* Lang = "lang";
    static constexpr const char* Level = "level";
    static constexpr const char* Locale = "locale";
    static constexpr const char* Message = "message";
    static constexpr const char* MessageId = "message_id";
    // One letter longer than message_id and a different field; the compiler cannot catch a mix-up,
    // as both are plain text.
    static constexpr const char* MessageIds = "message_ids";
    static constexpr const char* Method = "method";
    static constexpr const char* Network = "network";
    static constexpr const char* Os = "os_mobile";
    static constexpr const char* Parameters = "p";
    static constexpr const char* ProductId = "product_id";
    static constexpr const char* ProtocolVersion = "pv";
    static constexpr const char* ProductsVersion = "vd";
    static constexpr const char* PromoCode = "promoCode";
    static constexpr const char* PushToken = "nid";
    static constexpr const char* Quantity = "quantity";
    static constexpr const char* TransactionId = "transaction_id";
    static constexpr const char* Random = "r";
    static constexpr const char* Rating = "rating";
    static constexpr const char* Receipt = "receipt";
    static constexpr const char* UserCurrency = "user_currency";
    static constexpr const char* RealPrice = "real_price";
    static constexpr const char* ReclamId = "rid";
    static constexpr const char* SetUdid = "setUdid";
    static constexpr const char* Sex = "sex";
    static constexpr const char* Signature = "sig";
    static constexpr const char* SignedRequest = "signed_request";
    static constexpr const char* SimpleList = "simple_list";
    static constexpr const char* SubCode = "subCode";
    static constexpr const char* Tier = "tier";
    static constexpr const char* To = "to";
    static constexpr const char* TokensVersion = "tv";
    static constexpr const char* Type = "type";
    static constexpr const char* Udid = "udid";
    static constexpr const char* UserHardCurrencyAmount = "ihcua";
    static constexpr const char* Users = "users";
    static constexpr const char* UserItemsAmount = "uia";
    // Differs from "ihcua" only in its second letter, so take care when reading a form.
    static constexpr const char* UserSoftCurrencyAmount = "iscua";
    static constexpr const char* Vendor = "vendor";
    // A call parameter named "v" replaces the common value but keeps its place at the front of the
    // form.
    static constexpr const char* Version = "v";
    static constexpr const char* Initial = "initial";
};

}  // namespace Engine::Http
