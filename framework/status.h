// The exit statuses of a run and the codes of the required action, each
// named once so that the driver and the components never use bare numbers.
#ifndef FRAMEWORK_STATUS_H_
#define FRAMEWORK_STATUS_H_

// What the process exit status tells the caller. A flash run may also end
// with a flash tool's own code, passed through by its component.
enum ExitStatus : int {
  kStatusDone = 1,         // the update was done; a reboot is needed
  kStatusNothingDone = 3,  // nothing was done (report runs, help, no upgrade)
  kStatusFailed = 7,       // the run failed
};

// What the discovered firmware items call for, most pressing first:
// any "upgrade" wins, then "downgrade", then "rewrite".
enum RequiredActionCode : int {
  kActionNone = 0,
  kActionUpgrade = 1,
  kActionRewrite = 2,
  kActionDowngrade = 4,
};

#endif  // FRAMEWORK_STATUS_H_
