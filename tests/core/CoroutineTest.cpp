#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace hush;

namespace {

// Writes what happens, with the game time, so a test reads the order and the timing at once.
class Script : public Behaviour {
public:
    struct Entry {
        std::string what;
        double at;
    };
    std::vector<Entry> log;
    bool gate = false;

    void Note(std::string what) { log.push_back({std::move(what), engine().time().time}); }
    double TimeOf(const std::string& what) const {
        for (const Entry& e : log)
            if (e.what == what) return e.at;
        return -1;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (const Entry& e : log) out.push_back(e.what);
        return out;
    }

    Coroutine Child(std::string name, double seconds) {
        Note(name + " begins");
        co_await WaitSeconds(seconds);
        Note(name + " ends");
    }
    Coroutine Instant() {
        Note("instant");
        co_return;
    }
    Coroutine Nested() {
        Note("nested begins");
        co_await Child("inner", 0.25);
        co_await NextFrame();
        Note("nested ends");
    }
    Coroutine Film() {
        Note("start");
        co_await Child("a", 0.5);
        Note("after a");
        co_await Instant();
        Note("after instant");
        co_await WaitUntil([this] { return gate; });
        Note("gate");
        co_await Nested();
        Note("end");
    }
};

// Counts its own destruction: a local of a coroutine that is stopped must be cleaned up.
struct Tracker {
    std::shared_ptr<int> destroyed;
    ~Tracker() { ++*destroyed; }
};

class Coroutines : public test::EngineFixture {
protected:
    Script& script() {
        if (!script_) script_ = &engine().CreateObject("Director").AddComponent<Script>();
        return *script_;
    }

private:
    Script* script_ = nullptr;
};

}  // namespace

TEST_F(Coroutines, AParentAwaitsItsChildrenAndConditionsInOrderAndOnTime) {
    Script& s = script();
    CoroutineHandle film = s.StartCoroutine(s.Film());
    EXPECT_EQ(s.Order(), (std::vector<std::string>{"start", "a begins"}));  // ran at once up to its first wait
    EXPECT_TRUE(engine().IsCoroutineRunning(film));
    RunSeconds(1.0);
    // The child's end and the parent's next steps happen in the same step, without a lost frame.
    EXPECT_NEAR(s.TimeOf("a ends"), 0.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(s.TimeOf("after a"), s.TimeOf("a ends"));
    EXPECT_EQ(s.TimeOf("after instant"), s.TimeOf("a ends"));
    EXPECT_EQ(s.TimeOf("gate"), -1);  // still waiting on the condition

    s.gate = true;
    const double opened = engine().time().time;
    RunFrames(1);
    EXPECT_NEAR(s.TimeOf("gate"), opened + 1.0 / 60, 1e-6);
    RunSeconds(1.0);
    EXPECT_EQ(s.Order(), (std::vector<std::string>{"start", "a begins", "a ends", "after a", "instant", "after instant",
                                                   "gate", "nested begins", "inner begins", "inner ends",
                                                   "nested ends", "end"}));
    EXPECT_NEAR(s.TimeOf("inner ends") - s.TimeOf("inner begins"), 0.25, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(s.TimeOf("nested ends") - s.TimeOf("inner ends"), 1.0 / 60, 1e-6);  // the NextFrame after it
    EXPECT_FALSE(engine().IsCoroutineRunning(film));
}

TEST_F(Coroutines, AConditionThatAlreadyHoldsCostsOneFrameAndNeverHangs) {
    Script& s = script();
    int passes = 0;
    auto loop = [&]() -> Coroutine {
        while (true) {
            co_await WaitUntil([] { return true; });
            ++passes;
        }
    };
    s.StartCoroutine(loop());
    EXPECT_EQ(passes, 0);
    RunFrames(3);
    EXPECT_EQ(passes, 3);
}

TEST_F(Coroutines, StoppingOneEndsItAndTheChildItAwaitsAndLeavesTheOthers) {
    Script& s = script();
    auto destroyed = std::make_shared<int>(0);
    auto child = [&](std::string name) -> Coroutine {
        Tracker inChild{destroyed};
        co_await WaitSeconds(1.0);
        s.Note(name + " child ends");
    };
    auto guarded = [&](std::string name) -> Coroutine {
        Tracker inParent{destroyed};
        co_await child(name);
        s.Note(name + " ends");
    };
    CoroutineHandle first = s.StartCoroutine(guarded("first"));
    CoroutineHandle second = s.StartCoroutine(guarded("second"));
    RunSeconds(0.5);
    s.StopCoroutine(first);
    EXPECT_FALSE(engine().IsCoroutineRunning(first));  // at once, though it is cleaned up at the next step
    EXPECT_TRUE(engine().IsCoroutineRunning(second));
    RunSeconds(1.0);
    EXPECT_EQ(s.Order(), (std::vector<std::string>{"second child ends", "second ends"}));
    EXPECT_EQ(*destroyed, 4);  // both frames of the stopped one, and of the finished one
    EXPECT_FALSE(engine().IsCoroutineRunning(second));

    // Handles of finished coroutines, and the empty handle, stop nothing else.
    CoroutineHandle third = s.StartCoroutine(s.Child("third", 0.5));
    s.StopCoroutine(second);
    s.StopCoroutine(CoroutineHandle{});
    EXPECT_FALSE(CoroutineHandle{});
    RunSeconds(1.0);
    EXPECT_GT(s.TimeOf("third ends"), 0);
    EXPECT_FALSE(engine().IsCoroutineRunning(third));
}
