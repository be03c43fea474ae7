#pragma once
// Runs scenario files: one command a line, `#` starts a comment, strings in double quotes, headless frames
// of 1/60 s. The exit code is 0 when every expectation held, 1 when any failed, 2 on a script error (an
// unknown command, object, class or field, or a malformed line). The command table is in the README.
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace hush {

struct ScenarioToken {
    std::string text;
    bool quoted = false;
};

struct ScenarioLine {
    int number = 0;
    std::string command;
    std::vector<ScenarioToken> args;
};

// What a command did: ran, found a failed expectation (the runner goes on), or hit a script error (it stops).
enum class StepOutcome { Ok, Failed, ScriptError };

class ScenarioRunner {
public:
    using Handler = std::function<StepOutcome(ScenarioRunner&, const ScenarioLine&)>;

    ScenarioRunner(Engine& engine, std::ostream& out);

    int RunFile(const std::string& file);
    int Run(const std::string& name, std::string_view text);

    // Adds or replaces a command (the input and UI layers add touch, click, joystick, look and key).
    void AddCommand(std::string name, Handler handler);

    // For command handlers: report a failed expectation or a script error with the line number.
    StepOutcome Fail(const ScenarioLine& line, const std::string& what);
    StepOutcome ScriptError(const ScenarioLine& line, const std::string& what);
    Engine& engine() { return engine_; }
    // The object a command names: an active object first, else an inactive one; nullptr when none.
    GameObject* FindObject(std::string_view name) const;
    static bool ParseFloat(const ScenarioToken& token, float& out);
    // Runs one frame of 1/60 s, then the frame hook (a window that shows the run), if any.
    void Step();
    void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
    // Checks `TARGET OP VALUE` from args[first..]: Ok with `holds` and both values as text, or a script
    // error for a bad target, operator or value.
    struct Check {
        bool holds = false;
        std::string expected, actual;
    };
    StepOutcome Evaluate(const ScenarioLine& line, size_t first, Check& check);
    std::ostream& out() { return out_; }
    const std::string& file() const { return file_; }
    // Moves an object; its character body, if any, is switched off around the move.
    void Teleport(GameObject& object, Vector3 position);

private:
    struct Target {
        FieldType type;
        std::function<FieldValue()> get;
        std::function<void(const FieldValue&)> set;  // empty for read-only values
        const std::vector<std::string>* allowed = nullptr;  // the names a string field takes, if restricted
    };
    StepOutcome Execute(const ScenarioLine& line);
    StepOutcome ResolveTarget(const ScenarioLine& line, const std::string& text, Target& out);
    StepOutcome ResolveEngineTarget(const ScenarioLine& line, const std::string& owner, const std::string& field,
                                    Target& out);
    StepOutcome ParseValue(const ScenarioLine& line, FieldType type, const std::vector<ScenarioToken>& tokens,
                           size_t first, FieldValue& out);
    void AddBuiltins();

    Engine& engine_;
    std::ostream& out_;
    std::map<std::string, Handler, std::less<>> commands_;
    std::string file_;
    std::function<void()> frameHook_;
    std::uint64_t logMark_ = 0;
    size_t soundMark_ = 0;
    int held_ = 0;
    int failed_ = 0;
};

// Splits a line into tokens; false (with `error` set) for an unterminated string.
bool TokenizeScenarioLine(std::string_view text, std::vector<ScenarioToken>& tokens, std::string& error);

}  // namespace hush
