#pragma once
// Form data, query strings, addresses and file paths. Static and stateless; raises errors to
// the caller and never logs.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Framework/Core/OrderedMap.h"
#include "Platform/Http/HttpTransport.h"

namespace Engine::Utils {

// A form field (key, value); a null value is sent as the empty text.
using FormField = std::pair<std::string, std::optional<std::string>>;
using FormFieldList = std::vector<FormField>;
// Query parameters in the order their keys first appear.
using QueryMap = Quillon::OrderedMap<std::string, std::string>;

class UriUtil {
public:
    UriUtil() = delete;

    // The absolute, normalised path of `fileName` joined to `folder` (a rooted file name
    // stands alone); a relative folder is taken from the current folder.
    static std::string GetFullPath(std::string_view folder, std::string_view fileName);

    // "k1=v1&k2=v2" in order, keys and values escaped by EscapeComponent; "" for no fields.
    static std::string GetRequestData(const FormFieldList& fields);
    // One text field per form field, in order (null values become "").
    static Platform::Http::FormFields GetWebForm(const FormFieldList& fields);
    // The address with its query (any it had is dropped) replaced by GetRequestData(fields)
    // behind "?" (no "?" when that is empty); scheme, host, port, path and fragment kept.
    // Raises std::invalid_argument for an address that is not an absolute URI.
    static std::string MakeUri(std::string_view address, const FormFieldList& fields);
    // Every "?key=value" or "&key=value" (the key runs to the next "=", the value to the next
    // "&", "=" or "#"), both percent-decoded ("+" stays "+"). A text that does not start with
    // "?" or "&" has its first pair skipped. A repeated key takes its later value. Never raises.
    static QueryMap ParseQuery(std::string_view text);
    // As ParseQuery, but a query in which a key occurs twice gives nothing (the key, when asked
    // for, goes to `repeatedKey`).
    static std::optional<QueryMap> ParseQueryUnique(std::string_view text, std::string* repeatedKey = nullptr);

    // UTF-8 bytes outside the unreserved set (letters, digits, "-._~") as "%XX" (upper-case
    // hex), so "&", "=", "+" and "/" inside a key or value can never change the form.
    static std::string EscapeComponent(std::string_view text);
    // "%XX" escapes back to bytes when they form UTF-8; anything else is left as it stands.
    static std::string UnescapeComponent(std::string_view text);
};

}  // namespace Engine::Utils
