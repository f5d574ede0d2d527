// The summary of all action words of a discovery into the driver's update
// decision.
// Tests: tests/framework/decisions_test.cc, tests/framework/version_compare_simtest.cc.
#ifndef FRAMEWORK_VERSION_COMPARE_H_
#define FRAMEWORK_VERSION_COMPARE_H_

#include "framework/records.h"
#include "framework/status.h"

// kActionUpgrade when some item says "upgrade", else kActionDowngrade when
// some says "downgrade", else kActionRewrite when some says "rewrite", else
// kActionNone.
RequiredActionCode RequiredAction(const DiscoveryResult& result);

#endif  // FRAMEWORK_VERSION_COMPARE_H_
