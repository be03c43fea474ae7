/*
 * Runs a scenario script against an engine and turns the outcome into an exit code. Run splits the
 * text into lines and tokens, and Execute looks up the first token in a map of handlers and counts
 * the results. A failed check is counted and the script goes on, while a script error ends the
 * run. Commands that read or write game state resolve a dotted name into a Target, a pair of get
 * and set functions, and parse the script's value to that target's type. Step runs frames of a
 * fixed 1/60 s, so a result does not depend on the speed of the machine.
 */
#include "main/ScenarioRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "main/StartScene.h"
#include "platform/app/Preferences.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace hush {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Absolute slack when floats, vectors and colours are compared: 0.30005 equals 0.3, 0.3002 does
// not.
constexpr float kTolerance = 1e-4f;
// 4 MiB.
constexpr std::size_t kMaxScriptBytes = 4u << 20;
// `frames` and `wait` run at most an hour of play, so a slip of the finger cannot hang a test run.
constexpr int kMaxFrames = 60 * 3600;
// Measured on the engine's real-time clock, not in game time.
constexpr float kMaxWaitSeconds = 3600;

// The whole token must be a number: "12.5" stops at the point and fails. That lets pref-set and
// expect-pref try this first and ParseFloat second. A number too big for int fails as well and is
// then taken as a float there. A quoted token is text, even if it holds digits.
bool ParseInt(const ScenarioToken& t, int& out) {
    if (t.quoted) return false;
    auto [ptr, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), out);
    return ec == std::errc() && ptr == t.text.data() + t.text.size() && !t.text.empty();
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// Appends to tokens; on false, those read before the fault are still in it. The quoted flag is
// kept because it changes the meaning later: 5 is a number and "5" a text, null is no object and
// "null" an object of that name.
bool TokenizeScenarioLine(std::string_view text, std::vector<ScenarioToken>& tokens, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // The carriage return counts as a blank, so scripts with Windows line ends work.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only where a token would begin: inside quotes or in the middle of a word, as in
        // a#b, the sign is plain text.
        if (c == '#') break;
        ScenarioToken t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char d = text[i++];
                // A backslash and n give a newline; another character after a backslash stands for
                // itself, which is how a quote or a backslash gets into a string. A backslash at
                // the very end of the line is kept as text, and the string then counts as
                // unterminated.
                if (d == '\\' && i < text.size()) {
                    char e = text[i++];
                    t.text += e == 'n' ? '\n' : e;
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    t.text += d;
                }
            }
            // Run passes one line at a time, so a string cannot go on into the next line.
            if (!closed) {
                error = "unterminated string";
                return false;
            }
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') t.text += text[i++];
        }
        // The closing quote ends the token even without a blank after it: "a"b gives two tokens.
        // An empty pair of quotes still gives a token, with empty text.
        tokens.push_back(std::move(t));
    }
    return true;
}

bool ScenarioRunner::ParseFloat(const ScenarioToken& t, float& out) {
    if (t.quoted || t.text.empty()) return false;
    auto [ptr, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), out);
    // from_chars also accepts inf and nan, so the finite check is what keeps them out of
    // positions, times and comparisons.
    return ec == std::errc() && ptr == t.text.data() + t.text.size() && std::isfinite(out);
}

// Engine and stream are kept for the life of the runner and must outlast it. The built-in commands
// go in first, so that later layers can replace them.
ScenarioRunner::ScenarioRunner(Engine& engine, std::ostream& out) : engine_(engine), out_(out) { AddBuiltins(); }

// A name that is already taken gets the new handler.
void ScenarioRunner::AddCommand(std::string name, Handler handler) { commands_[std::move(name)] = std::move(handler); }

// Just writes the report; Execute does the counting from the outcome a handler returns. A handler
// therefore has to return this result, or the failure is printed but not counted.
StepOutcome ScenarioRunner::Fail(const ScenarioLine& line, const std::string& what) {
    out_ << file_ << ":" << line.number << ": FAILED: " << what << "\n";
    return StepOutcome::Failed;
}

StepOutcome ScenarioRunner::ScriptError(const ScenarioLine& line, const std::string& what) {
    // Names from the script are echoed; a huge one must not flood the report.
    out_ << file_ << ":" << line.number << ": script error: " << Abbreviate(what, 300) << "\n";
    return StepOutcome::ScriptError;
}

// When an active and an inactive object share a name, the active one is meant. Null when there is
// neither.
GameObject* ScenarioRunner::FindObject(std::string_view name) const {
    if (GameObject* o = engine_.Find(name)) return o;
    return engine_.FindIncludingInactive(name);
}

// The hook runs after the frame, so it sees the state that frame left behind.
void ScenarioRunner::Step() {
    engine_.Frame(kFrame);
    if (frameHook_) frameHook_();
}

