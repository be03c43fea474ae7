#pragma once
// The one registry of classes: every behaviour registers, once, the scene values it reads (fields by name
// and type) and the public actions it offers. Scene and prefab loading, UI button bindings, host messages
// and scenario files all go through it, so a field is declared in exactly one place:
//
//   void Door::Register(Registry& r) {
//       r.Add<Door>("Door").Field("KeyName", &Door::KeyName).Action("OpenClose", &Door::OpenClose);
//   }
//
// Object fields may be GameObject* or, for anything kept across frames, ObjectRef / ObjectRefList /
// ComponentRef<T> (they read as empty once the object is gone); all of them load from object names.
// Enum fields are read and written by name (EnumNames.h).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"

namespace hush {

enum class FieldType { Bool, Int, Float, String, Vector2, Vector3, Color, Object, ObjectList, Component, StringList };
const char* FieldTypeName(FieldType type);

using ObjectList = std::vector<GameObject*>;
using StringList = std::vector<std::string>;
// Alternatives in FieldType order.
using FieldValue = std::variant<bool, int, float, std::string, Vector2, Vector3, Color, GameObject*, ObjectList,
                                Behaviour*, StringList>;

struct FieldInfo {
    std::string name;
    FieldType type = FieldType::Int;
    bool isStatic = false;
    std::vector<std::string> allowed;  // for strings: the accepted values, when not empty
    std::type_index refType = typeid(void);  // for component references: the class referred to
    std::function<FieldValue(const Behaviour*)> get;
    std::function<void(Behaviour*, const FieldValue&)> set;
    std::function<Behaviour*(const GameObject&)> findComponent;  // for component references
};

enum class ActionArg { None, Int, String };

struct ActionInfo {
    std::string name;
    ActionArg arg = ActionArg::None;
    bool isStatic = false;
    std::function<void(Behaviour*, int, const std::string&)> call;
};

class ClassInfo {
public:
    std::string name;
    std::string section;  // scene-file key that stands for this component ("collider"), or empty
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Behaviour>()> create;  // empty for classes with statics only
    std::vector<FieldInfo> fields;
    std::vector<ActionInfo> actions;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const ActionInfo* FindAction(std::string_view actionName) const;
};

namespace detail {
template <class E, class = void> struct HasEnumNames : std::false_type {};
template <class E> struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};
template <class M> constexpr bool IsNamedEnum = std::is_enum_v<M> && HasEnumNames<M>::value;

template <class M> struct FieldTraits;
template <> struct FieldTraits<bool> { static constexpr FieldType type = FieldType::Bool; };
template <> struct FieldTraits<int> { static constexpr FieldType type = FieldType::Int; };
template <> struct FieldTraits<float> { static constexpr FieldType type = FieldType::Float; };
template <> struct FieldTraits<std::string> { static constexpr FieldType type = FieldType::String; };
template <> struct FieldTraits<Vector2> { static constexpr FieldType type = FieldType::Vector2; };
template <> struct FieldTraits<Vector3> { static constexpr FieldType type = FieldType::Vector3; };
template <> struct FieldTraits<Color> { static constexpr FieldType type = FieldType::Color; };
template <> struct FieldTraits<GameObject*> { static constexpr FieldType type = FieldType::Object; };
template <> struct FieldTraits<ObjectList> { static constexpr FieldType type = FieldType::ObjectList; };
template <> struct FieldTraits<ObjectRef> { static constexpr FieldType type = FieldType::Object; };
template <> struct FieldTraits<ObjectRefList> { static constexpr FieldType type = FieldType::ObjectList; };
template <> struct FieldTraits<StringList> { static constexpr FieldType type = FieldType::StringList; };

// The component class a field refers to: T for T* and for ComponentRef<T>.
template <class M> struct ComponentOf { using type = void; };
template <class T> struct ComponentOf<T*> { using type = std::conditional_t<std::is_base_of_v<Behaviour, T>, T, void>; };
template <class T> struct ComponentOf<ComponentRef<T>> { using type = T; };

template <class M>
constexpr bool IsComponentRef = !std::is_void_v<typename ComponentOf<M>::type>;

template <class M>
constexpr FieldType TypeOf() {
    if constexpr (IsComponentRef<M>) return FieldType::Component;
    else if constexpr (IsNamedEnum<M>) return FieldType::String;
    else return FieldTraits<M>::type;
}

// The enum value of a name; false when the name is not one of the enum's.
template <class E>
bool EnumFromName(std::string_view name, E& out) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}
void ReportBadEnumName(std::string_view name, const char* const* names, std::size_t count);

