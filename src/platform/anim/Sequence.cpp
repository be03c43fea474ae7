/*
 * Plays a film written as lines of text, each with a time, a verb and its arguments. Play parses
 * the lines into parsed_ and starts a run; LateUpdate then moves the clock on and calls Tick,
 * which hands the steps that are due to RunStep and moves the running tweens through Advance and
 * Apply. Tweens point into parsed_, so it must not change while any are left, and a Play from
 * within a step is put off until the step loop is over. run_ holds the number of the current run,
 * 0 when stopped, which is how Tick and PlayAndWait notice that a film was ended or restarted
 * under them.
 */
#include "platform/anim/Sequence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hush {

namespace {

// The counts cover what is left once the duration and a trailing "linear" are taken off.
struct VerbInfo {
    const char* name;
    Sequence::Verb verb;
    bool timed;       // a duration follows the verb
    size_t minArgs;   // after the duration
    size_t maxArgs;
    const char* usage;
};

// In effect no upper limit, for the points of a path.
constexpr size_t kMany = 1000;
constexpr float kPathTurnSpeed = 360;  // degrees a second
// A new verb needs a row here and a case in RunStep; one that runs over time also needs its part
// in Apply. Fade's 3 to 6 arguments are the object, the field and one to four numbers.
const VerbInfo kVerbs[] = {
    {"move", Sequence::Verb::Move, true, 2, 2, "move SECONDS OBJECT TARGET [linear]"},
    {"path", Sequence::Verb::Path, true, 2, kMany, "path SECONDS OBJECT POINT... [linear]"},
    {"look", Sequence::Verb::Look, true, 2, 2, "look SECONDS OBJECT TARGET|none [linear]"},
    {"fade", Sequence::Verb::Fade, true, 3, 6, "fade SECONDS OBJECT Class.field VALUE..."},
    {"flag", Sequence::Verb::Flag, false, 3, 3, "flag OBJECT FLAG true|false"},
    {"pose", Sequence::Verb::Pose, false, 2, 2, "pose OBJECT POSE"},
    {"sound", Sequence::Verb::Sound, false, 1, 1, "sound OBJECT"},
    {"action", Sequence::Verb::Action, false, 2, 3, "action OBJECT ACTION [ARGUMENT]"},
    {"active", Sequence::Verb::Active, false, 2, 2, "active OBJECT true|false"},
    {"event", Sequence::Verb::Event, false, 1, 1, "event NAME"},
    {"play", Sequence::Verb::Play, false, 1, 1, "play OBJECT"},
    {"spawn", Sequence::Verb::Spawn, false, 1, 2, "spawn PREFAB [AT]"},
};

// Words split at spaces; "double quotes" keep a name with spaces in one word.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        if (text[i] == '"') {
            size_t end = text.find('"', i + 1);
            // An unclosed quote runs to the end of the text. `i` then lands one past the end,
            // which the loop conditions allow for.
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        // A quote counts only at the start of a word: within one it is an ordinary character and
        // does not hold spaces together.
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

bool Number(const std::string& word, double& out) {
    // Without this test an empty word would pass as 0, since strtod stops where it began and that
    // is also the end of the word.
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The whole word must be used up, so "1.5s" is refused, and so are "inf" and "nan", which
    // strtod accepts.
    return end == word.c_str() + word.size() && std::isfinite(out);
}

bool Flag(const std::string& word, bool& out) {
    if (word != "true" && word != "false") return false;
    out = word == "true";
    return true;
}

// Starts and ends at zero speed: 0.25 becomes 0.15625, 0.5 stays 0.5 and 0.75 becomes 0.84375.
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Calls the registered action on every component of `object` that has it; how many had it.
int CallOn(GameObject& object, const std::string& action, const std::string& argument) {
    // Held for the whole loop, as an action may destroy the very object whose components are being
    // walked.
    Engine::DeferDestroys defer(object.engine());
    int called = 0;
    // Goes by index and asks for the size each time, because an action may add components, which
    // would invalidate iterators.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Behaviour* c = object.components()[i].get();
        const ClassInfo* cls = c->classInfo();
        const ActionInfo* a = cls ? cls->FindAction(action) : nullptr;
        if (!a) continue;
        ++called;
        CallAction(*a, c, argument);
    }
    return called;
}