int ScenarioRunner::RunFile(const std::string& file) {
    // Only a regular file of a sensible size: a folder, a device (/dev/zero) or a pipe is refused at once.
    Result<std::string> text = ReadTextWithin(file, kMaxScriptBytes);
    if (!text) {
        out_ << "script error: " << Abbreviate(text.error(), 200) << "\n";
        // An unreadable file gives the same exit code as an error in the script.
        return 2;
    }
    return Run(file, text.value());
}

// Returns 0 when no check failed, also when the script holds none, 1 when at least one failed and
// 2 on a script error. The marks and counters are set anew, so log lines and sounds from before
// this run do not satisfy its checks. The engine's scene is left as it is.
int ScenarioRunner::Run(const std::string& name, std::string_view text) {
    file_ = name;
    logMark_ = Log::NextSequence();
    soundMark_ = engine_.instantiations().size();
    held_ = failed_ = 0;
    int number = 0;
    size_t start = 0;
    // Less-or-equal lets the empty rest after a final newline count as a line: "a\n" has length 2,
    // the first line ends at 1, and the second starts at 2 and is empty. Empty lines and comment
    // lines are counted too, so reported numbers match an editor's.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        ScenarioLine line;
        line.number = number;
        std::vector<ScenarioToken> tokens;
        std::string error;
        if (!TokenizeScenarioLine(raw, tokens, error)) {
            ScriptError(line, error);
            return 2;
        }
        if (tokens.empty()) {
            if (end == text.size()) break;
            continue;
        }
        line.command = tokens.front().text;
        line.args.assign(tokens.begin() + 1, tokens.end());
        StepOutcome outcome = Execute(line);
        // The lines that follow may rely on what this one was to set up, so the run ends here
        // instead of piling up misleading failures.
        if (outcome == StepOutcome::ScriptError) {
            out_ << failed_ + held_ << " expectations checked before the error\n";
            return 2;
        }
        if (end == text.size()) break;
    }
    out_ << held_ << " passed, " << failed_ << " failed\n";
    return failed_ > 0 ? 1 : 0;
}

// A failure counts whatever the command, but a pass counts just for names that start with
// "expect". A click refused by its button thus adds to the failures, while a click that works adds
// nothing.
StepOutcome ScenarioRunner::Execute(const ScenarioLine& line) {
    auto it = commands_.find(line.command);
    if (it == commands_.end()) return ScriptError(line, "unknown command \"" + Abbreviate(line.command) + "\"");
    StepOutcome outcome = it->second(*this, line);
    if (outcome == StepOutcome::Failed) ++failed_;
    else if (outcome == StepOutcome::Ok && line.command.rfind("expect", 0) == 0) ++held_;
    return outcome;
}

