#pragma once
// Key/value preferences: small values that outlive the data files (the chosen language, for
// one). Each key holds a text, a 32-bit integer or a float; a getter answers its fallback when the
// key is missing or holds a value of another kind.
//
// JsonFilePreferences keeps them in one JSON object file (texts as strings, integers as integral
// numbers, floats as floating-point numbers), loaded at construction and written atomically after
// every change. A damaged file gives empty preferences and a console warning, and is kept beside
// as "<file>.damaged" before anything overwrites it. A file that cannot be read (no regular
// file, a read error), or a damaged one that cannot be copied aside, is never replaced: the
// values of that run stay in memory and every save says so with a warning, until the file is gone.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform::Storage {

using PreferenceValue = std::variant<std::string, std::int32_t, float>;

class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Writes what is not written yet; false when that failed (the values stay in memory).
    [[nodiscard]] virtual bool Save() = 0;
};

// The values in memory; the base of the file preferences and of the test stand-in.
class MemoryPreferences : public IPreferences {
public:
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    std::map<std::string, PreferenceValue, std::less<>> Values() const;

protected:
    using Table = std::map<std::string, PreferenceValue, std::less<>>;
    // Called, under the lock, after each change and by Save while changes are unwritten.
    virtual bool Persist(const Table& /*values*/) { return true; }
    void ReplaceAll(Table values);  // no Persist

private:
    void Change(std::string_view key, std::optional<PreferenceValue> value);
    template <class T>
    T Get(std::string_view key, T fallback) const;

    mutable std::mutex _mutex;
    Table _values;
    bool _dirty = false;
};

class JsonFilePreferences final : public MemoryPreferences {
public:
    static constexpr std::string_view kDefaultFileName = "preferences.json";

    // The file Folders::Data() / "preferences.json" at the time of construction.
    JsonFilePreferences();
    explicit JsonFilePreferences(std::filesystem::path file);
    ~JsonFilePreferences() override;  // writes what a failed write left unwritten

    const std::filesystem::path& File() const { return _file; }

protected:
    bool Persist(const Table& values) override;

private:
    void Load();
    std::filesystem::path _file;
    bool _keepFile = false;  // the file found at the start must not be replaced
};

// Test stand-in: values in memory, a record of every call, and writes that can be told to fail.
class FakePreferences final : public MemoryPreferences {
public:
    struct Call {
        std::string operation;                 // the method's name: "GetString", "SetInt", "Save", ...
        std::string key;                       // empty for DeleteAll and Save
        std::optional<PreferenceValue> value;  // the value given to a setter
        bool operator==(const Call&) const = default;
    };

    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    std::vector<Call> Calls() const;
    void ClearCalls();
    void SetFailWrites(bool fail);
    int Writes() const;  // successful writes so far

protected:
    bool Persist(const Table& values) override;

private:
    void Record(std::string operation, std::string_view key, std::optional<PreferenceValue> value = {}) const;
    mutable std::mutex _callsMutex;
    mutable std::vector<Call> _calls;
    bool _failWrites = false;
    int _writes = 0;
};

}  // namespace Platform::Storage
