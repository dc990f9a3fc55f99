// Compiled only to build the precompiled GoogleTest header the test binaries share.
#include <gtest/gtest.h>
