// Operating-system identification from the distribution's release files,
// as plain text in and an identifier out.
// Tests: tests/framework/decisions_test.cc, tests/framework/os_identify_simtest.cc.
#ifndef FRAMEWORK_OS_IDENTIFY_H_
#define FRAMEWORK_OS_IDENTIFY_H_

#include <optional>
#include <string>

// The Red Hat file, when present, decides alone; each table is tried in
// order and the first whole-text match gives the identifier ("rhel4" to
// "rhel6", "sles10", "sles11"). Nothing found gives empty text.
std::wstring IdentifyOsFromReleases(const std::optional<std::string>& redhat_release,
                                    const std::optional<std::string>& suse_release);

#endif  // FRAMEWORK_OS_IDENTIFY_H_
