// The one place that names the coroutine library: newer standard libraries have <coroutine>, older libc++
// (the browser build's) only <experimental/coroutine>. Everything else uses engine::coro.
#pragma once

#if __has_include(<coroutine>) && !defined(EC_FORCE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#else
#error "This standard library offers no coroutines"
#endif
