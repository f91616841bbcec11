// The coroutine support routines are written against: <coroutine>, or on an older standard
// library (the web toolchain's) the same names in <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace antariksa {
namespace coro = std;
}  // namespace antariksa
#else
#include <experimental/coroutine>
// The compiler warns at every coroutine that it will look only in std from its next version
// on; this library has the names only here.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace antariksa {
namespace coro = std::experimental;
}  // namespace antariksa
#endif