// Values pass through the registry as plain pointers; references store them as handles.
template <class M>
FieldValue ToValue(const M& m) {
    if constexpr (IsNamedEnum<M>) {
        const auto& names = EnumNames<M>::names;
        const auto i = static_cast<std::size_t>(m);
        return std::string(i < names.size() ? names[i] : "?");
    } else if constexpr (IsComponentRef<M> && std::is_pointer_v<M>) return static_cast<Behaviour*>(m);
    else if constexpr (IsComponentRef<M>) return static_cast<Behaviour*>(m.get());
    else if constexpr (std::is_same_v<M, ObjectRef>) return m.get();
    else if constexpr (std::is_same_v<M, ObjectRefList>) {
        ObjectList list;
        list.reserve(m.size());
        for (const ObjectRef& r : m) list.push_back(r.get());
        return list;
    } else return m;
}

template <class M>
M FromValue(const FieldValue& v) {
    if constexpr (IsComponentRef<M>) {
        using T = typename ComponentOf<M>::type;
        return M(dynamic_cast<T*>(std::get<Behaviour*>(v)));
    } else if constexpr (std::is_same_v<M, ObjectRef>) {
        return ObjectRef(std::get<GameObject*>(v));
    } else if constexpr (std::is_same_v<M, ObjectRefList>) {
        const ObjectList& list = std::get<ObjectList>(v);
        return ObjectRefList(list.begin(), list.end());
    } else return std::get<M>(v);
}

// Writes a registry value into a member; an enum name outside its list leaves the member as it was.
template <class M, class Write>
void Assign(const FieldValue& v, Write write) {
    if constexpr (IsNamedEnum<M>) {
        M e{};
        const auto& names = EnumNames<M>::names;
        if (EnumFromName(std::get<std::string>(v), e)) write(e);
        else ReportBadEnumName(std::get<std::string>(v), names.data(), names.size());
    } else {
        write(FromValue<M>(v));
    }
}

template <class M>
void FillRef(FieldInfo& f) {
    if constexpr (IsNamedEnum<M>) {
        for (const char* n : EnumNames<M>::names) f.allowed.emplace_back(n);
    }
    if constexpr (IsComponentRef<M>) {
        using T = typename ComponentOf<M>::type;
        f.refType = typeid(T);
        f.findComponent = [](const GameObject& o) -> Behaviour* { return o.GetComponent<T>(); };
    }
}
}  // namespace detail

