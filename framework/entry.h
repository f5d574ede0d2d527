// The entry point's steps for any component class: build it as a local,
// read the command line, run. An exception that escapes the component is
// turned into one "ERROR! : " line and status 7, so the caller always gets
// a status it understands instead of a signal.
// Before the component is built the process drops what it inherited from
// its caller that would change the run: an ignored SIGCHLD (children would
// be reaped before `system` could see their status) and a permissive umask
// (files this root process creates must not be writable by others).
// Tests: tests/e2e/command_line_test.cc, tests/e2e/driver_test.cc.
#ifndef FRAMEWORK_ENTRY_H_
#define FRAMEWORK_ENTRY_H_

#include <signal.h>
#include <sys/stat.h>

#include <exception>
#include <iostream>

#include "framework/base_component.h"

template <class Component>
int ComponentMain(int argc, char** argv) {
  signal(SIGCHLD, SIG_DFL);
  umask(022);
  try {
    Component component;
    return RunComponent(component, argc, argv);
  } catch (const std::exception& e) {
    std::cout << "ERROR! : " << e.what() << std::endl;
  } catch (...) {
    std::cout << "ERROR! : unknown exception" << std::endl;
  }
  return 7;
}

#endif  // FRAMEWORK_ENTRY_H_
