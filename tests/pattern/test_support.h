// Helpers shared by the pattern tests: one-call matching that reports the
// groups, and capture of what a call writes on standard error or output.
#ifndef TESTS_PATTERN_TEST_SUPPORT_H_
#define TESTS_PATTERN_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pattern/pattern.h"

namespace pattern_test {

// Outcome of a whole match: whether it matched and groups 1.. .
struct WholeMatch {
  bool compiled = false;
  bool matched = false;
  std::vector<std::string> groups;
};

inline WholeMatch matchWhole(const std::string& pattern,
                             const std::string& subject,
                             unsigned long flags = 0) {
  WholeMatch result;
  auto p = Pattern::compileOwned(pattern, flags);
  if (!p) return result;
  result.compiled = true;
  auto m = p->makeMatcherOwned(subject);
  result.matched = m->matchesWhole();
  if (result.matched) result.groups = m->groupTexts(false);
  return result;
}

// Start and end of the first match found by a search, (-1, -1) for none.
inline std::pair<int, int> findFirst(const std::string& pattern,
                                     const std::string& subject,
                                     unsigned long flags = 0) {
  auto p = Pattern::compileOwned(pattern, flags);
  if (!p) return {-2, -2};
  auto m = p->makeMatcherOwned(subject);
  if (!m->findFirst()) return {-1, -1};
  return {m->groupStart(0), m->groupEnd(0)};
}

// What `f` writes on the standard error stream.
template <class F>
std::string stderrOf(F f) {
  fflush(stderr);
  testing::internal::CaptureStderr();
  f();
  fflush(stderr);
  return testing::internal::GetCapturedStderr();
}

// What `f` writes on the standard output stream.
template <class F>
std::string stdoutOf(F f) {
  fflush(stdout);
  testing::internal::CaptureStdout();
  f();
  fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// A stack on which the depth and nesting bounds hold, also with the
// sanitizers' larger frames (about 2 MiB at the most there, under 1 MiB
// without).
constexpr size_t kSmallStack = 3 << 20;

// Runs `f` on a thread with a stack of `bytes`, as a caller with a modest
// stack would.
inline void onSmallStack(size_t bytes, const std::function<void()>& f) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t thread;
  std::function<void()> job = f;
  ASSERT_EQ(pthread_create(&thread, &attr,
                           [](void* arg) -> void* {
                             (*static_cast<std::function<void()>*>(arg))();
                             return nullptr;
                           },
                           &job),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

}  // namespace pattern_test

#endif  // TESTS_PATTERN_TEST_SUPPORT_H_