// Fills out with functions that read and write what the dotted name means. They hold raw pointers
// to objects, components and class data, so a Target is meant for use within the command that
// resolved it and must not be kept across frames or a scene change.
StepOutcome ScenarioRunner::ResolveTarget(const ScenarioLine& line, const std::string& text, Target& out) {
    std::vector<std::string> parts;
    // Splits at every dot: "Door.Lock.open" gives Door, Lock and open.
    for (size_t s = 0;;) {
        size_t dot = text.find('.', s);
        parts.push_back(text.substr(s, dot == std::string::npos ? std::string::npos : dot - s));
        if (dot == std::string::npos) break;
        s = dot + 1;
    }
    if (parts.size() < 2) return ScriptError(line, "target \"" + text + "\" must be Class.Field, Object.Class.Field or Object.position");
    Registry& registry = Registry::Instance();
    // For two parts, a registered class that has the field goes before the engine's own names.
    // Otherwise ResolveEngineTarget is asked first, and its Failed means "go on looking below",
    // not a failed check.
    if (const ClassInfo* named = parts.size() == 2 ? registry.Find(parts[0]) : nullptr;
        parts.size() == 2 && !(named && named->FindField(parts[1]))) {
        if (StepOutcome o = ResolveEngineTarget(line, parts[0], parts[1], out); o != StepOutcome::Failed) return o;
    }
    if (parts.size() == 2) {
        const ClassInfo* cls = registry.Find(parts[0]);
        bool transformField = parts[1] == "position" || parts[1] == "rotation";
        // When a class and an object share a name, NAME.position means the class's field if it has
        // one of that name, and the object's transform if it has not.
        if (cls && !(transformField && !cls->FindField(parts[1]))) {
            const FieldInfo* f = cls->FindField(parts[1]);
            if (!f) return ScriptError(line, "class " + parts[0] + " has no field \"" + parts[1] + "\"");
            // With two parts there is no object to take the component from, so a field of an
            // instance cannot be read.
            if (!f->isStatic) return ScriptError(line, parts[0] + "." + parts[1] + " belongs to a component: name its object (Object." + text + ")");
            // A static field is read and written with a null instance. The list of allowed values
            // stays with the class data; the target just points to it.
            out = {f->type, [f] { return f->get(nullptr); }, [f](const FieldValue& v) { f->set(nullptr, v); }, &f->allowed};
            return StepOutcome::Ok;
        }
        if (transformField) {
            GameObject* o = FindObject(parts[0]);
            if (!o) return ScriptError(line, "no object \"" + parts[0] + "\"");
            bool pos = parts[1] == "position";
            // Rotation is read and written as Euler angles. Setting the position this way is a
            // plain move; the teleport and place commands are the ones that deal with a character
            // body.
            out = {FieldType::Vector3,
                   [o, pos] { return FieldValue(pos ? o->transform.position() : o->transform.eulerAngles()); },
                   [o, pos](const FieldValue& v) {
                       if (pos) o->transform.SetPosition(std::get<Vector3>(v));
                       else o->transform.SetEulerAngles(std::get<Vector3>(v));
                   }};
            return StepOutcome::Ok;
        }
        return ScriptError(line, "no class \"" + parts[0] + "\" (and \"" + parts[1] + "\" is not position or rotation)");
    }
    std::string fieldName = parts.back();
    std::string className = parts[parts.size() - 2];
    // Class and field are the last two parts and the rest is the object, so object names may hold
    // dots. For "Mr.Box.Lock.open" the length is 16, and 16 - 4 - 4 - 2 leaves the first 6
    // characters, "Mr.Box".
    std::string objectName = text.substr(0, text.size() - fieldName.size() - className.size() - 2);
    GameObject* o = FindObject(objectName);
    if (!o) return ScriptError(line, "no object \"" + objectName + "\"");
    const ClassInfo* cls = registry.Find(className);
    if (!cls) return ScriptError(line, "no class \"" + className + "\"");
    const FieldInfo* f = cls->FindField(fieldName);
    if (!f) return ScriptError(line, "class " + className + " has no field \"" + fieldName + "\"");
    Behaviour* component = nullptr;
    // The class must match exactly, so a component of a derived class is not found under its
    // base's name. With several of the same class, the first one is used.
    for (const auto& c : o->components())
        if (c->classInfo() == cls) {
            component = c.get();
            break;
        }
    // A static field may be named through an object that lacks the component; component then stays
    // null, which a static field does not need.
    if (!component && !f->isStatic) return ScriptError(line, "object \"" + objectName + "\" has no " + className);
    out = {f->type, [f, component] { return f->get(component); },
           [f, component](const FieldValue& v) { f->set(component, v); }, &f->allowed};
    return StepOutcome::Ok;
}

// The engine's own state: Time.timeScale (writable), Time.time, Time.realtimeSinceStartup, Time.frameCount
// and Camera.main (the active camera's object). Failed means "not an engine target".
StepOutcome ScenarioRunner::ResolveEngineTarget(const ScenarioLine& line, const std::string& owner,
                                                const std::string& field, Target& out) {
    // This refers to the engine itself, so the functions below that capture it stay valid after
    // the return.
    Engine& e = engine_;
    if (owner == "Time") {
        if (field == "timeScale") {
            out = {FieldType::Float, [&e] { return FieldValue(e.time().timeScale); },
                   [&e](const FieldValue& v) { e.SetTimeScale(std::get<float>(v)); }};
        } else if (field == "time") {
            // A null setter marks the target as read-only; the set command checks for it before
            // writing.
            out = {FieldType::Float, [&e] { return FieldValue(static_cast<float>(e.time().time)); }, nullptr};
        } else if (field == "realtimeSinceStartup") {
            out = {FieldType::Float, [&e] { return FieldValue(static_cast<float>(e.time().realTime)); }, nullptr};
        } else if (field == "frameCount") {
            out = {FieldType::Int, [&e] { return FieldValue(static_cast<int>(e.time().frameCount)); }, nullptr};
        } else {
            return ScriptError(line, "Time has no \"" + field + "\" (timeScale, time, realtimeSinceStartup, frameCount)");
        }
        return StepOutcome::Ok;
    }
    if (owner == "Camera" && field == "main") {
        out = {FieldType::Object, [&e] {
                   // Looked up at the moment of reading. Without an active camera the value is
                   // null, so "expect Camera.main == null" can hold.
                   Camera* c = Camera::Main(e);
                   return FieldValue(c ? &c->gameObject() : static_cast<GameObject*>(nullptr));
               }, nullptr};
        return StepOutcome::Ok;
    }
    return StepOutcome::Failed;
}

