/*
 * Stores typed key-value preferences in a table guarded by one mutex. Setting or deleting a key
 * goes through Change, which skips a change without effect and otherwise hands the whole table to
 * Persist with the lock still held; a dirty flag remembers a failed write for a later try.
 * JsonFilePreferences fills the table from its file at construction and persists by rewriting that
 * file, unless the file has to be kept. FakePreferences logs calls and replaces the disk with a
 * counter and a switchable failure.
 */
#include "Platform/Storage/Preferences.h"

#include "Platform/Console/Console.h"
#include "Platform/Storage/FileSystem.h"
#include "Platform/Storage/Folders.h"

#include <boost/json.hpp>

#include <limits>

namespace Platform::Storage {
namespace fs = std::filesystem;
namespace json = boost::json;

// ---- MemoryPreferences ---------------------------------------------------------------------

template <class T>
T MemoryPreferences::Get(std::string_view key, T fallback) const {
    // A stored value of another type counts as missing and is never converted: after SetInt of 3,
    // GetFloat with fallback 1.5 returns 1.5, although HasKey is true.
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return fallback;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const {
    return Get<std::string>(key, std::string(fallback));
}
std::int32_t MemoryPreferences::GetInt(std::string_view key, std::int32_t fallback) const {
    return Get<std::int32_t>(key, fallback);
}
float MemoryPreferences::GetFloat(std::string_view key, float fallback) const {
    return Get<float>(key, fallback);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    Change(key, std::string(value));
}
void MemoryPreferences::SetInt(std::string_view key, std::int32_t value) {
    Change(key, value);
}
void MemoryPreferences::SetFloat(std::string_view key, float value) {
    Change(key, value);
}
void MemoryPreferences::DeleteKey(std::string_view key) {
    Change(key, std::nullopt);
}

bool MemoryPreferences::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

// Unlike Change, this calls Persist even when the table is already empty, so a damaged file that
// was loaded as empty is still replaced.
void MemoryPreferences::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    _dirty = true;
    if (Persist(_values)) _dirty = false;
}

bool MemoryPreferences::Save() {
    std::lock_guard lock(_mutex);
    // Each change has already tried to persist itself, so there is work here only after a failed
    // write; with nothing pending the result is true.
    if (!_dirty) return true;
    if (Persist(_values)) _dirty = false;
    return !_dirty;
}

std::map<std::string, PreferenceValue, std::less<>> MemoryPreferences::Values() const {
    std::lock_guard lock(_mutex);
    return _values;
}

void MemoryPreferences::ReplaceAll(Table values) {
    std::lock_guard lock(_mutex);
    _values = std::move(values);
    // Values just loaded count as saved: nothing is written back until a change.
    _dirty = false;
}

void MemoryPreferences::Change(std::string_view key, std::optional<PreferenceValue> value) {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (value) {
        // Equality covers the type as well, so replacing the integer 1 by the float 1.0 is a
        // change. An equal value returns without writing even when an earlier write failed; that
        // one waits for Save or the next real change.
        if (it != _values.end() && it->second == *value) return;
        _values.insert_or_assign(std::string(key), std::move(*value));
    } else {
        if (it == _values.end()) return;
        _values.erase(it);
    }
    _dirty = true;
    // A failed write keeps the new value in memory. Since the whole table is passed each time, one
    // later success covers every earlier failure.
    if (Persist(_values)) _dirty = false;
}

// ---- JsonFilePreferences -------------------------------------------------------------------

JsonFilePreferences::JsonFilePreferences() : JsonFilePreferences(Folders::Data() / kDefaultFileName) {}

JsonFilePreferences::JsonFilePreferences(fs::path file) : _file(std::move(file)) {
    Load();
}

JsonFilePreferences::~JsonFilePreferences() {
    // Saves here rather than in the base destructor, where Persist would no longer reach this
    // class. This gives a failed write its last try.
    Save();
}

// Leaves the table empty unless the file parses to a JSON object. The other outcomes differ in
// what may happen to the file: a missing one is created at the next change, a damaged one may be
// replaced once its copy exists, an unreadable one is kept.
void JsonFilePreferences::Load() {
    // Exists is also true for a dangling link, which then fails IsFile below and is kept rather
    // than replaced.
    if (!Exists(_file)) return;
    auto damaged = [&](const std::string& reason) {
        fs::path aside = _file;
        aside += ".damaged";
        // A copy, not a move: the original stays in place until a change replaces it. An older
        // .damaged copy is overwritten.
        const auto kept = CopyFile(_file, aside);
        if (!kept) {
            // Without its copy the file is not given up: it stays as it is for this run.
            _keepFile = true;
            Console::Warning("The preferences file " + QuoteForMessage(_file.string()) + " is damaged (" +
                             reason + ") and cannot be kept aside (" + kept.Message() +
                             "); starting with empty preferences, and the file is not replaced in this run");
            return;
        }
        Console::Warning("The preferences file " + QuoteForMessage(_file.string()) + " is damaged (" +
                         reason + "); starting with empty preferences; the file is kept as " +
                         QuoteForMessage(aside.string()) + " and replaced at the next change");
    };
    const auto text = IsFile(_file)
                          ? ReadFile(_file)
                          : FileResult<std::string>::Failure(
                                "Cannot read " + QuoteForMessage(_file.string()) + ": it is no regular file");
    if (!text) {
        // What cannot be read may be whole: it is never replaced, and the values of this run
        // stay in memory.
        _keepFile = true;
        Console::Warning(text.Message() +
                         "; starting with empty preferences, and the file is not replaced in this run");
        return;
    }
    json::parse_options options;
    // SetString takes any bytes, so a file written by Persist can hold text that is not valid
    // UTF-8; that must not make the whole file count as damaged.
    options.allow_invalid_utf8 = true;
    std::error_code error;
    const auto root = json::parse(*text, error, {}, options);
    if (error) return damaged(error.message());
    if (!root.is_object()) return damaged("not a JSON object");

    Table values;
    for (const auto& [key, value] : root.as_object()) {
        // The JSON type picks the stored type, and integers must fit 32 bits: 2147483647 is kept
        // as an integer, 2147483648 is left out with a warning, and 1.5 becomes a float.
        if (value.is_string()) {
            values.emplace(std::string(key), std::string(value.as_string()));
        } else if (value.is_int64() && value.as_int64() >= std::numeric_limits<std::int32_t>::min() &&
                   value.as_int64() <= std::numeric_limits<std::int32_t>::max()) {
            values.emplace(std::string(key), static_cast<std::int32_t>(value.as_int64()));
        } else if (value.is_uint64() && value.as_uint64() <= std::numeric_limits<std::int32_t>::max()) {
            values.emplace(std::string(key), static_cast<std::int32_t>(value.as_uint64()));
        } else if (value.is_double()) {
            values.emplace(std::string(key), static_cast<float>(value.as_double()));
        } else {
            Console::Warning("The preference " + QuoteForMessage(key) + " in " +
                             QuoteForMessage(_file.string()) +
                             " holds no text, 32-bit integer or float; it is left out");
        }
    }
    ReplaceAll(std::move(values));
}

bool JsonFilePreferences::Persist(const Table& values) {
    if (_keepFile) {
        if (Exists(_file)) {
            Console::Warning("The preferences are not saved: " + QuoteForMessage(_file.string()) +
                             " could not be read at the start and is not replaced");
            return false;
        }
        _keepFile = false;  // gone since: nothing left to keep
    }
    json::object root;
    for (const auto& [key, value] : values) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>)
                    root[key] = json::string(v);
                else if constexpr (std::is_same_v<V, std::int32_t>)
                    root[key] = static_cast<std::int64_t>(v);
                else
                    root[key] = static_cast<double>(v);  // every float is exact as a double
            },
            value);
    }
    const auto folder = _file.parent_path();
    // A bare file name has an empty parent, meaning the working folder, which needs no creating.
    // If creating the folder fails, the write is skipped and that failure is the one reported.
    FileStatus status = folder.empty() ? FileStatus() : CreateFolders(folder);
    if (status) status = WriteFileAtomic(_file, json::serialize(root));
    if (!status) Console::Warning("Cannot save the preferences: " + status.Message());
    return status.Ok();
}

