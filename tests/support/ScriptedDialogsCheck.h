#pragma once

#include <gtest/gtest.h>

#include "core/ScriptedDialogs.h"

namespace fenmap::test {

// ScriptedDialogs that fails the running test on any box or dialog it was not
// told to expect, and on expectations left over when it is destroyed.
class CheckedDialogs : public ScriptedDialogs {
  public:
    CheckedDialogs() {
        onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
    }
    ~CheckedDialogs() override {
        EXPECT_TRUE(AllExpectationsMet()) << "expected boxes or dialogs were never shown";
    }
};

}  // namespace fenmap::test
