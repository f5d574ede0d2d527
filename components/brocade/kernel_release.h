// Whether the running kernel is at least release 2.6.32, from the release
// text "uname -r" prints (for example "2.6.32-71.el6.x86_64"), with the
// line the component writes about it.
// Tests: tests/components/brocade/kernel_release_test.cc.
#ifndef COMPONENTS_BROCADE_KERNEL_RELEASE_H_
#define COMPONENTS_BROCADE_KERNEL_RELEASE_H_

#include <string>

namespace BrocadeComp {

// Written when the release cannot be read at all.
extern const char kKernelUnreadable[];  // "Failed to read kernel version.\n"

struct KernelCheck {
  int result;           // 1 at least 2.6.32, else 0 (also for an improper text)
  std::string message;  // the line to write, with its line end
};

// The release must start with three dotted numbers; anything may follow.
// A number too large for an unsigned int reads as UINT_MAX.
KernelCheck CheckKernelVersion(const std::string& release);

}  // namespace BrocadeComp

#endif  // COMPONENTS_BROCADE_KERNEL_RELEASE_H_