// Both values must hold the same type, or std::get throws; Parse ensures it by building fadeTo
// from the field's own type. A float going from 2 to 10 is 4 at t = 0.25.
FieldValue Blend(const FieldValue& from, const FieldValue& to, float t) {
    if (auto* f = std::get_if<float>(&from)) return Mathf::LerpUnclamped(*f, std::get<float>(to), t);
    if (auto* c = std::get_if<Color>(&from)) return Color::Lerp(*c, std::get<Color>(to), t);
    if (auto* v = std::get_if<Vector3>(&from)) return Vector3::Lerp(*v, std::get<Vector3>(to), t);
    if (auto* v2 = std::get_if<Vector2>(&from)) {
        Vector2 a = *v2, b = std::get<Vector2>(to);
        return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    return to;
}

}  // namespace

// Returns an empty string on success, else a message about the first bad step. On failure `out`
// still holds the steps before that one, so callers must look at the result first.
std::string Sequence::Parse(const StringList& texts, std::vector<Step>& out) {
    out.clear();
    double previous = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        auto bad = [&](const std::string& what) { return Str("step ", i + 1, " \"", text, "\": ", what); };
        std::vector<std::string> w = Words(text);
        if (w.size() < 2) return bad("needs a time and a verb");
        Step s;
        s.index = i;
        // Index 0 of an empty std::string is the null character, so a quoted empty time gets past
        // this and is refused by Number.
        const bool relative = w[0][0] == '+';
        if (!Number(relative ? w[0].substr(1) : w[0], s.at) || s.at < 0)
            return bad("the time \"" + w[0] + "\" is not a number of seconds (or +seconds) >= 0");
        // Counts from the start of the step before, not from its end. After "1 move 3 A B", a
        // "+0.5" step runs at 1.5 s while the move still has 2.5 s to go.
        if (relative) s.at += previous;
        // Tick walks the steps with a single index, so they must be in time order. Equal times are
        // fine, and the tolerance absorbs rounding in sums of relative times.
        if (s.at + 1e-9 < previous) return bad(Str("at ", s.at, " s it comes before the step before it (", previous, " s)"));
        previous = s.at;
        const VerbInfo* verb = nullptr;
        for (const VerbInfo& v : kVerbs)
            if (w[1] == v.name) verb = &v;
        if (!verb) {
            std::string names;
            for (const VerbInfo& v : kVerbs) names += (names.empty() ? "" : ", ") + std::string(v.name);
            return bad("unknown verb \"" + w[1] + "\" (one of " + names + ")");
        }
        s.verb = verb->verb;
        size_t first = 2;
        if (verb->timed) {
            if (w.size() < 3 || !Number(w[2], s.seconds) || s.seconds < 0)
                return bad(Str("usage: ", verb->usage, " (SECONDS a number >= 0)"));
            first = 3;
        }
        s.args.assign(w.begin() + static_cast<std::ptrdiff_t>(first), w.end());
        // Taken off before the arguments are counted, so a last argument "linear" is always read
        // as the option: "move 1 A linear" is left with one argument and is refused. Quotes make
        // no difference, as Words has removed them.
        if ((s.verb == Verb::Move || s.verb == Verb::Path || s.verb == Verb::Look) && !s.args.empty() &&
            s.args.back() == "linear") {
            s.linear = true;
            s.args.pop_back();
        }
        // From here on, and in RunStep, arguments are read by index without another check; this
        // count is what makes that valid.
        if (s.args.size() < verb->minArgs || s.args.size() > verb->maxArgs) return bad(Str("usage: ", verb->usage));
        bool b = false;
        if ((s.verb == Verb::Flag && !Flag(s.args[2], b)) || (s.verb == Verb::Active && !Flag(s.args[1], b)))
            return bad(Str("usage: ", verb->usage));
        // Class and field are resolved here, so a wrong name is known before the film starts and
        // the fade needs no lookup by name while it runs.
        if (s.verb == Verb::Fade) {
            const std::string& target = s.args[1];
            const size_t dot = target.find('.');
            if (dot == std::string::npos) return bad("\"" + target + "\" is not Class.field");
            s.fadeClass = Registry::Instance().Find(std::string_view(target).substr(0, dot));
            if (!s.fadeClass) return bad("no class \"" + target.substr(0, dot) + "\"");
            s.fadeField = s.fadeClass->FindField(std::string_view(target).substr(dot + 1));
            // A fade writes to one component, so static fields are turned away along with unknown
            // ones.
            if (!s.fadeField || s.fadeField->isStatic)
                return bad("class \"" + s.fadeClass->name + "\" has no field \"" + target.substr(dot + 1) + "\"");
            size_t need = 0;
            switch (s.fadeField->type) {
                case FieldType::Float: need = 1; break;
                case FieldType::Vector2: need = 2; break;
                case FieldType::Vector3: need = 3; break;
                case FieldType::Color: need = 4; break;
                default: return bad(Str("field \"", target, "\" is a ", FieldTypeName(s.fadeField->type),
                                        "; only numbers, vectors and colours fade"));
            }
            // At least three arguments are certain by now, so the subtraction cannot wrap around.
            // A colour needs all four of its numbers.
            if (s.args.size() - 2 != need) return bad(Str("field \"", target, "\" needs ", need, need == 1 ? " number" : " numbers"));
            float v[4] = {};
            for (size_t k = 0; k < need; ++k) {
                double d = 0;
                if (!Number(s.args[2 + k], d)) return bad("\"" + s.args[2 + k] + "\" is not a number");
                v[k] = static_cast<float>(d);
            }
            switch (s.fadeField->type) {
                case FieldType::Float: s.fadeTo = v[0]; break;
                case FieldType::Vector2: s.fadeTo = Vector2{v[0], v[1]}; break;
                case FieldType::Vector3: s.fadeTo = Vector3{v[0], v[1], v[2]}; break;
                // Can only be a colour: the switch above has refused every other type.
                default: s.fadeTo = Color{v[0], v[1], v[2], v[3]}; break;
            }
        }
        out.push_back(std::move(s));
    }
    return {};
}

