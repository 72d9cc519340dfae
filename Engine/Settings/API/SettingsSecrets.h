#pragma once
// The secrets of the settings records: the members a record names in SecretProperties (texts),
// found through its description, nested records included. They are kept in the platform's
// protected storage under "<data name>.<member>" ("MobileSettingsData.Android.AppsFlyerDeveloperKey")
// and written empty in every data file.
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/App/API/TrackingMarks.h"
#include "Platform/Storage/ProtectedStorage.h"

namespace Engine::Settings {

namespace SecretsDetail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Calls visit(name, field) for every secret text of `record` (a std::optional<std::string> or a
// std::string), descending into described members and set optional ones.
template <class R, class F>
void ForEachSecret(R& record, const std::string& prefix, F& visit) {
    using Record = std::remove_const_t<R>;
    if constexpr (boost::describe::has_describe_members<Record>::value) {
        using Members = boost::describe::describe_members<Record, boost::describe::mod_public>;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            auto& field = record.*member.pointer;
            using Field = std::remove_cvref_t<decltype(field)>;
            const std::string name = prefix + "." + member.name;
            if constexpr (std::is_same_v<Field, std::optional<std::string>> ||
                          std::is_same_v<Field, std::string>) {
                if (App::IsTrackingSecret<Record>(member.name)) visit(name, field);
            } else if constexpr (IsOptional<Field>::value) {
                if constexpr (boost::describe::has_describe_members<typename Field::value_type>::value) {
                    if (field) ForEachSecret(*field, name, visit);
                }
            } else if constexpr (boost::describe::has_describe_members<Field>::value) {
                ForEachSecret(field, name, visit);
            }
        });
    }
}

inline bool IsEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}
inline bool IsEmpty(const std::string& text) {
    return text.empty();
}
inline const std::string& ValueOf(const std::optional<std::string>& text) {
    return *text;
}
inline const std::string& ValueOf(const std::string& text) {
    return text;
}

}  // namespace SecretsDetail

class SettingsSecrets {
public:
    // Fills each secret of `record` that is unset or empty from protected storage. A value the
    // data file holds (written in the clear by an earlier build) is taken as it stands.
    template <class R>
    static void FillIn(R& record, std::string_view dataName, Platform::Storage::IProtectedStorage& storage) {
        auto visit = [&](const std::string& name, auto& field) {
            if (!SecretsDetail::IsEmpty(field)) return;
            if (auto stored = storage.Get(name)) field = *stored;
        };
        SecretsDetail::ForEachSecret(record, std::string(dataName), visit);
    }

    // Mirrors the secrets of `record` into protected storage: a set secret is stored, an empty one
    // removed. Answers false when a write failed (the storage logs why).
    template <class R>
    static bool Keep(const R& record, std::string_view dataName,
                     Platform::Storage::IProtectedStorage& storage) {
        bool ok = true;
        auto visit = [&](const std::string& name, const auto& field) {
            if (SecretsDetail::IsEmpty(field)) {
                if (storage.Get(name)) ok = storage.Delete(name) && ok;
            } else {
                const std::string& value = SecretsDetail::ValueOf(field);
                if (storage.Get(name) != value) ok = storage.Set(name, value) && ok;
            }
        };
        SecretsDetail::ForEachSecret(record, std::string(dataName), visit);
        return ok;
    }

    // A copy of `record` with every set secret emptied (an unset one stays unset): the form a data
    // file holds. The live record is not touched.
    template <class R>
    static R WithoutSecrets(R record) {
        auto visit = [](const std::string&, auto& field) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, std::string>)
                field.clear();
            else if (field)
                field->clear();
        };
        SecretsDetail::ForEachSecret(record, std::string(), visit);
        return record;
    }
};

}  // namespace Engine::Settings
