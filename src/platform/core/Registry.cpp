/*
 * Stores a description of each registered class and finds it again by name, type or scene-file
 * key. The builders in the header get an entry from NewClass and fill in its fields and actions;
 * lookups then return pointers to entries the registry owns. The other functions here turn field
 * values and types into text and run an action from a text argument.
 */
#include "platform/core/Registry.h"

#include <cassert>
#include <charconv>
#include <cstdio>

#include "platform/core/Log.h"

namespace hush {

const char* FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Bool: return "bool";
        case FieldType::Int: return "int";
        case FieldType::Float: return "float";
        case FieldType::String: return "string";
        case FieldType::Vector2: return "Vector2";
        case FieldType::Vector3: return "Vector3";
        case FieldType::Color: return "Color";
        case FieldType::Object: return "object reference";
        case FieldType::ObjectList: return "list of object references";
        case FieldType::Component: return "component reference";
        case FieldType::StringList: return "list of strings";
    }
    return "?";
}

// The result points into the `fields` vector, so adding a field to the class can invalidate it.
const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const ActionInfo* ClassInfo::FindAction(std::string_view actionName) const {
    for (const ActionInfo& a : actions)
        if (a.name == actionName) return &a;
    return nullptr;
}

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

ClassInfo& Registry::NewClass(std::string name, std::type_index type) {
    assert(!byName_.count(name) && "class registered twice");
    // Each entry has its own heap allocation, so the pointers in both maps and the returned
    // reference stay valid when classes_ grows.
    auto info = std::make_unique<ClassInfo>();
    info->name = std::move(name);
    info->type = type;
    ClassInfo& ref = *info;
    byName_[ref.name] = &ref;
    byType_[type] = &ref;
    classes_.push_back(std::move(info));
    return ref;
}

const ClassInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::FindSection(std::string_view key) const {
    // Classes without a section are skipped, so an empty key finds nothing rather than the first
    // such class.
    for (const auto& c : classes_)
        if (!c->section.empty() && c->section == key) return c.get();
    return nullptr;
}

namespace {
std::string FormatFloat(float f) {
    // Negative zero compares equal to 0.0f, so this assignment replaces it with positive zero.
    if (f == 0.0f) f = 0.0f;  // no "-0" in printed values
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // whatever the locale: 0.1f gives "0.1".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}
}  // namespace

// Picks the overload for the alternative the variant holds. Numbers of a vector or colour are
// joined by spaces, so (1, 0.5, 0) becomes 1 0.5 0; strings are quoted, but quotes inside them are
// not escaped.
std::string FormatFieldValue(const FieldValue& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FormatFloat(f); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(Vector2 v) const { return FormatFloat(v.x) + " " + FormatFloat(v.y); }
        std::string operator()(Vector3 v) const {
            return FormatFloat(v.x) + " " + FormatFloat(v.y) + " " + FormatFloat(v.z);
        }
        std::string operator()(Color c) const {
            return FormatFloat(c.r) + " " + FormatFloat(c.g) + " " + FormatFloat(c.b) + " " + FormatFloat(c.a);
        }
        std::string operator()(GameObject* o) const { return o ? "\"" + o->name + "\"" : "null"; }
        std::string operator()(const ObjectList& list) const {
            std::string out = "[";
            for (size_t i = 0; i < list.size(); ++i)
                out += (i ? ", " : "") + (*this)(list[i]);
            return out + "]";
        }
        // A component is shown by the name of its object, not by its class.
        std::string operator()(Behaviour* b) const { return b ? "\"" + b->gameObject().name + "\"" : "null"; }
        std::string operator()(const StringList& list) const {
            std::string out = "[";
            for (size_t i = 0; i < list.size(); ++i) out += (i ? ", \"" : "\"") + list[i] + "\"";
            return out + "]";
        }
    };
    return std::visit(Visitor{}, value);
}

namespace detail {
void ReportBadEnumName(std::string_view name, const char* const* names, std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) list += Str(i ? ", \"" : "\"", names[i], "\"");
    Log::Error(Str("\"", name, "\" is not one of ", list, "; the value is unchanged"));
}
}  // namespace detail

// The target must be an instance of the class that registered the action, since the stored wrapper
// casts it unchecked; static actions ignore it.
bool CallAction(const ActionInfo& action, Behaviour* target, std::string_view argument) {
    int number = 0;
    // An empty argument skips the conversion, so an int action then receives 0.
    if (action.arg == ActionArg::Int && !argument.empty()) {
        auto [ptr, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), number);
        // from_chars stops at the first character that does not fit, so the end must be checked
        // too: "12x" parses as 12 but leaves "x" and is refused. A number too large for int fails
        // through ec.
        if (ec != std::errc() || ptr != argument.data() + argument.size()) {
            Log::Error(Str("action '", action.name, "' needs an int argument, got \"", argument, "\""));
            return false;
        }
    }
    // Number and text are both passed whatever the kind; the wrapper made at registration uses the
    // one its method takes.
    action.call(target, number, std::string(argument));
    return true;
}

}  // namespace hush
