// Budgets: bounded depth and work for subjects and patterns the system
// does not control, and iterative repetition of single-character items.
#include "tests/pattern/test_support.h"
