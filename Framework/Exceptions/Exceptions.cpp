/*
 * Reading an error through what() runs the virtual Message() of the concrete class, which builds
 * the text from the arguments kept at the throw. The result is stored in the exception object, and
 * the caller gets a pointer into that storage. The Message() bodies share Quote, Lower and
 * PrintKey, so names and keys are written the same way in them.
 */
#include "Framework/Exceptions/Exceptions.h"

namespace Quillon::Exceptions {

const char* GenericTypeException::what() const noexcept {
    try {
        // Kept in a member because the returned pointer must outlive this call; the next what() on
        // the same object replaces the text.
        _what = Message();
    } catch (...) {
        // A literal needs no allocation, and an exception leaving a noexcept function would end
        // the program.
        return "framework error (message could not be composed)";
    }
    return _what.c_str();
}

bool GenericTypeException::AppendIfGenericTypeTo(std::string& buffer, const TypeKey& type) {
    if (!type.IsGeneric()) return false;
    buffer += type.Name();
    return true;
}

std::string GenericTypeException::Quote(const TypeKey& type) {
    std::string out = "\"";
    if (!AppendIfGenericTypeTo(out, type)) out += type.Name();
    out += '"';
    return out;
}

std::string GenericTypeException::Lower(std::string text) {
    for (char& c : text) {
        // Only ASCII capitals change, whatever the locale: 'P' (80) becomes 80 - 65 + 97 = 112,
        // 'p'.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string DuplicateHandlerException::Message() const {
    return "An attempt was made to " + _registerAction +
           " more than once the same handler bound with the notice key " + PrintKey(_key);
}

std::string DuplicateKeyException::Message() const {
    std::string context = Lower(_targetContextName);
    // No blank between the context word and "with key": the system's own text.
    return "The " + context + "with key " + Quote(_key) + " is already registered in the " + context + " map";
}

std::string IncompatibleKeyException::Message() const {
    return "The " + Lower(_targetContextName) + " " + Quote(_targetType) +
           (_key.IsInterface() ? " doesn't implement " : " is not inherited from ") + Quote(_key);
}

std::string InvalidActionException::Message() const {
    // Works on a copy, so the stored format keeps its placeholder for the next reading.
    std::string format = _sourceHandlerTypeFormat;
    if (_noticeType) {
        std::size_t at = format.find("{0}");
        // Replaces the three characters of the first "{0}" only: "Handler<{0}>" with a type named
        // int gives "Handler<int>".
        if (at != std::string::npos) format.replace(at, 3, _noticeType->Name());
    }
    return "Error handling the sent notice with key " + PrintKey(_key) + ". The handler type \"" + format +
           "\" does not match the expected handler type " + Quote(_requiredHandlerType);
}

std::string NoCommandInterfaceException::Message() const {
    return "The command " + Quote(_commandType) + " doesn't implement " + Quote(_requiredCommandInterface);
}

std::string RegisterActionException::Message() const {
    return "Error binding the notice key " + PrintKey(_key) + " with the handler type " +
           Quote(_sourceHandlerType) + " instead of the expected type of the handler " +
           Quote(_requiredHandlerType);
}

}  // namespace Quillon::Exceptions