std::string Sequence::ValidateSceneValues() const {
    std::vector<Step> parsed;
    if (std::string problem = Parse(steps, parsed); !problem.empty()) return problem;
    // Prefabs are files: a missing one is known now, not when the film gets there.
    for (const Step& s : parsed)
        if (s.verb == Verb::Spawn)
            if (auto prefab = Engine::Current().LoadPrefab(s.args[0]); !prefab)
                return Str("step ", s.index + 1, " \"", steps[s.index], "\": ", prefab.error());
    return {};
}

void Sequence::Start() {
    if (playOnStart) Play();
}

// Takes up a Play that came while the object was hidden. The mark is cleared first so that it
// starts the film once, not at every later enable.
void Sequence::OnEnable() {
    if (!playWhenShown_) return;
    playWhenShown_ = false;
    Play();
}

// Hiding the object ends the film for good: enabling it again does not resume it. If one of the
// film's own steps hides it, Tick sees the changed run_ and leaves its loop.
void Sequence::OnDisable() { Stop(); }

// Parses the steps anew at each call. The result is the latest end, not the end of the last step:
// 5 s from 0 and 1 s from 2 give 5. Steps that do not parse give 0.
double Sequence::duration() const {
    std::vector<Step> parsed;
    if (!Parse(steps, parsed).empty()) return 0;
    double end = 0;
    for (const Step& s : parsed) end = std::max(end, s.at + s.seconds);
    return end;
}

void Sequence::Play() {
    // Tick is still using a step inside parsed_, which a new parse would clear, so the request is
    // only noted here.
    if (stepping_) {
        restart_ = true;  // a step restarts its own film: done once the step is over
        return;
    }
    // Must come before Parse, as the old tweens point at the steps it clears, and before
    // playWhenShown_ is set, as Stop resets it.
    Stop();
    if (!isActiveAndEnabled()) {
        playWhenShown_ = true;  // scene values being read, or a hidden object: its objects are not there yet
        return;
    }
    if (std::string problem = Parse(steps, parsed_); !problem.empty()) {
        Log::Error(Str("Sequence on '", gameObject().name, "': ", problem));
        parsed_.clear();
        return;
    }
    // A fresh number per run lets a waiter tell a restarted film from the one it waits for.
    run_ = ++lastRun_;
    time_ = 0;
    next_ = 0;
    playFrame_ = engine().time().frameCount;
    // Steps at 0 s run within the call to Play, so a film made of instant steps alone can be over
    // when Play returns.
    Tick();
}

// Also withdraws a pending restart or a start put off until the object shows, so of a Play and a
// later Stop in the same step the Stop wins.
void Sequence::Stop() {
    playWhenShown_ = false;
    run_ = 0;
    tweens_.clear();
    restart_ = false;
}

