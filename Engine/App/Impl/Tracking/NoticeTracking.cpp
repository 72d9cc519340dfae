#include "Engine/App/Impl/Tracking/NoticeTracking.h"

#include "Engine/Utils/Impl/Log.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Engine::App {

namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, NoticeTracking::Writer> writers;
};

Registry& Writers() {
    static auto* registry = new Registry();  // lives for the whole process, used by static registrations
    return *registry;
}

// The types every program sends without registering them.
const bool kBuiltInsRegistered = [] {
    NoticeTracking::Register<bool>();
    NoticeTracking::Register<char>();
    NoticeTracking::Register<signed char>();
    NoticeTracking::Register<unsigned char>();
    NoticeTracking::Register<short>();
    NoticeTracking::Register<unsigned short>();
    NoticeTracking::Register<int>();
    NoticeTracking::Register<unsigned int>();
    NoticeTracking::Register<long>();
    NoticeTracking::Register<unsigned long>();
    NoticeTracking::Register<long long>();
    NoticeTracking::Register<unsigned long long>();
    NoticeTracking::Register<float>();
    NoticeTracking::Register<double>();
    NoticeTracking::Register<std::string>();
    NoticeTracking::Register<Platform::DateTime>();
    NoticeTracking::Register<Platform::TimeSpan>();
    NoticeTracking::Register<Quillon::TypeKey>();
    NoticeTracking::Register<std::type_index>();
    NoticeTracking::Register<std::vector<std::int32_t>>();
    NoticeTracking::Register<std::vector<std::int64_t>>();
    NoticeTracking::Register<std::vector<long long>>();
    NoticeTracking::Register<std::vector<std::uint32_t>>();
    NoticeTracking::Register<std::vector<float>>();
    NoticeTracking::Register<std::vector<double>>();
    NoticeTracking::Register<std::vector<std::string>>();
    NoticeTracking::Register<std::map<std::string, std::string>>();
    NoticeTracking::Register<std::unordered_map<std::string, std::string>>();
    NoticeTracking::Register<std::map<std::string, std::any>>();
    NoticeTracking::Register<std::unordered_map<std::string, std::any>>();
    return true;
}();

const NoticeTracking::Writer* FindByIndex(const std::type_index& index) {
    (void)kBuiltInsRegistered;
    auto& registry = Writers();
    std::lock_guard lock(registry.mutex);
    auto found = registry.writers.find(index);
    return found == registry.writers.end() ? nullptr : &found->second;
}

void WriteKey(std::string& text, const Quillon::NoticeKey& key) {
    if (key.IsText()) {
        text += '"';
        text += key.Text();
        text += '"';
    } else {
        text += key.ToString();
    }
}

void BuildLine(TrackingLine& line, const Quillon::NoticeKey& key, const Quillon::Payload& payload) {
    std::string& text = line.text;
    const NoticeTracking::Writer* writer = nullptr;
    const void* value = nullptr;
    if (payload.HasValue()) {
        if (payload.GetKind() == Quillon::Payload::Kind::Typed) {
            writer = FindByIndex(payload.Type().Index());
            value = payload.Raw();
        } else {
            writer = NoticeTracking::Find(payload.Any()->type());
            if (writer) value = writer->fromAny(*payload.Any());
        }
    }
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
    if (writer && value) {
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

void WriteAny(TrackingLine& line, const std::any& value, bool topLevel) {
    if (!value.has_value()) {
        line.text += NoticeTracking::Null;
        return;
    }
    const NoticeTracking::Writer* writer = NoticeTracking::Find(value.type());
    const void* held = writer ? writer->fromAny(value) : nullptr;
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

std::string TypeIndexName(const std::type_index& type) {
    // Demangled, without namespaces and enclosing classes, without template arguments' namespaces.
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    std::string out;
    std::string word;
    for (char c : full) {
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
    out += word;
    return out;
}

}  // namespace TrackingDetail

void NoticeTracking::Add(const std::type_info& type, Writer writer) {
    auto& registry = Writers();
    std::lock_guard lock(registry.mutex);
    registry.writers.insert_or_assign(std::type_index(type), writer);
}

const NoticeTracking::Writer* NoticeTracking::Find(const std::type_info& type) {
    return FindByIndex(std::type_index(type));
}

std::string NoticeTracking::Line(const Quillon::NoticeKey& key, const Quillon::Payload& payload) {
    std::string text;
    TrackingLine line{text};
    try {
        BuildLine(line, key, payload);
    } catch (...) {
        // Tracking never stops a notice: the line keeps what it had when the error came.
    }
    return text;
}

void NoticeTracking::Explore(const Quillon::NoticeKey& key) { Explore(key, Quillon::Payload::None()); }

void NoticeTracking::Explore(const Quillon::NoticeKey& key, const Quillon::Payload& payload) {
    try {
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
        std::string done = text;
        text.clear();
        if (shared) gBufferInUse = false;
        Utils::Log::Print(Utils::Log::Level::Info, std::move(done));
    } catch (...) {
        gBufferInUse = false;
    }
}

}  // namespace Engine::App
