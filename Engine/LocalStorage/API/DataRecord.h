#pragma once
// Records on their way to and from the data files, without the JSON library in sight.
//
// A record type is described once with Boost.Describe (BOOST_DESCRIBE_STRUCT, members in their
// declared order) and converted by the one generic converter of DataConverter.h. This header only
// declares the two conversions, so that interfaces, notices and list templates can take any
// record. A source file that reads or writes a record type includes DataConverter.h (which
// instantiates the conversions for the types it uses), or names the type once, in any one source
// file that includes DataConverter.h, with HEATHMOOR_DATA_RECORD(Type).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Framework/Core/TypeKey.h"

namespace Engine::LocalStorage {

// The compact JSON text of `data` (the data-file form).
template <class T>
std::string WriteDataJson(const T& data);
// `T` read from such a text: unset for an empty text or a JSON null; DataConversionError (a
// std::runtime_error) for a text that is no JSON or does not fit `T`.
template <class T>
std::optional<T> ReadDataJson(std::string_view text);

// A copy of any record, kept together with the way to write it as JSON. Copies of a DataObject
// share the one copy of the record, which nobody can change.
class DataObject {
public:
    DataObject() = default;  // no record: written as null
    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, DataObject>) explicit DataObject(const T& data)
        : _value(std::make_shared<const T>(data)), _type(Quillon::TypeKey::Of<T>()), _write(&Write<T>) {}

    bool HasValue() const { return _value != nullptr; }
    // The record's type (Void when there is none).
    const Quillon::TypeKey& Type() const { return _type; }
    // The record when it is exactly a T, else null.
    template <class T>
    const T* As() const {
        return _value && _type == Quillon::TypeKey::Of<T>() ? static_cast<const T*>(_value.get()) : nullptr;
    }
    // Compact JSON ("null" without a record).
    std::string ToJson() const { return _write ? _write(_value.get()) : std::string("null"); }

private:
    template <class T>
    static std::string Write(const void* value) {
        return WriteDataJson<T>(*static_cast<const T*>(value));
    }
    std::shared_ptr<const void> _value;
    Quillon::TypeKey _type = Quillon::TypeKey::Of<void>();
    std::string (*_write)(const void*) = nullptr;
};

// Where a typed read puts its result: the typed front of a read hands one to the untyped storage
// operations, which give it the file's text.
class DataReader {
public:
    template <class T>
    static DataReader Into(std::optional<T>& result) {
        DataReader reader;
        reader._result = &result;
        reader._typeName = Quillon::TypeName<T>();
        reader._read = [](std::string_view text, void* out) {
            *static_cast<std::optional<T>*>(out) = ReadDataJson<T>(text);
        };
        reader._copy = [](const void* out) {
            const auto& value = *static_cast<const std::optional<T>*>(out);
            return value ? DataObject(*value) : DataObject();
        };
        reader._clear = [](void* out) { static_cast<std::optional<T>*>(out)->reset(); };
        reader._has = [](const void* out) { return static_cast<const std::optional<T>*>(out)->has_value(); };
        return reader;
    }

    // Reads `text` into the result (an empty text or null gives none); raises
    // DataConversionError, leaving no result, when the text does not convert.
    void Read(std::string_view text) const {
        try {
            _read(text, _result);
        } catch (...) {
            _clear(_result);
            throw;
        }
    }
    bool HasResult() const { return _has(_result); }
    // A copy of the result as it stands (none when nothing was read).
    DataObject Result() const { return _copy(_result); }
    const std::string& TypeName() const { return _typeName; }

private:
    DataReader() = default;
    void* _result = nullptr;
    std::string _typeName;
    void (*_read)(std::string_view, void*) = nullptr;
    DataObject (*_copy)(const void*) = nullptr;
    void (*_clear)(void*) = nullptr;
    bool (*_has)(const void*) = nullptr;
};

}  // namespace Engine::LocalStorage