Coroutine Sequence::PlayAndWait() {
    Play();
    const std::uint64_t run = run_;
    // Nothing to wait for: the steps did not parse, the object is hidden, or the film already
    // ended inside Play.
    if (run == 0) co_return;
    // The wait may outlive this component: it reads it through a reference, empty once it is gone.
    ComponentRef<Sequence> self(this);
    WaitCondition over = WaitUntil([self, run] { return !self || self->run_ != run; });  // named: see WaitUntil
    co_await over;
}

void Sequence::LateUpdate() {
    if (!isPlaying()) return;
    // The frame Play was called in does not count: a film started in Update begins at 0 s.
    if (engine().time().frameCount != playFrame_)
        time_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Tick();
}

void Sequence::Tick() {
    stepping_ = true;
    const std::uint64_t run = run_;  // a step may stop or restart this film
    // One long frame can run several steps, in list order: going from 1.0 to 1.5 s runs those at
    // 1.1 and 1.4. next_ moves on before the step runs, so no step runs twice in a run.
    while (next_ < parsed_.size() && parsed_[next_].at <= time_ + 1e-9 && run != 0 && run_ == run)
        RunStep(parsed_[next_++]);
    stepping_ = false;
    // Steps due at the same moment have still run by now. Play does its own Tick, hence the
    // return.
    if (restart_) {
        restart_ = false;
        Play();
        return;
    }
    if (run == 0 || run_ != run) return;
    // Moves, paths and fades first, then turns, so that a look wins over a move of the same object.
    for (int pass = 0; pass < 2; ++pass)
        for (Tween& t : tweens_)
            if (!t.done && (t.step->verb == Verb::Look) == (pass == 1)) Advance(t);
    std::erase_if(tweens_, [](const Tween& t) { return t.done; });
    // A look never marks itself done, since it goes on following its target after its seconds are
    // up. Such looks must not hold up the end of the film; they stop with it.
    const bool onlyLooks = std::all_of(tweens_.begin(), tweens_.end(), [this](const Tween& t) {
        return t.step->verb == Verb::Look && time_ + 1e-9 >= t.step->at + t.step->seconds;
    });
    if (next_ == parsed_.size() && onlyLooks) {
        run_ = 0;
        tweens_.clear();
    }
}

// Counts from 1, as Parse's messages do.
std::string Sequence::Describe(const Step& step) const {
    return Str("Sequence on ", gameObject().name, ", step ", step.index + 1);
}

GameObject* Sequence::Lookup(const std::string& name, const Step& step, bool includeInactive) const {
    // The "active" verb needs this, since the object it is to show is usually hidden.
    if (includeInactive) {
        GameObject* o = engine().FindIncludingInactive(name);
        if (!o) Log::Error(Str("'", name, "' not found (from '", Describe(step), "')"));
        return o;
    }
    return engine().FindRequired(name, Describe(step));
}

