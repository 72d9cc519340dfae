/*
 * Turns a notice, its key and its payload, into one log line. A registry maps each payload type to
 * a Writer that knows how to name, test for null and print a value; types without one are shown by
 * name, with a warning in debug builds. Explore builds the line and logs it, while Line returns it
 * as a string. Both go through BuildLine, and both swallow its exceptions. Registrations and
 * masked keys have an effect on lines built after them, so they belong before the first notice
 * they concern.
 */
#include "Engine/App/API/NoticeTracking.h"

#include "Engine/Utils/API/Log.h"
#include "Platform/Engine/Build.h"

#include <algorithm>
#include <cxxabi.h>
#include <boost/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine::App {

namespace {

// The mutex guards the map; Add and FindByIndex both take it.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, TrackingRegistry::Writer> writers;
};

// Created on first use, so static registrations in other source files can call it whatever order
// the files are initialised in.
Registry& Writers() {
    static auto* registry = new Registry();  // lives for the whole process, used by static registrations
    return *registry;
}

// The types every program sends without registering them.
const bool kBuiltInsRegistered = [] {
    TrackingRegistry::Register<bool>();
    TrackingRegistry::Register<char>();
    TrackingRegistry::Register<signed char>();
    TrackingRegistry::Register<unsigned char>();
    TrackingRegistry::Register<short>();
    TrackingRegistry::Register<unsigned short>();
    TrackingRegistry::Register<int>();
    TrackingRegistry::Register<unsigned int>();
    TrackingRegistry::Register<long>();
    TrackingRegistry::Register<unsigned long>();
    TrackingRegistry::Register<long long>();
    TrackingRegistry::Register<unsigned long long>();
    TrackingRegistry::Register<float>();
    TrackingRegistry::Register<double>();
    TrackingRegistry::Register<std::string>();
    TrackingRegistry::Register<Platform::DateTime>();
    TrackingRegistry::Register<Platform::TimeSpan>();
    TrackingRegistry::Register<Quillon::TypeKey>();
    TrackingRegistry::Register<std::type_index>();
    TrackingRegistry::Register<std::vector<std::int32_t>>();
    TrackingRegistry::Register<std::vector<std::int64_t>>();
    // Listed beside the int64_t vector because int64_t is long on some platforms, and the two
    // vectors are then different types.
    TrackingRegistry::Register<std::vector<long long>>();
    TrackingRegistry::Register<std::vector<std::uint32_t>>();
    TrackingRegistry::Register<std::vector<float>>();
    TrackingRegistry::Register<std::vector<double>>();
    TrackingRegistry::Register<std::vector<std::string>>();
    TrackingRegistry::Register<std::map<std::string, std::string>>();
    TrackingRegistry::Register<std::unordered_map<std::string, std::string>>();
    TrackingRegistry::Register<std::map<std::string, std::any>>();
    TrackingRegistry::Register<std::unordered_map<std::string, std::any>>();
    TrackingRegistry::Register<boost::json::object>();
    return true;
}();

// The returned pointer is used after the lock is released. That holds because unordered_map keeps
// its elements in place when it rehashes, and nothing here erases one. Null means the type is
// unregistered.
const TrackingRegistry::Writer* FindByIndex(const std::type_index& index) {
    (void)kBuiltInsRegistered;
    auto& registry = Writers();
    std::lock_guard lock(registry.mutex);
    auto found = registry.writers.find(index);
    return found == registry.writers.end() ? nullptr : &found->second;
}

// The payload types already warned about as unregistered (one warning per type and run).
std::unordered_set<std::type_index>& WarnedTypes() {
    static std::unordered_set<std::type_index> warned;
    return warned;
}

// A debug build says once per type that a payload reached the tracking unregistered, so the
// missing ENGINE_TRACKED line is found before the "[TypeName]" lines are read in a release log.
void WarnUnregistered(const Quillon::TypeKey& type) {
    if (!Platform::BuildInfo::IsDebug()) return;
    // insert reports false in second when the type is already in the set, which ends a repeated
    // warning here.
    if (!WarnedTypes().insert(type.Index()).second) return;
    Utils::Log::Warn(
        "The payload type " + type.Name() +
            " is not registered for notice tracking (ENGINE_TRACKED): its line shows the type name only",
        "NoticeTracking", "Explore");
}

