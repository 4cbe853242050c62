#pragma once

// C++20 coroutines under the standard names. Some standard libraries (libc++ 14, the browser
// build's) still ship them only as the older <experimental/coroutine>,
// which their compiler accepts for C++20 coroutines all the same.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