// Reads the tokens from index first to the end as one value of the given type. The count must fit
// exactly, so a surplus token is an error: "set Door.position 1 0 2" has first = 1 and count = 3,
// as a Vector3 needs.
StepOutcome ScenarioRunner::ParseValue(const ScenarioLine& line, FieldType type, const std::vector<ScenarioToken>& tokens,
                                       size_t first, FieldValue& out) {
    size_t count = tokens.size() > first ? tokens.size() - first : 0;
    auto need = [&](size_t n) -> bool { return count == n; };
    auto bad = [&](const std::string& expected) {
        return ScriptError(line, Str("expected ", expected, " for a ", FieldTypeName(type), " value"));
    };
    float f[4];
    switch (type) {
        case FieldType::Bool:
            // A quoted "true" is text and is refused.
            if (!need(1) || tokens[first].quoted || (tokens[first].text != "true" && tokens[first].text != "false"))
                return bad("true or false");
            out = tokens[first].text == "true";
            return StepOutcome::Ok;
        case FieldType::Int: {
            int i = 0;
            if (!need(1) || !ParseInt(tokens[first], i)) return bad("a whole number");
            out = i;
            return StepOutcome::Ok;
        }
        case FieldType::Float:
            if (!need(1) || !ParseFloat(tokens[first], f[0])) return bad("a number");
            out = f[0];
            return StepOutcome::Ok;
        case FieldType::String:
            // A single word passes without quotes too; they are needed for a text with blanks or
            // one that starts with #.
            if (!need(1)) return bad("one quoted string");
            out = tokens[first].text;
            return StepOutcome::Ok;
        case FieldType::Vector2:
        case FieldType::Vector3:
        case FieldType::Color: {
            // A colour needs its alpha spelled out as the fourth number.
            size_t n = type == FieldType::Vector2 ? 2 : type == FieldType::Vector3 ? 3 : 4;
            if (!need(n)) return bad(Str(n, " numbers"));
            for (size_t k = 0; k < n; ++k)
                if (!ParseFloat(tokens[first + k], f[k])) return bad(Str(n, " numbers"));
            if (type == FieldType::Vector2) out = Vector2{f[0], f[1]};
            else if (type == FieldType::Vector3) out = Vector3{f[0], f[1], f[2]};
            else out = Color{f[0], f[1], f[2], f[3]};
            return StepOutcome::Ok;
        }
        case FieldType::Object:
        case FieldType::Component: {
            if (!need(1)) return bad("an object name or null");
            // Without quotes, null means no object; an object that is really called null has to be
            // quoted.
            if (!tokens[first].quoted && tokens[first].text == "null") {
                if (type == FieldType::Object) out = static_cast<GameObject*>(nullptr);
                else out = static_cast<Behaviour*>(nullptr);
                return StepOutcome::Ok;
            }
            GameObject* o = FindObject(tokens[first].text);
            if (!o) return ScriptError(line, "no object \"" + tokens[first].text + "\"");
            if (type == FieldType::Object) {
                out = o;
                return StepOutcome::Ok;
            }
            out = static_cast<Behaviour*>(nullptr);
            // A component field can thus be compared with null and nothing else. A name that
            // matches no object is reported as such before this point.
            return ScriptError(line, "component references are compared by object name: use the object's field");
        }
        case FieldType::ObjectList:
        case FieldType::StringList: return ScriptError(line, "lists cannot be written or compared in a scenario");
    }
    return bad("a value");
}

