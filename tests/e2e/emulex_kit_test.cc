// End-to-end safety checks (being written).
#include <gtest/gtest.h>