// Quotes mark a text key, so the text "7" reads differently from another kind of key that prints
// as 7.
void WriteKey(std::string& text, const Quillon::NoticeKey& key) {
    if (key.IsText()) {
        text += '"';
        text += key.Text();
        text += '"';
    } else {
        text += key.ToString();
    }
}

std::vector<Quillon::NoticeKey>& MaskedKeys() {
    static std::vector<Quillon::NoticeKey> keys;
    return keys;
}

bool IsMaskedKey(const Quillon::NoticeKey& key) {
    const auto& keys = MaskedKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Appends one of two shapes after MessagePrefix, where Key and Value stand for the text of those
// constants. Without a payload, the text key Start gives (Key:"Start"). With a payload of an
// unregistered type Foo it gives <Foo>(Key:"Start", Value:[Foo]); a registered type has its
// writer's output in place of [Foo]. Text is appended piece by piece, so an exception leaves the
// part already written.
void BuildLine(TrackingLine& line, const Quillon::NoticeKey& key, const Quillon::Payload& payload) {
    std::string& text = line.text;
    const TrackingRegistry::Writer* writer = nullptr;
    const void* value = nullptr;
    if (payload.HasValue()) {
        // A typed payload gives its type and a raw pointer directly. The other kind holds a
        // std::any, whose content is reached through the writer's fromAny, so without a writer its
        // value stays null.
        if (payload.GetKind() == Quillon::Payload::Kind::Typed) {
            writer = FindByIndex(payload.Type().Index());
            value = payload.Raw();
            if (!writer) WarnUnregistered(payload.Type());
        } else {
            writer = TrackingRegistry::Find(payload.Any()->type());
            if (writer)
                value = writer->fromAny(*payload.Any());
            else
                WarnUnregistered(Quillon::TypeKey::OfDynamic(payload.Any()->type()));
        }
    }
    // A value its writer calls null is written like a missing payload. An unregistered type cannot
    // be tested, so it counts as a payload.
    const bool withPayload = payload.HasValue() && !(writer && value && writer->isNull(value));
    text += NoticeTracking::MessagePrefix;
    if (!withPayload) {
        text += '(';
        text += NoticeTracking::Key;
        text += ':';
        WriteKey(text, key);
        text += ')';
        return;
    }
    // The writer names the type from the value itself; without a writer or a value the payload's
    // own type name serves.
    const std::string typeName = writer && value ? writer->typeName(value) : payload.Type().Name();
    text += '<';
    text += typeName;
    text += ">(";
    text += NoticeTracking::Key;
    text += ':';
    WriteKey(text, key);
    text += ", ";
    text += NoticeTracking::Value;
    text += ':';
    // Tested before the writer branch, so write is not called for a masked key; the type name
    // still appears in the line.
    if (IsMaskedKey(key)) {
        text += NoticeTracking::SecretMask;
    } else if (writer && value) {
        writer->write(line, value, true);
    } else {
        text += '[';
        text += typeName;
        text += ']';
    }
    text += ')';
}

// The one buffer of the lines; a line built while another is being built (a getter that sends)
// gets its own.
std::string& SharedBuffer() {
    static std::string buffer;
    return buffer;
}
bool gBufferInUse = false;

}  // namespace