namespace {

// Both values must be of the same type, or std::get throws; callers get there by parsing the
// expected value to the type of the actual one. ordered tells whether < and its kin have a meaning
// for the type. When it comes back false, the result counts for == and != alone.
bool Compare(const FieldValue& a, const FieldValue& b, const std::string& op, bool& ordered) {
    ordered = true;
    auto cmp = [&](double x, double y, bool exact) {
        // Near-equal floats count as equal for the strict operators as well: 1.00005 > 1 is false
        // and 1.00005 >= 1 is true, while 1.0002 > 1 is true. Integers are compared exactly.
        bool eq = exact ? x == y : std::fabs(x - y) <= kTolerance;
        if (op == "==") return eq;
        if (op == "!=") return !eq;
        if (op == "<") return !eq && x < y;
        if (op == "<=") return eq || x < y;
        if (op == ">") return !eq && x > y;
        if (op == ">=") return eq || x > y;
        return false;
    };
    if (std::holds_alternative<int>(a)) return cmp(std::get<int>(a), std::get<int>(b), true);
    if (std::holds_alternative<float>(a)) return cmp(std::get<float>(a), std::get<float>(b), false);
    ordered = false;
    bool eq = false;
    if (auto* v = std::get_if<Vector3>(&a)) {
        Vector3 w = std::get<Vector3>(b);
        // Compared one component at a time. Angles are not wrapped, so 360 and 0 count as
        // different.
        eq = std::fabs(v->x - w.x) <= kTolerance && std::fabs(v->y - w.y) <= kTolerance && std::fabs(v->z - w.z) <= kTolerance;
    } else if (auto* v2 = std::get_if<Vector2>(&a)) {
        Vector2 w = std::get<Vector2>(b);
        eq = std::fabs(v2->x - w.x) <= kTolerance && std::fabs(v2->y - w.y) <= kTolerance;
    } else if (auto* c = std::get_if<Color>(&a)) {
        Color w = std::get<Color>(b);
        eq = std::fabs(c->r - w.r) <= kTolerance && std::fabs(c->g - w.g) <= kTolerance &&
             std::fabs(c->b - w.b) <= kTolerance && std::fabs(c->a - w.a) <= kTolerance;
    } else {
        // What is left compares by plain equality: bools and texts by value, objects and
        // components by identity.
        eq = a == b;
    }
    return op == "==" ? eq : !eq;
}

// Checked before Compare is called, because Compare does not report an operator it does not know.
bool IsOperator(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

}  // namespace

// Reads target, operator and value from the arguments starting at first. A condition that does not
// hold is still Ok, with check.holds false; the caller decides whether that is a failure or a
// reason to try again later. The minimum of three is just a first check, since a vector takes more
// tokens and ParseValue tests the exact count.
StepOutcome ScenarioRunner::Evaluate(const ScenarioLine& line, size_t first, Check& check) {
    const std::vector<ScenarioToken>& a = line.args;
    if (a.size() < first + 3 || !IsOperator(a[first + 1].text))
        return ScriptError(line, Str("usage: ", line.command, " TARGET OP VALUE, OP one of == != < <= > >="));
    Target t;
    if (StepOutcome o = ResolveTarget(line, a[first].text, t); o != StepOutcome::Ok) return o;
    FieldValue expected;
    // The copy starts at the target, so in it the operator has index 1 and the value begins at
    // index 2, whatever first was.
    std::vector<ScenarioToken> value(a.begin() + static_cast<std::ptrdiff_t>(first), a.end());
    if (StepOutcome o = ParseValue(line, t.type, value, 2, expected); o != StepOutcome::Ok) return o;
    FieldValue current = t.get();
    bool ordered = false;
    check.holds = Compare(current, expected, a[first + 1].text, ordered);
    // Has to follow the comparison, since Compare is what finds out whether the type has an order.
    if (!ordered && a[first + 1].text != "==" && a[first + 1].text != "!=")
        return ScriptError(line, Str("a ", FieldTypeName(t.type), " value can only be compared with == or !="));
    check.expected = FormatFieldValue(expected);
    check.actual = FormatFieldValue(current);
    return StepOutcome::Ok;
}

// Fills the command map. The handlers outlive this call, so they take the helpers below by copy.
void ScenarioRunner::AddBuiltins() {
    // Prints the usage itself when the count is wrong. Handlers then return ScriptError without
    // reporting, or the script's author would see two lines for one mistake.
    auto needArgs = [](ScenarioRunner& r, const ScenarioLine& l, size_t n, const char* usage) {
        if (l.args.size() != n) {
            r.ScriptError(l, Str("usage: ", usage));
            return false;
        }
        return true;
    };

    AddCommand("scene", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        if (!needArgs(r, l, 1, "scene NAME")) return StepOutcome::ScriptError;
        Result<void> loaded = r.engine_.LoadSceneNow(l.args[0].text);
        // A scene that does not load is a script error rather than a failed check, because the
        // commands after it need its objects.
        if (!loaded) return r.ScriptError(l, loaded.error());
        return StepOutcome::Ok;
    });
    AddCommand("start", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        if (!needArgs(r, l, 0, "start")) return StepOutcome::ScriptError;
        Result<void> loaded = r.engine_.LoadSceneNow(FirstScene());
        if (!loaded) return r.ScriptError(l, loaded.error());
        return StepOutcome::Ok;
    });
    AddCommand("frames", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        int n = 0;
        if (!needArgs(r, l, 1, "frames N")) return StepOutcome::ScriptError;
        if (!ParseInt(l.args[0], n) || n < 0 || n > kMaxFrames)
            return r.ScriptError(l, Str("frames needs a whole number from 0 to ", kMaxFrames));
        for (int i = 0; i < n; ++i) r.Step();
        return StepOutcome::Ok;
    });
    AddCommand("wait", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        float s = 0;
        if (!needArgs(r, l, 1, "wait SECONDS")) return StepOutcome::ScriptError;
        if (!ParseFloat(l.args[0], s) || s < 0 || s > kMaxWaitSeconds)
            return r.ScriptError(l, Str("wait needs a number of seconds from 0 to ", kMaxWaitSeconds));
        // Real time keeps the wait from hanging when the time scale is 0. Many added steps of 1/60
        // s can land a hair below the goal, and the small slack keeps that from costing an extra
        // frame. "wait 0" runs no frame.
        double end = r.engine_.time().realTime + s - 1e-9;
        while (r.engine_.time().realTime < end) r.Step();
        return StepOutcome::Ok;
    });
    AddCommand("timescale", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        float s = 0;
        if (!needArgs(r, l, 1, "timescale X")) return StepOutcome::ScriptError;
        // Zero is allowed and stops game time.
        if (!ParseFloat(l.args[0], s) || s < 0) return r.ScriptError(l, "timescale needs a number >= 0");
        r.engine_.SetTimeScale(s);
        return StepOutcome::Ok;
    });
    // Nothing is written until the target, the value and the list of allowed values have been
    // checked.
    AddCommand("set", [](ScenarioRunner& r, const ScenarioLine& l) {
        if (l.args.size() < 2) return r.ScriptError(l, "usage: set TARGET VALUE");
        Target t;
        if (StepOutcome o = r.ResolveTarget(l, l.args[0].text, t); o != StepOutcome::Ok) return o;
        if (!t.set) return r.ScriptError(l, l.args[0].text + " is read-only");
        FieldValue v;
        if (StepOutcome o = r.ParseValue(l, t.type, l.args, 1, v); o != StepOutcome::Ok) return o;
        // A list of allowed values is expected on text fields alone: std::get would throw for a
        // value of another type.
        if (t.allowed && !t.allowed->empty() &&
            std::find(t.allowed->begin(), t.allowed->end(), std::get<std::string>(v)) == t.allowed->end()) {
            std::string names;
            for (const std::string& a : *t.allowed) names += (names.empty() ? "\"" : ", \"") + a + "\"";
            return r.ScriptError(l, Str("\"", std::get<std::string>(v), "\" is not one of ", names));
        }
        t.set(v);
        return StepOutcome::Ok;
    });
    AddCommand("print", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        if (!needArgs(r, l, 1, "print TARGET")) return StepOutcome::ScriptError;
        Target t;
        if (StepOutcome o = r.ResolveTarget(l, l.args[0].text, t); o != StepOutcome::Ok) return o;
        r.out_ << l.args[0].text << " = " << FormatFieldValue(t.get()) << "\n";
        return StepOutcome::Ok;
    });
    AddCommand("expect", [](ScenarioRunner& r, const ScenarioLine& l) {
        Check c;
        if (StepOutcome o = r.Evaluate(l, 0, c); o != StepOutcome::Ok) return o;
        if (!c.holds)
            return r.Fail(l, Str("expect ", l.args[0].text, " ", l.args[1].text, " ", c.expected, "; actual value ", c.actual));
        return StepOutcome::Ok;
    });
    // Measures the straight line between the two positions, height included. Both values are
    // floats, which have an order, so the ordered flag needs no check here.
    AddCommand("expect-distance", [](ScenarioRunner& r, const ScenarioLine& l) {
        float d = 0;
        if (l.args.size() != 4 || !IsOperator(l.args[2].text) || !ParseFloat(l.args[3], d))
            return r.ScriptError(l, "usage: expect-distance A B OP D, OP one of == != < <= > >=");
        GameObject* a = r.FindObject(l.args[0].text);
        GameObject* b = r.FindObject(l.args[1].text);
        if (!a || !b) return r.ScriptError(l, "no object \"" + l.args[a ? 1 : 0].text + "\"");
        const float actual = Vector3::Distance(a->transform.position(), b->transform.position());
        bool ordered = false;
        if (!Compare(FieldValue(actual), FieldValue(d), l.args[2].text, ordered))
            return r.Fail(l, Str("expect-distance ", Quote(l.args[0].text), " ", Quote(l.args[1].text), " ",
                                 l.args[2].text, " ", FormatFieldValue(d), "; actual distance ", FormatFieldValue(actual)));
        return StepOutcome::Ok;
    });
    // The failure tells an object that exists but is switched off from one that is not there at
    // all.
    AddCommand("expect-active", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        if (!needArgs(r, l, 1, "expect-active NAME")) return StepOutcome::ScriptError;
        if (!r.engine_.Find(l.args[0].text)) {
            bool hidden = r.engine_.FindIncludingInactive(l.args[0].text) != nullptr;
            return r.Fail(l, Str("expect-active ", Quote(l.args[0].text), "; actual: ", hidden ? "inactive" : "absent"));
        }
        return StepOutcome::Ok;
    });
    // An object that exists but is inactive passes as absent.
    AddCommand("expect-absent", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        if (!needArgs(r, l, 1, "expect-absent NAME")) return StepOutcome::ScriptError;
        if (r.engine_.Find(l.args[0].text)) return r.Fail(l, Str("expect-absent ", Quote(l.args[0].text), "; actual: active"));
        return StepOutcome::Ok;
    });
    AddCommand("expect-scene", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        if (!needArgs(r, l, 1, "expect-scene NAME")) return StepOutcome::ScriptError;
        if (r.engine_.activeSceneName() != l.args[0].text)
            return r.Fail(l, Str("expect-scene ", Quote(l.args[0].text), "; actual ", Quote(r.engine_.activeSceneName())));
        return StepOutcome::Ok;
    });
    // Works on inactive objects too. The first component with a text field decides, and the text
    // has to match exactly.
    AddCommand("expect-text", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        if (!needArgs(r, l, 2, "expect-text NAME \"TEXT\"")) return StepOutcome::ScriptError;
        GameObject* o = r.FindObject(l.args[0].text);
        if (!o) return r.ScriptError(l, "no object \"" + l.args[0].text + "\"");
        // Any text component: a registered class with a string field named "text" (UI text, 3D text).
        for (const auto& c : o->components()) {
            const ClassInfo* cls = c->classInfo();
            const FieldInfo* f = cls ? cls->FindField("text") : nullptr;
            if (!f || f->type != FieldType::String) continue;
            std::string actual = std::get<std::string>(f->get(c.get()));
            if (actual != l.args[1].text)
                return r.Fail(l, Str("expect-text ", Quote(l.args[0].text), " ", Quote(l.args[1].text), "; actual ", Quote(actual)));
            return StepOutcome::Ok;
        }
        return r.ScriptError(l, "object \"" + l.args[0].text + "\" has no text");
    });
    AddCommand("teleport", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        if (!needArgs(r, l, 4, "teleport NAME X Y Z")) return StepOutcome::ScriptError;
        GameObject* o = r.FindObject(l.args[0].text);
        if (!o) return r.ScriptError(l, "no object \"" + l.args[0].text + "\"");
        float p[3];
        for (int i = 0; i < 3; ++i)
            if (!ParseFloat(l.args[static_cast<size_t>(i + 1)], p[i])) return r.ScriptError(l, "teleport needs three numbers");
        r.Teleport(*o, {p[0], p[1], p[2]});
        return StepOutcome::Ok;
    });
    // needArgs has already reported a wrong count, so the usage is printed here just for six
    // arguments without the word near.
    AddCommand("place", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        if (!needArgs(r, l, 6, "place NAME near OTHER DX DY DZ") || l.args[1].text != "near")
            return l.args.size() == 6 ? r.ScriptError(l, "usage: place NAME near OTHER DX DY DZ") : StepOutcome::ScriptError;
        GameObject* o = r.FindObject(l.args[0].text);
        GameObject* other = r.FindObject(l.args[2].text);
        if (!o || !other) return r.ScriptError(l, "no object \"" + (o ? l.args[2].text : l.args[0].text) + "\"");
        float d[3];
        for (int i = 0; i < 3; ++i)
            if (!ParseFloat(l.args[static_cast<size_t>(i + 3)], d[i])) return r.ScriptError(l, "place needs three offsets");
        // The offset is added along the axes of the position and does not turn with OTHER: with
        // OTHER at (1, 0, 2), offsets of 0 0 1.5 put the object at (1, 0, 3.5).
        r.Teleport(*o, other->transform.position() + Vector3{d[0], d[1], d[2]});
        return StepOutcome::Ok;
    });
    // Builds the handlers for press, release and tap. The events go straight to the named object,
    // so it makes no difference what covers it on the screen, but it has to be active. A tap runs
    // one frame between down and up; with press and release the script decides how long the hold
    // lasts.
    auto pointer = [needArgs](const char* usage, bool down, bool up) {
        return [=](ScenarioRunner& r, const ScenarioLine& l) {
            if (!needArgs(r, l, 1, usage)) return StepOutcome::ScriptError;
            GameObject* o = r.engine_.Find(l.args[0].text);
            if (!o) return r.ScriptError(l, "no active object \"" + l.args[0].text + "\"");
            if (down) r.engine_.SendPointerDown(*o);
            if (down && up) r.Step();
            if (up) r.engine_.SendPointerUp(*o);
            return StepOutcome::Ok;
        };
    };
    AddCommand("press", pointer("press NAME", true, false));
    AddCommand("release", pointer("release NAME", false, true));
    AddCommand("tap", pointer("tap NAME", true, true));
    // The way the value is written picks the stored type: 5 is an int, 5.0 a float, "5" a text.
    // The int test has to come before the float test, which would accept 5 as well.
    AddCommand("pref-set", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        if (!needArgs(r, l, 2, "pref-set KEY VALUE")) return StepOutcome::ScriptError;
        int i = 0;
        float f = 0;
        if (l.args[1].quoted) PlayerPrefs::SetString(l.args[0].text, l.args[1].text);
        else if (ParseInt(l.args[1], i)) PlayerPrefs::SetInt(l.args[0].text, i);
        else if (ParseFloat(l.args[1], f)) PlayerPrefs::SetFloat(l.args[0].text, f);
        else return r.ScriptError(l, "pref-set takes an int, a number or a quoted string");
        return StepOutcome::Ok;
    });
    // The expected value picks the type in the same way as in pref-set, and the key is read as
    // that type.
    AddCommand("expect-pref", [](ScenarioRunner& r, const ScenarioLine& l) {
        if (l.args.size() != 3 || !IsOperator(l.args[1].text)) return r.ScriptError(l, "usage: expect-pref KEY OP VALUE");
        const std::string& key = l.args[0].text;
        const std::string& op = l.args[1].text;
        FieldValue expected, actual;
        int i = 0;
        float f = 0;
        if (l.args[2].quoted) {
            if (op != "==" && op != "!=") return r.ScriptError(l, "strings compare with == or != only");
            expected = l.args[2].text;
            actual = PlayerPrefs::HasKey(key) ? FieldValue(PlayerPrefs::GetString(key, "\x01")) : FieldValue(std::string("\x01"));
        } else if (ParseInt(l.args[2], i)) {
            expected = i;
            actual = PlayerPrefs::GetInt(key, 0);
        } else if (ParseFloat(l.args[2], f)) {
            expected = f;
            actual = PlayerPrefs::GetFloat(key, 0);
        } else {
            return r.ScriptError(l, "expect-pref takes an int, a number or a quoted string");
        }
        bool ordered = false;
        // Without this check an unset key would read as 0 and "expect-pref KEY == 0" would pass.
        // An unset key satisfies != and fails the other operators.
        if (!PlayerPrefs::HasKey(key)) {
            if (op == "!=") return StepOutcome::Ok;
            return r.Fail(l, Str("expect-pref ", key, " ", op, " ", FormatFieldValue(expected), "; the key is not set"));
        }
        if (!Compare(actual, expected, op, ordered))
            return r.Fail(l, Str("expect-pref ", key, " ", op, " ", FormatFieldValue(expected), "; actual value ", FormatFieldValue(actual)));
        return StepOutcome::Ok;
    });
    // Finds an exact line logged since the last expect-log. The mark moves up to now even when the
    // check fails, so a second expect-log right after it does not see the same lines again.
    AddCommand("expect-log", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        if (!needArgs(r, l, 1, "expect-log \"TEXT\"")) return StepOutcome::ScriptError;
        std::uint64_t mark = r.logMark_;
        r.logMark_ = Log::NextSequence();
        for (const LogEntry& e : Log::Entries())
            if (e.sequence >= mark && e.text == l.args[0].text) return StepOutcome::Ok;
        return r.Fail(l, Str("expect-log ", Quote(l.args[0].text), "; no such line since the last expect-log"));
    });
    // Works like expect-log, with an index into the engine's list of instantiations as the mark.
    // That holds as long as the list just grows during a run.
    AddCommand("expect-sound", [needArgs](ScenarioRunner& r, const ScenarioLine& l) {
        if (!needArgs(r, l, 1, "expect-sound PATH")) return StepOutcome::ScriptError;
        const auto& made = r.engine_.instantiations();
        size_t mark = r.soundMark_;
        r.soundMark_ = made.size();
        for (size_t i = mark; i < made.size(); ++i)
            if (made[i].path == l.args[0].text) return StepOutcome::Ok;
        return r.Fail(l, Str("expect-sound ", l.args[0].text, "; no such sound was made since the last expect-sound"));
    });
    for (const char* name : {"touch", "untouch", "click", "joystick", "look", "key"}) {
        AddCommand(name, [name](ScenarioRunner& r, const ScenarioLine& l) {
            return r.ScriptError(l, Str("\"", name, "\" needs the input layer, which this build of hush does not have"));
        });
    }
}

void ScenarioRunner::Teleport(GameObject& object, Vector3 position) {
    // A character body would undo a plain move; switch it off around the teleport.
    std::vector<Behaviour*> bodies;
    for (const auto& c : object.components()) {
        // Matched by class name, so no physics type is needed here. Bodies that are already off
        // are not collected, so they stay off afterwards.
        const ClassInfo* cls = c->classInfo();
        if (cls && cls->name == "CharacterBody" && c->enabled()) bodies.push_back(c.get());
    }
    for (Behaviour* b : bodies) b->SetEnabled(false);
    object.transform.SetPosition(position);
    for (Behaviour* b : bodies) b->SetEnabled(true);
}

}  // namespace hush