// ---- FakePreferences -----------------------------------------------------------------------

void FakePreferences::Record(std::string operation, std::string_view key,
                             std::optional<PreferenceValue> value) const {
    // This lock is released before the base method takes the table's lock, whereas Persist takes
    // it with the table's lock held. Keeping it across the base call would reverse that order and
    // could deadlock.
    std::lock_guard lock(_callsMutex);
    _calls.push_back({std::move(operation), std::string(key), std::move(value)});
}

std::string FakePreferences::GetString(std::string_view key, std::string_view fallback) const {
    Record("GetString", key);
    return MemoryPreferences::GetString(key, fallback);
}
std::int32_t FakePreferences::GetInt(std::string_view key, std::int32_t fallback) const {
    Record("GetInt", key);
    return MemoryPreferences::GetInt(key, fallback);
}
float FakePreferences::GetFloat(std::string_view key, float fallback) const {
    Record("GetFloat", key);
    return MemoryPreferences::GetFloat(key, fallback);
}
void FakePreferences::SetString(std::string_view key, std::string_view value) {
    Record("SetString", key, std::string(value));
    MemoryPreferences::SetString(key, value);
}
void FakePreferences::SetInt(std::string_view key, std::int32_t value) {
    // Logged before the base call, so a set that changes nothing still appears: on a new object,
    // setting one key to 1 twice gives two calls but one write.
    Record("SetInt", key, value);
    MemoryPreferences::SetInt(key, value);
}
void FakePreferences::SetFloat(std::string_view key, float value) {
    Record("SetFloat", key, value);
    MemoryPreferences::SetFloat(key, value);
}
bool FakePreferences::HasKey(std::string_view key) const {
    Record("HasKey", key);
    return MemoryPreferences::HasKey(key);
}
void FakePreferences::DeleteKey(std::string_view key) {
    Record("DeleteKey", key);
    MemoryPreferences::DeleteKey(key);
}
void FakePreferences::DeleteAll() {
    Record("DeleteAll", {});
    MemoryPreferences::DeleteAll();
}
bool FakePreferences::Save() {
    Record("Save", {});
    return MemoryPreferences::Save();
}

std::vector<FakePreferences::Call> FakePreferences::Calls() const {
    std::lock_guard lock(_callsMutex);
    return _calls;
}
void FakePreferences::ClearCalls() {
    std::lock_guard lock(_callsMutex);
    _calls.clear();
}
void FakePreferences::SetFailWrites(bool fail) {
    std::lock_guard lock(_callsMutex);
    // While this is on, changes still reach the table and leave it dirty, so a Save after
    // switching it off persists them.
    _failWrites = fail;
}
int FakePreferences::Writes() const {
    std::lock_guard lock(_callsMutex);
    return _writes;
}

bool FakePreferences::Persist(const Table&) {
    std::lock_guard lock(_callsMutex);
    if (_failWrites) return false;
    ++_writes;
    return true;
}

}  // namespace Platform::Storage
