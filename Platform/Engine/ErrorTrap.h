#pragma once
// Error trapping around engine callbacks (routine steps, timer actions, frame updates, reply
// handlers): an error that leaves a callback ends that callback only, and is reported on the
// console's exception stream as "<type>: <message>", a line break and "  at <where>".
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace Platform {

// The readable name of a type ("std::runtime_error", "Project::ProjectMain").
std::string DemangledName(const std::type_info& type);
// "std::runtime_error: the message" (the type name demangled).
std::string DescribeException(const std::exception& error);
// The same for the exception being handled; call inside a catch block.
std::string DescribeCurrentException();
// The text the engine reports: the description, "\n", "  at " and the place.
std::string ExceptionReport(std::string_view description, std::string_view where);

// Reports the exception being handled (call inside a catch block). Never throws.
void ReportCurrentException(std::string_view where) noexcept;
void ReportException(const std::exception_ptr& error, std::string_view where) noexcept;

// Runs `callback`; an error it raises is reported and swallowed. True when it ran to the end.
template <class F>
bool TrapErrors(std::string_view where, F&& callback) noexcept {
    try {
        std::forward<F>(callback)();
        return true;
    } catch (...) {
        ReportCurrentException(where);
        return false;
    }
}

}  // namespace Platform