void Sequence::RunStep(const Step& step) {
    const std::vector<std::string>& a = step.args;
    auto animator = [&](GameObject& o) -> Animator* {
        Animator* anim = o.GetComponent<Animator>();
        if (!anim) Log::Warning(Str(Describe(step), ": '", o.name, "' has no Animator"));
        return anim;
    };
    switch (step.verb) {
        case Verb::Move:
        case Verb::Path:
        case Verb::Look:
        case Verb::Fade: {
            if (step.verb == Verb::Look)  // a new look on an object replaces its old one
                for (Tween& t : tweens_)
                    if (t.step->verb == Verb::Look && t.object == a[0]) t.done = true;
            // Comes after the loop above, so "none" ends the current look and starts nothing in
            // its place.
            if (step.verb == Verb::Look && a[1] == "none") return;
            GameObject* o = Lookup(a[0], step);
            if (!o) return;
            // The start position and rotation are taken now, when the step begins, not when the
            // film does. lastTime starts at the step's own time, so a path's first turn covers the
            // time since then.
            Tween t{&step, a[0], {}, {}, o->transform.position(), o->transform.rotation(), nullptr, {}, step.at, false};
            if (step.verb == Verb::Path) {
                // Points are fixed here, and lengths[i] is the way from the start to points[i]: a
                // first point 3 away and a second 4 further give 0, 3, 7. Objects that move later
                // do not bend the path, whereas a move reads its target every frame.
                t.points.push_back(t.fromPosition);
                t.lengths.push_back(0);
                for (size_t i = 1; i < a.size(); ++i) {
                    GameObject* p = Lookup(a[i], step);
                    if (!p) return;
                    t.lengths.push_back(t.lengths.back() + Vector3::Distance(t.points.back(), p->transform.position()));
                    t.points.push_back(p->transform.position());
                }
            }
            if (step.verb == Verb::Fade) {
                // Where several components have that class, the last one is faded.
                for (const auto& c : o->components())
                    if (c->classInfo() == step.fadeClass) t.fadeTarget = c.get();
                if (!t.fadeTarget) {
                    Log::Warning(Str(Describe(step), ": '", o->name, "' has no ", step.fadeClass->name));
                    return;
                }
                // Starts from the value the field has now, so a fade carries on from wherever an
                // earlier one left it.
                t.fadeFrom = step.fadeField->get(t.fadeTarget.get());
            }
            // Instant steps join the list too: Tick clears them out as done, while an instant look
            // stays and keeps following.
            tweens_.push_back(std::move(t));
            // A step of no duration takes effect at once.
            if (step.seconds <= 0) Advance(tweens_.back());
            return;
        }
        case Verb::Flag:
            if (GameObject* o = Lookup(a[0], step))
                if (Animator* anim = animator(*o)) anim->SetBool(a[1], a[2] == "true");
            return;
        case Verb::Pose:
            if (GameObject* o = Lookup(a[0], step))
                if (Animator* anim = animator(*o)) anim->PlayOnce(a[1]);
            return;
        case Verb::Sound:
            // Any component with a registered "Play" action answers, a Sequence included, so
            // "sound" also starts a film on that object.
            if (GameObject* o = Lookup(a[0], step))
                if (CallOn(*o, "Play", {}) == 0) Log::Warning(Str(Describe(step), ": '", o->name, "' has nothing to play"));
            return;
        case Verb::Action:
            if (GameObject* o = Lookup(a[0], step))
                if (CallOn(*o, a[1], a.size() > 2 ? a[2] : std::string()) == 0)
                    Log::Warning(Str(Describe(step), ": '", o->name, "' has no action '", a[1], "'"));
            return;
        case Verb::Active:
            if (GameObject* o = Lookup(a[0], step, true)) o->SetActive(a[1] == "true");
            return;
        // Goes to the components of this object first, then to onEvent. The warning appears only
        // when neither takes it.
        case Verb::Event: {
            const int called = CallOn(gameObject(), a[0], {});
            if (onEvent) onEvent(a[0]);
            else if (called == 0) Log::Warning(Str(Describe(step), ": nothing takes the event '", a[0], "'"));
            return;
        }
        case Verb::Spawn: {
            GameObject* at = a.size() > 1 ? Lookup(a[1], step) : nullptr;
            // A missing place cancels the spawn rather than letting the object appear somewhere
            // else.
            if (a.size() > 1 && !at) return;
            if (at) engine().Instantiate(a[0], at->transform.position(), at->transform.rotation());
            else engine().Instantiate(a[0]);
            return;
        }
        case Verb::Play:
            if (GameObject* o = Lookup(a[0], step)) {
                Sequence* other = o->GetComponent<Sequence>();
                if (!other) Log::Warning(Str(Describe(step), ": '", o->name, "' has no Sequence"));
                else if (other == this) Log::Warning(Str(Describe(step), ": a film does not play itself"));
                else other->Play();
            }
            return;
    }
}

// A step at 2 s lasting 4 s is at 0.25 when the clock shows 3 s. The cap at 1 makes the last frame
// land on the end value even if the frame overshoots, and the tween is marked done only after that
// value is applied.
void Sequence::Advance(Tween& t) {
    const float progress = t.step->seconds > 0 ? static_cast<float>((time_ - t.step->at) / t.step->seconds) : 1.0f;
    if (!Apply(t, std::min(progress, 1.0f))) {
        t.done = true;
        return;
    }
    if (progress >= 1 && t.step->verb != Verb::Look) t.done = true;
}

