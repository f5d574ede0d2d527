// The entry point's steps for any component class: build it as a local,
// read the command line, run. An exception that escapes the component is
// turned into one "ERROR! : " line and status 7, so the caller always gets
// a status it understands instead of a signal.
// Before the component is built the process drops what it inherited from
// its caller that would change the run: an ignored SIGCHLD (children would
// be reaped before their status could be read), a permissive umask (files
// this root process creates must not be writable by others) and the search
// path (every tool the run starts by name comes from the system's own
// directories, never from one the caller put first).
// Tests: tests/e2e/command_line_test.cc, tests/e2e/driver_test.cc.
#ifndef FRAMEWORK_ENTRY_H_
#define FRAMEWORK_ENTRY_H_

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>

#include <exception>
#include <iostream>

#include "framework/base_component.h"

// The usual secure search path of root's tools.
inline constexpr char kSecurePath[] = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";

template <class Component>
int ComponentMain(int argc, char** argv) {
  (void)signal(SIGCHLD, SIG_DFL);
  umask(022);
  setenv("PATH", kSecurePath, 1);
  try {
    Component component;
    return RunComponent(component, argc, argv);
  } catch (const std::exception& e) {
    std::cout << "ERROR! : " << e.what() << std::endl;
  } catch (...) {
    std::cout << "ERROR! : unknown exception" << std::endl;
  }
  return kStatusFailed;
}

#endif  // FRAMEWORK_ENTRY_H_
