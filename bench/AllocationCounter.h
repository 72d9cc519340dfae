#pragma once
// Counts heap allocations for a benchmark program: including this header (in the program's one
// source file) replaces the global operator new and delete, and every allocation adds one to
// `BenchSupport::allocations`. Benchmarks run on one thread, so a plain counter keeps the counting
// itself cheap.
//
//     const long before = BenchSupport::allocations;
//     RunOneFrame();
//     state.counters["allocs"] = double(BenchSupport::allocations - before);
#include <cstdlib>
#include <new>

namespace BenchSupport {
inline long allocations = 0;
}  // namespace BenchSupport

void* operator new(std::size_t size) {
    ++BenchSupport::allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    ++BenchSupport::allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