bool Sequence::Apply(Tween& t, float progress) {
    if (t.step->verb == Verb::Fade) {
        Behaviour* target = t.fadeTarget.get();
        if (!target) {
            Log::Warning(Str(Describe(*t.step), ": '", t.object, "' is gone; its fade ends"));
            return false;
        }
        t.step->fadeField->set(target, Blend(t.fadeFrom, t.step->fadeTo, progress));
        return true;
    }
    // Looked up by name at every call, so an object destroyed in mid-move ends the tween instead
    // of leaving a stale pointer.
    GameObject* o = engine().Find(t.object);
    if (!o) {
        Log::Warning(Str(Describe(*t.step), ": '", t.object, "' is gone; its move ends"));
        return false;
    }
    Transform& tr = o->transform;
    const float e = t.step->linear ? std::clamp(progress, 0.0f, 1.0f) : Ease(progress);
    switch (t.step->verb) {
        case Verb::Move: {
            GameObject* target = engine().Find(t.step->args[1]);
            if (!target) {
                Log::Error(Str("'", t.step->args[1], "' not found (from '", Describe(*t.step), "')"));
                return false;
            }
            tr.SetPosition(Vector3::Lerp(t.fromPosition, target->transform.position(), e));
            tr.SetRotation(Quaternion::Slerp(t.fromRotation, target->transform.rotation(), e));
            return true;
        }
        case Verb::Path: {
            // With lengths 0, 3, 7 and e = 0.5, `along` is 3.5, so i stops at 2 and k is 0.5 / 4 =
            // 0.125. Speed is thus even over the whole path, apart from the easing, however
            // unequal its pieces.
            const float along = t.lengths.back() * e;
            size_t i = 1;
            while (i + 1 < t.points.size() && t.lengths[i] < along) ++i;
            const float span = t.lengths[i] - t.lengths[i - 1];
            // Two points in the same place give a piece of no length, which counts as passed.
            const float k = span > 0 ? (along - t.lengths[i - 1]) / span : 1.0f;
            tr.SetPosition(Vector3::Lerp(t.points[i - 1], t.points[i], k));
            // Turn, about the vertical only, towards the way it goes, as a walker would.
            Vector3 heading = t.points[i] - t.points[i - 1];
            Vector3 facing = tr.forward();
            heading.y = facing.y = 0;
            // On a vertical piece, or when facing straight up or down, no horizontal direction is
            // left to turn by, so the rotation stays as it is.
            if (heading.sqrMagnitude() > 1e-8f && facing.sqrMagnitude() > 1e-8f) {
                heading = heading.normalized();
                facing = facing.normalized();
                // The signed angle between the two flattened directions: facing +z and heading +x
                // gives +90 degrees.
                const float yaw = std::atan2(facing.z * heading.x - facing.x * heading.z, Vector3::Dot(facing, heading));
                // At 360 degrees a second a frame of 0.02 s turns by at most 7.2 degrees, so
                // corners are rounded off instead of snapped.
                const float maxTurn = kPathTurnSpeed * static_cast<float>(time_ - t.lastTime);
                const float turn = std::clamp(yaw * Mathf::Rad2Deg, -maxTurn, maxTurn);
                tr.SetRotation(Quaternion::AngleAxis(turn, Vector3::up()) * tr.rotation());
            }
            // Updated even when no turn was made, so time spent on a vertical piece does not add
            // up to one sudden turn.
            t.lastTime = time_;
            return true;
        }
        case Verb::Look: {
            GameObject* target = engine().Find(t.step->args[1]);
            if (!target) {
                Log::Error(Str("'", t.step->args[1], "' not found (from '", Describe(*t.step), "')"));
                return false;
            }
            const Vector3 towards = target->transform.position() - tr.position();
            // In the same place there is no direction to look in; the look waits and goes on once
            // the two are apart.
            if (towards.sqrMagnitude() < 1e-8f) return true;
            const Quaternion facing = Quaternion::LookRotation(towards.normalized());
            // After its seconds are up the look takes the exact direction every frame, which keeps
            // it on a moving target.
            tr.SetRotation(e >= 1 ? facing : Quaternion::Slerp(t.fromRotation, facing, e));
            return true;
        }
        default: return false;
    }
}

// The static initialiser runs once, so repeated calls register nothing twice. "Play" and "Stop"
// are the names by which CallOn finds these methods, so film steps depend on them.
void RegisterSequenceComponent() {
    static const bool done = [] {
        Registry::Instance()
            .Add<Sequence>("Sequence")
            .Section("sequence")
            .Field("steps", &Sequence::steps)
            .Field("playOnStart", &Sequence::playOnStart)
            .Field("unscaledTime", &Sequence::unscaledTime)
            .Property("playing", &Sequence::isPlaying, &Sequence::SetPlaying)
            .Action("Play", &Sequence::Play)
            .Action("Stop", &Sequence::Stop);
        return true;
    }();
    (void)done;
}

}  // namespace hush
