/*
 * Turns onClick text into calls on components. ParseBinding splits and checks one entry; the load
 * check, Start and ParseBindings all go through it, so RunBinding can count on a known class and
 * action. A press stores its pointer id, moves update whether that pointer is over the button, and
 * its release there leads to Click, which refreshes the parsed list before running it. Targets are
 * kept by name and looked up anew for each call on an object.
 */
#include "platform/ui/Button.h"

#include <charconv>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"

namespace hush::ui {

namespace {
GameObject* FindTarget(Engine& engine, const std::string& name) {
    // The wider search runs only when Find gives nothing, so a button can still reach an inactive
    // object, such as a closed panel.
    if (GameObject* o = engine.Find(name)) return o;
    return engine.FindIncludingInactive(name);
}

Behaviour* FindComponent(const GameObject& object, const ClassInfo& cls) {
    for (const auto& c : object.components()) {
        const Behaviour& b = *c;
        // Matches by class info or by exact dynamic type, so the type test does not accept a
        // subclass. The first match in component order wins.
        if (c->classInfo() == &cls || std::type_index(typeid(b)) == cls.type) return c.get();
    }
    return nullptr;
}
}  // namespace

// On failure `out` may be partly filled, so callers use it only when the returned text is empty.
std::string Button::ParseBinding(const std::string& entry, ButtonBinding& out) {
    size_t a = entry.find('/');
    // A missing slash is passed along as npos; searching from npos + 1 would wrap to 0 and find
    // the first slash again.
    size_t b = a == std::string::npos ? a : entry.find('/', a + 1);
    size_t c = b == std::string::npos ? b : entry.find('/', b + 1);
    if (b == std::string::npos)
        return Str("\"", entry, "\" must read Object/Component/Action or Object/Component/Action/argument");
    out.object = entry.substr(0, a);
    // "Door/Lock/Open/a/b" has slashes at 4, 9 and 14: the component is 4 characters from 5, the
    // action 4 from 10, and the argument is "a/b".
    out.component = entry.substr(a + 1, b - a - 1);
    out.action = entry.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
    out.argument = c == std::string::npos ? std::string() : entry.substr(c + 1);
    if (out.object.empty() || out.component.empty() || out.action.empty())
        return Str("\"", entry, "\" has an empty object, component or action name");
    const ClassInfo* cls = Registry::Instance().Find(out.component);
    if (!cls) return Str("\"", entry, "\": unknown class \"", out.component, "\"");
    const ActionInfo* action = cls->FindAction(out.action);
    if (!action) return Str("\"", entry, "\": class \"", out.component, "\" has no action \"", out.action, "\"");
    if (action->arg == ActionArg::Int) {
        int value = 0;
        const char* end = out.argument.data() + out.argument.size();
        // The number is only checked here; the binding keeps the text. "12x" stops before the end
        // and a value too large for int sets ec, so both are refused.
        auto [ptr, ec] = std::from_chars(out.argument.data(), end, value);
        if (out.argument.empty() || ec != std::errc() || ptr != end)
            return Str("\"", entry, "\": action \"", out.action, "\" needs an int argument");
    } else if (action->arg == ActionArg::None && c != std::string::npos) {
        // Tests for the slash, not the text, so a trailing slash with nothing after it is refused
        // too.
        return Str("\"", entry, "\": action \"", out.action, "\" takes no argument");
    }
    return {};
}

std::string Button::ValidateSceneValues() const {
    ButtonBinding b;
    for (size_t i = 0; i < onClick.size(); ++i) {
        std::string problem = ParseBinding(onClick[i], b);
        if (!problem.empty()) return Str("onClick[", i, "] ", problem);
    }
    return {};
}

void Button::Start() {
    ButtonBinding b;
    for (const std::string& entry : onClick) {
        if (!ParseBinding(entry, b).empty()) continue;  // reported at load; code-made bindings fail at click
        const ClassInfo* cls = Registry::Instance().Find(b.component);
        // A static action needs no object, so there is nothing to look for.
        if (cls->FindAction(b.action)->isStatic) continue;
        GameObject* target = FindTarget(engine(), b.object);
        if (!target)
            Log::Warning(Str("Button \"", gameObject().name, "\": onClick object \"", b.object, "\" not found"));
        else if (!FindComponent(*target, *cls))
            Log::Warning(Str("Button \"", gameObject().name, "\": object \"", b.object, "\" has no ", b.component));
    }
}

void Button::OnDestroy() {
    if (EventSystem* es = engine().GetSystem<EventSystem>()) es->Forget(&gameObject());
}

Color Button::tint() const {
    // Not being interactable outranks a press that is still held.
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

void Button::OnUiPointerDown(const PointerEvent& e) {
    // A second pointer takes the button over; the first one's moves and release are then ignored.
    pressedBy_ = e.pointerId;
    pointerOver_ = true;
}

void Button::OnUiPointerMove(const PointerEvent& e) {
    if (e.pointerId != pressedBy_) return;
    pointerOver_ = e.overSelf;
}

void Button::OnUiPointerUp(const PointerEvent& e) {
    if (e.pointerId != pressedBy_) return;
    // The press ends before Click runs, so actions already see the button as released.
    pressedBy_ = kNoPointer;
    pointerOver_ = false;
    if (e.overSelf) Click();
}

// Bindings are parsed once and again only when code changes onClick, so a click does not allocate.
void Button::ParseBindings() {
    if (onClick == parsedFrom_) return;
    // Stored before parsing, so a bad entry is logged once per change of onClick and not at each
    // click.
    parsedFrom_ = onClick;
    bindings_.clear();
    for (size_t i = 0; i < onClick.size(); ++i) {
        ButtonBinding b;
        std::string problem = ParseBinding(onClick[i], b);
        // Bad entries are left out, so positions in bindings_ can differ from those in onClick;
        // the message gives the onClick index.
        if (!problem.empty()) Log::Error(Str("Button \"", gameObject().name, "\": onClick[", i, "] ", problem));
        else bindings_.push_back(std::move(b));
    }
}

bool Button::Click() {
    // Checked once, at the release: a button switched off while held does not click, but one
    // switched off by its own first binding still runs the rest.
    if (!interactable || !isActiveAndEnabled()) return false;
    // A binding may destroy this button (a panel closing itself); outside a frame that must wait.
    Engine::DeferDestroys defer(engine());
    // Needed for clicks made from code, which have no press to select the button.
    EventSystem::Of(engine()).SetSelected(&gameObject());
    ParseBindings();
    for (size_t i = 0; i < bindings_.size(); ++i) RunBinding(bindings_[i]);
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
    return true;
}

void Button::RunBinding(const ButtonBinding& b) {
    // Neither lookup is tested for null because only entries that passed ParseBinding reach
    // bindings_.
    const ClassInfo* cls = Registry::Instance().Find(b.component);
    const ActionInfo* action = cls->FindAction(b.action);
    if (action->isStatic) {
        CallAction(*action, nullptr, b.argument);
        return;
    }
    GameObject* target = FindTarget(engine(), b.object);
    Behaviour* component = target ? FindComponent(*target, *cls) : nullptr;
    if (!component) {
        Log::Error(Str("Button \"", gameObject().name, "\": cannot call ", b.component, ".", b.action, " on \"",
                       b.object, "\": ", target ? "the object has no such component" : "no such object"));
        return;
    }
    CallAction(*action, component, b.argument);
}

}  // namespace hush::ui
