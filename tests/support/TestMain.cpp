// Test entry point: the engine log is captured and kept quiet, and any error line that a test did not
// expect (see ExpectLog) fails that test.
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

class UnexpectedErrors : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { hush::Log::Clear(); }
    void OnTestEnd(const testing::TestInfo&) override {
        for (const hush::LogEntry& e : hush::Log::Entries())
            if (e.level == hush::LogLevel::Error) ADD_FAILURE() << "unexpected error log: " << e.text;
        hush::Log::Clear();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    hush::Log::SetEcho(false);
    testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedErrors);
    return RUN_ALL_TESTS();
}