template <class C>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A scene value stored in a member of the component.
    template <class M>
    ClassBuilder& Field(std::string name, M C::*member) {
        FieldInfo& f = NewField(std::move(name), detail::TypeOf<M>(), false);
        f.get = [member](const Behaviour* b) { return detail::ToValue<M>(static_cast<const C*>(b)->*member); };
        detail::FillRef<M>(f);
        f.set = [member](Behaviour* b, const FieldValue& v) {
            detail::Assign<M>(v, [&](M m) { static_cast<C*>(b)->*member = std::move(m); });
        };
        return *this;
    }
    // A value read and written through the component's own accessors (for values with side effects).
    template <class M>
    ClassBuilder& Property(std::string name, M (C::*getter)() const, void (C::*setter)(M)) {
        FieldInfo& f = NewField(std::move(name), detail::TypeOf<M>(), false);
        f.get = [getter](const Behaviour* b) { return detail::ToValue<M>((static_cast<const C*>(b)->*getter)()); };
        detail::FillRef<M>(f);
        f.set = [setter](Behaviour* b, const FieldValue& v) {
            detail::Assign<M>(v, [&](M m) { (static_cast<C*>(b)->*setter)(std::move(m)); });
        };
        return *this;
    }
    // A process-wide value (a static field of the class).
    template <class M>
    ClassBuilder& Static(std::string name, M* variable) {
        FieldInfo& f = NewField(std::move(name), detail::TypeOf<M>(), true);
        f.get = [variable](const Behaviour*) { return detail::ToValue<M>(*variable); };
        detail::FillRef<M>(f);
        f.set = [variable](Behaviour*, const FieldValue& v) {
            detail::Assign<M>(v, [&](M m) { *variable = std::move(m); });
        };
        return *this;
    }
    // Restricts the last string field to the given values.
    ClassBuilder& OneOf(std::vector<std::string> values) {
        info_.fields.back().allowed = std::move(values);
        return *this;
    }

    ClassBuilder& Action(std::string name, void (C::*fn)()) {
        return AddAction(std::move(name), ActionArg::None, false,
                         [fn](Behaviour* b, int, const std::string&) { (static_cast<C*>(b)->*fn)(); });
    }
    ClassBuilder& Action(std::string name, void (C::*fn)(int)) {
        return AddAction(std::move(name), ActionArg::Int, false,
                         [fn](Behaviour* b, int i, const std::string&) { (static_cast<C*>(b)->*fn)(i); });
    }
    ClassBuilder& Action(std::string name, void (C::*fn)(const std::string&)) {
        return AddAction(std::move(name), ActionArg::String, false,
                         [fn](Behaviour* b, int, const std::string& s) { (static_cast<C*>(b)->*fn)(s); });
    }
    ClassBuilder& StaticAction(std::string name, void (*fn)()) {
        return AddAction(std::move(name), ActionArg::None, true, [fn](Behaviour*, int, const std::string&) { fn(); });
    }
    // The scene-file key that stands for this component, e.g. "collider": { ... }.
    ClassBuilder& Section(std::string key) {
        info_.section = std::move(key);
        return *this;
    }
    // Copies the fields and actions already registered for a base class.
    ClassBuilder& Inherit(const ClassInfo& base) {
        for (const FieldInfo& f : base.fields)
            if (!info_.FindField(f.name)) info_.fields.push_back(f);
        for (const ActionInfo& a : base.actions)
            if (!info_.FindAction(a.name)) info_.actions.push_back(a);
        return *this;
    }

private:
    FieldInfo& NewField(std::string name, FieldType type, bool isStatic);
    ClassBuilder& AddAction(std::string name, ActionArg arg, bool isStatic,
                            std::function<void(Behaviour*, int, const std::string&)> call);
    ClassInfo& info_;
};

class Registry {
public:
    static Registry& Instance();

    // Registers class C under `name`; C is a Behaviour (a component) or any class with statics only.
    template <class C>
    ClassBuilder<C> Add(std::string name) {
        ClassInfo& info = NewClass(std::move(name), typeid(C));
        if constexpr (std::is_base_of_v<Behaviour, C> && std::is_default_constructible_v<C> &&
                      !std::is_abstract_v<C>) {
            info.create = [] { return std::unique_ptr<Behaviour>(std::make_unique<C>()); };
        }
        ClassBuilder<C> builder(info);
        if constexpr (std::is_base_of_v<Behaviour, C>) builder.template Property<bool>("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
        return builder;
    }

    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* Find(std::type_index type) const;
    const ClassInfo* FindSection(std::string_view key) const;
    // Classes that have a field or action of this name, for messages.
    const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }

private:
    ClassInfo& NewClass(std::string name, std::type_index type);
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::map<std::string, ClassInfo*, std::less<>> byName_;
    std::map<std::type_index, ClassInfo*> byType_;
};

template <class C>
FieldInfo& ClassBuilder<C>::NewField(std::string name, FieldType type, bool isStatic) {
    FieldInfo* existing = const_cast<FieldInfo*>(info_.FindField(name));
    if (existing) *existing = FieldInfo{};  // a derived class redefines an inherited field
    FieldInfo& f = existing ? *existing : info_.fields.emplace_back();
    f.name = std::move(name);
    f.type = type;
    f.isStatic = isStatic;
    return f;
}

template <class C>
ClassBuilder<C>& ClassBuilder<C>::AddAction(std::string name, ActionArg arg, bool isStatic,
                                            std::function<void(Behaviour*, int, const std::string&)> call) {
    info_.actions.push_back(ActionInfo{std::move(name), arg, isStatic, std::move(call)});
    return *this;
}

// Text form of a value, as scenario files print and compare it.
std::string FormatFieldValue(const FieldValue& value);

// Calls a registered action on a component, converting the text argument; false (with an error log)
// when the action needs an int and the text is not one.
bool CallAction(const ActionInfo& action, Behaviour* target, std::string_view argument);

}  // namespace hush