namespace TrackingDetail {

// Prints a value held in a std::any. An empty any and a value its writer calls null both become
// the Null text. If the type is unregistered, or fromAny gives no pointer, the type name is
// written instead, and just the first of these cases warns.
void WriteAny(TrackingLine& line, const std::any& value, bool topLevel) {
    if (!value.has_value()) {
        line.text += NoticeTracking::Null;
        return;
    }
    const TrackingRegistry::Writer* writer = TrackingRegistry::Find(value.type());
    const void* held = writer ? writer->fromAny(value) : nullptr;
    if (!writer) WarnUnregistered(Quillon::TypeKey::OfDynamic(value.type()));
    if (!held) {
        Bracketed(line, Quillon::TypeKey::OfDynamic(value.type()).Name());
        return;
    }
    if (writer->isNull(held)) {
        line.text += NoticeTracking::Null;
        return;
    }
    writer->write(line, held, topLevel);
}

// Lets the writer registered for the given type expand the object. False means nothing was added
// to the line, so the caller still has to write something; a writer without an expand function
// counts as unregistered.
bool ExpandAs(TrackingLine& line, const std::type_info& type, const void* object) {
    const TrackingRegistry::Writer* writer = TrackingRegistry::Find(type);
    if (!writer || !writer->expand) {
        WarnUnregistered(Quillon::TypeKey::OfDynamic(type));
        return false;
    }
    writer->expand(line, object);
    return true;
}

void WriteByteCountOf(TrackingLine& line, std::size_t count) {
    line.text += '[';
    line.text += Platform::Invariant::Format(static_cast<std::uint64_t>(count), "N0");
    // The singular is for exactly 1: a count of 1 ends in " byte]", while 0 ends in " bytes]".
    line.text += count == 1 ? " byte]" : " bytes]";
}

std::string TypeIndexName(const std::type_index& type) {
    // Demangled, without namespaces and enclosing classes, without template arguments' namespaces.
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below, which also accepts the
    // null of a failed call. On failure the raw type name goes through the same loop.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    std::string out;
    std::string word;
    for (char c : full) {
        // A colon drops the word read so far, which was a qualifier; a bracket, comma or space
        // keeps it. So std::vector<Engine::App::Foo> loses std, keeps vector<, loses Engine and
        // App, and ends as vector<Foo>.
        if (c == ':') {
            word.clear();
            continue;
        }
        if (c == '<' || c == '>' || c == ',' || c == ' ') {
            out += word;
            word.clear();
            out += c;
            continue;
        }
        word += c;
    }
    // The last word has no separator after it, so it is added here; a plain Engine::Foo gets its
    // Foo from this line.
    out += word;
    return out;
}

}  // namespace TrackingDetail

void TrackingRegistry::Add(const std::type_info& type, Writer writer) {
    auto& registry = Writers();
    std::lock_guard lock(registry.mutex);
    // Registering a type again replaces its former writer.
    registry.writers.insert_or_assign(std::type_index(type), writer);
}

const TrackingRegistry::Writer* TrackingRegistry::Find(const std::type_info& type) {
    return FindByIndex(std::type_index(type));
}

std::string NoticeTracking::Line(const Quillon::NoticeKey& key, const Quillon::Payload& payload) {
    std::string text;
    // The line writes into text by reference, so text holds the partial line after an exception.
    TrackingLine line{text};
    try {
        BuildLine(line, key, payload);
    } catch (...) {
        // Tracking never stops a notice: the line keeps what it had when the error came.
    }
    return text;
}

// Adding a key twice keeps one entry. The result is true in both cases, so a call can initialise a
// static constant.
bool NoticeTracking::MaskPayloadOf(const Quillon::NoticeKey& key) {
    if (!IsMaskedKey(key)) MaskedKeys().push_back(key);
    return true;
}

void NoticeTracking::ResetWarningsForTests() {
    WarnedTypes().clear();
}

void NoticeTracking::Explore(const Quillon::NoticeKey& key) {
    Explore(key, Quillon::Payload::None());
}

void NoticeTracking::Explore(const Quillon::NoticeKey& key, const Quillon::Payload& payload) {
    try {
        // A notice sent while another line is being built finds the flag set and uses its own
        // local string. Its line is then logged before the outer one, which is still unfinished.
        const bool shared = !gBufferInUse;
        std::string local;
        std::string& text = shared ? SharedBuffer() : local;
        text.clear();
        if (shared) gBufferInUse = true;
        TrackingLine line{text};
        try {
            BuildLine(line, key, payload);
        } catch (...) {
            // Tracking never stops a notice: the line keeps what it had when the error came.
        }
        // The line is copied out and the buffer released before printing, so a notice sent from
        // within the logging can take the shared buffer again.
        std::string done = text;
        text.clear();
        if (shared) gBufferInUse = false;
        Utils::Log::Print(Utils::Log::Level::Info, std::move(done));
    } catch (...) {
        // Reached when something outside the inner try throws, such as the copy or the print;
        // without the reset later lines would keep using local strings.
        gBufferInUse = false;
    }
}

}  // namespace Engine::App
