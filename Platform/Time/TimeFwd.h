#pragma once
// Declarations of the time types, for headers that only name them (parameters, return types,
// references): the definitions and their text forms are in Platform/Time/DateTime.h, which every
// file that builds, compares or prints a time includes.
//
//     #include "Platform/Time/TimeFwd.h"
//     Platform::DateTime NextDrawAt(const Platform::DateTime& now);
namespace Platform {

enum class DateTimeKind;
enum class DayOfWeek;
class TimeSpan;
class DateTime;

}  // namespace Platform
