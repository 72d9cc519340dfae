/*
 * Turns exceptions into report text and sends it to the console. Both report functions meet in
 * ReportCurrentException, which describes the exception in flight, adds the place and swallows
 * failures of the reporting itself.
 */
#include "Platform/Engine/ErrorTrap.h"

#include "Platform/Console/Console.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Platform {
namespace {

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter; on failure
    // the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

}  // namespace

std::string DemangledName(const std::type_info& type) {
    return Demangle(type.name());
}

std::string DescribeException(const std::exception& error) {
    return Demangle(typeid(error).name()) + ": " + error.what();
}

std::string DescribeCurrentException() {
    try {
        // Rethrows the exception being handled to sort it by type; with none in flight this would
        // end in std::terminate.
        throw;
    } catch (const std::exception& error) {
        return DescribeException(error);
    } catch (...) {
        return "Unknown exception";
    }
}

std::string ExceptionReport(std::string_view description, std::string_view where) {
    std::string text(description);
    text += "\n  at ";
    text += where;
    return text;
}

void ReportCurrentException(std::string_view where) noexcept {
    try {
        Console::ReportException(ExceptionReport(DescribeCurrentException(), where));
    } catch (...) {
        // A listener that fails while handling a report has nowhere else to go.
    }
}

void ReportException(const std::exception_ptr& error, std::string_view where) noexcept {
    if (!error) return;
    try {
        // Rethrowing makes the stored error the current one, which ReportCurrentException needs.
        std::rethrow_exception(error);
    } catch (...) {
        ReportCurrentException(where);
    }
}

}  // namespace Platform
