/*
 * Turns the JSON text of a scene or prefab into a list of owned objects, or into a message that
 * starts with file, line and column. Building runs in passes: objects and components are staged
 * while parent names and field values are queued, then parents are linked, values set and
 * components validated. The queues let an entry refer to something written further down. A prefab
 * placement runs a nested build and adds its objects to the same staged list.
 */
#include "platform/core/SceneLoader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/JsonLocation.h"
#include "platform/core/JsonText.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace hush {

using Json = nlohmann::ordered_json;
using Path = std::vector<std::string>;

Result<std::shared_ptr<const SceneData>> SceneData::Load(const std::string& file) {
    Result<std::string> text = ReadTextWithin(file, kSceneJsonLimits.maxBytes);
    if (!text) return Error{text.error()};
    return Parse(file, std::move(text.value()));
}

Result<std::shared_ptr<const SceneData>> SceneData::Parse(std::string file, std::string text) {
    auto data = std::make_shared<SceneData>();
    data->file_ = std::move(file);
    // The text moves in before parsing because parse errors and, later, Where compute positions
    // from this stored copy.
    data->text_ = std::move(text);
    JsonParseError problem;
    Result<Json> doc = ParseJsonWithin(data->text_, kSceneJsonLimits, &problem);
    if (!doc) {
        TextPosition p = PositionOfOffset(data->text_, problem.offset);
        return Error{Str(data->file_, ":", p.line, ":", p.column, ": ", problem.what)};
    }
    data->doc_ = std::move(doc.value());
    return std::shared_ptr<const SceneData>(std::move(data));
}

// The parsed document carries no positions, so the path is looked up in the text again, just when
// an error is reported.
std::string SceneData::Where(const Path& path) const {
    TextPosition p = LocateJsonValue(text_, path);
    return Str(file_, ":", p.line, ":", p.column);
}

namespace {

// Signed and unsigned both read as int, because the parser stores 5 as unsigned and -5 as signed.
const char* JsonKind(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "int";
        case Json::value_t::number_float: return "float";
        case Json::value_t::string: return "string";
        case Json::value_t::array: return "array";
        case Json::value_t::object: return "object";
        default: return "value";
    }
}

// Numbers beyond the range of the field's type are refused rather than converted (which is undefined).
bool ToFloat(const Json& v, float& out) {
    // The range test runs on the double: 1e39 is finite there but above the largest float, about
    // 3.4e38, so it is refused and out stays untouched.
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool ToInt(const Json& v, int& out) {
    // Unsigned must be tested first, since is_number_integer is true for it too. Comparing as
    // unsigned keeps 18446744073709551615 from turning into -1 and passing as an int.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    } else if (!v.is_number_integer()) {
        return false;
    } else {
        std::int64_t n = v.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    }
    out = static_cast<int>(v.get<std::int64_t>());
    return true;
}

Path Append(Path p, std::string token) {
    p.push_back(std::move(token));
    return p;
}

// A field value waiting for the file's objects to be staged and linked. The pointers are borrowed:
// value points into the SceneData document, which must outlive the queue.
struct PendingValue {
    Behaviour* component;
    const ClassInfo* cls;
    const FieldInfo* field;
    const Json* value;
    Path path;
    std::string objectName;
};

// Parents given by name wait here because they may stand below their child; nested children are
// linked at once by ReadObject.
struct PendingParent {
    GameObject* object;
    std::string parentName;
    Path path;
};

}  // namespace

// Working state of one build. Run moves the objects out at the end, so an instance serves one
// call; after a failure they are destroyed with it.
class SceneBuilder::Impl {
public:
    // A scene build replaces the running scene; a prefab build places a copy into it.
    Impl(Engine& engine, const SceneData& data, const std::string& prefabPath, bool replacesScene)
        : engine_(engine), data_(data), prefabPath_(prefabPath), replacesScene_(replacesScene) {}

    // The order of passes matters: linking needs the objects staged, the root count needs final
    // parents, references need their targets to exist, and validation needs the values set. The
    // first failure ends the build.
    Result<std::vector<std::unique_ptr<GameObject>>> Run() {
        const Json& doc = data_.document();
        if (!doc.is_object()) return Fail({}, "", "", "the file must hold an object with \"objects\"");
        // Checking for unknown keys first means a misspelt "objects" is reported by its own name,
        // not as a missing array.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects") return Fail({it.key()}, "", "", "unknown key \"" + it.key() + "\"");
        auto objects = doc.find("objects");
        if (objects == doc.end() || !objects->is_array())
            return Fail({"objects"}, "", "", "\"objects\" must be an array of objects");
        for (size_t i = 0; i < objects->size(); ++i)
            if (!ReadObject((*objects)[i], {"objects", std::to_string(i)}, nullptr)) return TakeError();
        if (!ResolveParents()) return TakeError();
        if (!prefabPath_.empty() && !CheckSingleRoot()) return TakeError();
        for (const PendingValue& v : values_)
            if (!ApplyValue(v)) return TakeError();
        // Components from prefab copies are validated again here: they passed in the nested build,
        // but this file may have changed their values since.
        for (const auto& o : staged_)
            for (const auto& c : o->components()) {
                std::string problem = c->ValidateSceneValues();
                if (!problem.empty()) {
                    const ClassInfo* cls = c->classInfo();
                    return Fail(componentPaths_[c.get()], o->name, "", (cls ? cls->name + ": " : "") + problem);
                }
            }
        return std::move(staged_);
    }

private:
    Error TakeError() { return Error{error_}; }
    // With both names the message reads object "Door", field "speed": and then the reason. Without
    // a field, the trailing comma and space are swapped for a colon and space. The copy in error_
    // lets the bool steps report through TakeError.
    Error Fail(const Path& path, const std::string& object, const std::string& field, const std::string& what) {
        std::string msg = data_.Where(path) + ": ";
        if (!object.empty()) msg += "object \"" + object + "\", ";
        if (!field.empty()) msg += "field \"" + field + "\": ";
        else if (!object.empty()) msg.replace(msg.size() - 2, 2, ": ");
        msg += what;
        error_ = msg;
        return Error{msg};
    }
    bool FailB(const Path& path, const std::string& object, const std::string& field, const std::string& what) {
        Fail(path, object, field, what);
        return false;
    }

    // The length must match exactly. A bad element can leave earlier ones already written, so out
    // may be used only after a true result.
    static bool ReadVector(const Json& v, int n, float* out) {
        if (!v.is_array() || static_cast<int>(v.size()) != n) return false;
        for (int i = 0; i < n; ++i) {
            if (!ToFloat(v[static_cast<size_t>(i)], out[i])) return false;
        }
        return true;
    }

    // Stages one entry and, by recursion, its children. Name and prefab are looked up first
    // wherever they stand, because the object must exist before the remaining keys, taken in file
    // order, can act on it.
    bool ReadObject(const Json& j, const Path& path, GameObject* parent) {
        if (!j.is_object()) return FailB(path, "", "", "an object entry must be a JSON object");
        auto nameIt = j.find("name");
        if (nameIt == j.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
            return FailB(path, "", "name", "every object needs a non-empty string \"name\"");
        const std::string name = nameIt->get<std::string>();
        GameObject* obj = nullptr;
        if (auto prefab = j.find("prefab"); prefab != j.end()) {
            obj = PlacePrefab(*prefab, Append(path, "prefab"), name);
            if (!obj) return false;
            placedRoots_.insert(obj);
        } else {
            auto object = std::make_unique<GameObject>(engine_, name);
            obj = object.get();
            // Empty in a scene build. Objects from a placed prefab do not pass here and keep the
            // path their nested build set.
            object->prefabPath_ = prefabPath_;
            staged_.push_back(std::move(object));
        }
        if (parent) obj->transform.SetParent(&parent->transform, false);

        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            Path at = Append(path, key);
            float f[3];
            if (key == "name" || key == "prefab") continue;
            if (key == "tag") {
                if (!v.is_string()) return FailB(at, name, key, Str("expected string, got ", JsonKind(v)));
                obj->tag = v.get<std::string>();
            } else if (key == "layer") {
                if (!v.is_string()) return FailB(at, name, key, Str("expected a layer name, got ", JsonKind(v)));
                int layer = Layers::NameToLayer(v.get<std::string>());
                if (layer < 0)
                    return FailB(at, name, key, Str("unknown layer \"", v.get<std::string>(), "\"; layers are ", Layers::NameList()));
                obj->layer = layer;
            } else if (key == "active") {
                if (!v.is_boolean()) return FailB(at, name, key, Str("expected bool, got ", JsonKind(v)));
                obj->activeSelf_ = v.get<bool>();
            } else if (key == "parent") {
                if (parent) return FailB(at, name, key, "a nested object already has its parent");
                if (!v.is_string()) return FailB(at, name, key, Str("expected an object name, got ", JsonKind(v)));
                parents_.push_back({obj, v.get<std::string>(), at});
            } else if (key == "position" || key == "rotation" || key == "scale") {
                // On a prefab copy these replace the root's own local values; a key left out keeps
                // what the prefab gave.
                if (!ReadVector(v, 3, f)) return FailB(at, name, key, "expected three numbers [x, y, z]");
                Vector3 vec{f[0], f[1], f[2]};
                if (key == "position") obj->transform.SetLocalPosition(vec);
                else if (key == "rotation") obj->transform.SetLocalEulerAngles(vec);
                else obj->transform.SetLocalScale(vec);
            } else if (key == "components") {
                if (!v.is_array()) return FailB(at, name, key, "expected an array of components");
                for (size_t i = 0; i < v.size(); ++i)
                    if (!ReadComponent(*obj, v[i], Append(at, std::to_string(i)), nullptr)) return false;
            } else if (key == "children") {
                if (!v.is_array()) return FailB(at, name, key, "expected an array of objects");
                for (size_t i = 0; i < v.size(); ++i)
                    if (!ReadObject(v[i], Append(at, std::to_string(i)), obj)) return false;
            } else if (const ClassInfo* section = Registry::Instance().FindSection(key)) {
                // A section holds one component or an array of them. In an array the index joins
                // the error path, as in objects, 0, image, 1.
                if (v.is_array()) {
                    for (size_t i = 0; i < v.size(); ++i)
                        if (!ReadComponent(*obj, v[i], Append(at, std::to_string(i)), section)) return false;
                } else if (!ReadComponent(*obj, v, at, section)) {
                    return false;
                }
            } else {
                return FailB(at, name, key, "unknown field");
            }
        }
        return true;
    }

    // A copy of a prefab placed in this file: its root takes this entry's name and, from the other keys,
    // any layout, tag, components and children given here.
    GameObject* PlacePrefab(const Json& v, const Path& at, const std::string& name) {
        if (!v.is_string()) {
            FailB(at, name, "prefab", "expected a prefab path");
            return nullptr;
        }
        const std::string path = v.get<std::string>();
        // Depth follows the current chain, not the total: the nested builder inherits it and it
        // drops again after a finished copy. Twenty prefabs side by side are fine, while a ninth
        // level is refused. Without the limit a prefab containing itself would recurse without
        // end.
        if (++prefabDepth_ > 8) {
            FailB(at, name, "prefab", "prefabs nest too deeply (a prefab that contains itself?)");
            return nullptr;
        }
        auto data = engine_.LoadPrefab(path);
        if (!data) {
            FailB(at, name, "prefab", data.error());
            return nullptr;
        }
        // The nested build looks up names among its own objects and live ones, not those staged
        // here. It also sets its values before returning, while data still holds the JSON they are
        // read from.
        Impl inner(engine_, *data.value(), path, replacesScene_);
        inner.prefabDepth_ = prefabDepth_;
        auto built = inner.Run();
        --prefabDepth_;
        if (!built) {
            FailB(at, name, "prefab", built.error());
            return nullptr;
        }
        GameObject* root = nullptr;
        for (auto& o : built.value()) {
            if (!o->transform.parent()) root = o.get();
            staged_.push_back(std::move(o));
        }
        // Renaming after the nested build leaves references inside the prefab intact, as they are
        // pointers by then; this file finds the root by its new name.
        root->name = name;
        return root;
    }

    // Without a section the class comes from "type". With one, the key has already chosen the
    // class, and "type" is treated like any other field.
    bool ReadComponent(GameObject& obj, const Json& j, const Path& path, const ClassInfo* section) {
        if (!j.is_object()) return FailB(path, obj.name, "", "a component must be a JSON object");
        const ClassInfo* cls = section;
        if (!cls) {
            auto type = j.find("type");
            if (type == j.end() || !type->is_string())
                return FailB(path, obj.name, "type", "every component needs a string \"type\"");
            cls = Registry::Instance().Find(type->get<std::string>());
            if (!cls) return FailB(Append(path, "type"), obj.name, "type", "unknown component type \"" + type->get<std::string>() + "\"");
        }
        if (!cls->create)
            return FailB(Append(path, "type"), obj.name, "type", "\"" + cls->name + "\" is not a component");
        // A section given on a prefab placement (its "rect", its "image") changes the copy's own component
        // of that kind instead of adding a second one.
        Behaviour* c = nullptr;
        if (section && placedRoots_.count(&obj))
            for (const auto& existing : obj.components()) {
                // The dynamic type must match exactly, so a component of a derived class is passed
                // over. Among several matches the last is taken.
                const Behaviour& b = *existing;
                if (std::type_index(typeid(b)) == cls->type) c = existing.get();
            }
        if (!c) {
            std::unique_ptr<Behaviour> component = cls->create();
            c = component.get();
            obj.Attach(std::move(component));
        }
        // Validation knows the component but not where it was written. For a prefab's own
        // component, this points to the change made here.
        componentPaths_[c] = path;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!section && it.key() == "type") continue;
            const FieldInfo* field = cls->FindField(it.key());
            if (!field) return FailB(Append(path, it.key()), obj.name, it.key(), "unknown field of " + cls->name);
            if (field->isStatic)
                return FailB(Append(path, it.key()), obj.name, it.key(), "a shared value of " + cls->name + " is not a scene value");
            // Queued, since the value may name an object further down. On a prefab copy the nested
            // build has already set its values, so those from this file are applied later and win.
            values_.push_back({c, cls, field, &it.value(), Append(path, it.key()), obj.name});
        }
        return true;
    }

    // A name the file does not hold may name a live object, but never one that goes before the reference
    // is used: an object already being destroyed, or (for a scene) one of the scene being replaced.
    GameObject* FindByName(const std::string& name) const {
        // The file's own objects come first, so a staged Door hides a live one. Among duplicates
        // the first in staged order wins.
        for (const auto& o : staged_)
            if (o->name == name) return o.get();
        for (const auto& o : engine_.objects()) {
            if (o->name != name || o->isDestroyed()) continue;
            if (!replacesScene_) return o.get();
            // Survival is asked of the topmost object, which decides for the whole tree.
            const Transform* root = &o->transform;
            while (root->parent()) root = root->parent();
            if (root->gameObject().survivesSceneLoad()) return o.get();
        }
        return nullptr;
    }

    bool ResolveParents() {
        for (const PendingParent& p : parents_) {
            GameObject* parent = nullptr;
            for (const auto& o : staged_)
                if (o->name == p.parentName && o.get() != p.object) {
                    parent = o.get();
                    break;
                }
            if (!parent) return FailB(p.path, p.object->name, "parent", "no object \"" + p.parentName + "\" in this file");
            // Linking an object under its own descendant would close a loop, and the climb in
            // place would not end. Links made earlier in this loop count: once A is under B,
            // putting B under A is refused.
            if (parent->transform.IsChildOf(p.object->transform))
                return FailB(p.path, p.object->name, "parent", "\"" + p.parentName + "\" is inside this object");
            p.object->transform.SetParent(&parent->transform, false);
        }
        // Parents come before children, so hooks later run top-down like in the file.
        std::vector<std::unique_ptr<GameObject>> ordered;
        std::set<GameObject*> placed;
        // Places the parent first by recursion, so Hand listed before its parent Arm comes out as
        // Arm, Hand. Objects in placed are skipped on later visits. A moved entry leaves a null in
        // staged_, which no later comparison matches.
        std::function<void(GameObject*)> place = [&](GameObject* o) {
            if (placed.count(o)) return;
            if (Transform* p = o->transform.parent()) place(&p->gameObject());
            placed.insert(o);
            for (auto& s : staged_)
                if (s.get() == o) ordered.push_back(std::move(s));
        };
        std::vector<GameObject*> order;
        // Raw pointers are copied first because place empties the entries of staged_ while the
        // next loop runs.
        for (auto& s : staged_) order.push_back(s.get());
        for (GameObject* o : order) place(o);
        staged_ = std::move(ordered);
        return true;
    }

    // Counted after linking, so two top-level entries are accepted if one names the other as its
    // parent.
    bool CheckSingleRoot() {
        int roots = 0;
        for (const auto& o : staged_)
            if (!o->transform.parent()) ++roots;
        if (roots != 1) return FailB({"objects"}, "", "", Str("a prefab needs exactly one root object, found ", roots));
        return true;
    }

    // Each case either fills value or returns an error, so the setter at the end runs after the
    // conversion has fully succeeded.
    bool ApplyValue(const PendingValue& p) {
        const Json& v = *p.value;
        const FieldInfo& f = *p.field;
        auto wrong = [&](const std::string& expected) {
            return FailB(p.path, p.objectName, f.name, Str("expected ", expected, ", got ", JsonKind(v)));
        };
        float n[4];
        FieldValue value;
        switch (f.type) {
            case FieldType::Bool:
                if (!v.is_boolean()) return wrong("bool");
                value = v.get<bool>();
                break;
            case FieldType::Int: {
                int i = 0;
                // Kind and range are tested apart for a fitting message: 2.5 gives "expected int,
                // got float", while 3000000000 gives "expected an int within 32 bits".
                if (!v.is_number_integer()) return wrong("int");
                if (!ToInt(v, i)) return wrong("an int within 32 bits");
                value = i;
                break;
            }
            case FieldType::Float:
                if (!v.is_number()) return wrong("float");
                if (!ToFloat(v, n[0])) return wrong("a finite float");
                value = n[0];
                break;
            case FieldType::String:
                if (!v.is_string()) return wrong("string");
                value = v.get<std::string>();
                // An empty allowed list accepts any string. Otherwise one loop both looks for a
                // match and collects the quoted choices for the message.
                if (!f.allowed.empty()) {
                    bool ok = false;
                    std::string list;
                    for (const std::string& a : f.allowed) {
                        ok = ok || a == std::get<std::string>(value);
                        list += (list.empty() ? "\"" : ", \"") + a + "\"";
                    }
                    if (!ok) return FailB(p.path, p.objectName, f.name, "\"" + std::get<std::string>(value) + "\" is not one of " + list);
                }
                break;
            case FieldType::Vector2:
                if (!ReadVector(v, 2, n)) return wrong("two numbers [x, y]");
                value = Vector2{n[0], n[1]};
                break;
            case FieldType::Vector3:
                if (!ReadVector(v, 3, n)) return wrong("three numbers [x, y, z]");
                value = Vector3{n[0], n[1], n[2]};
                break;
            case FieldType::Color:
                // Three numbers fail the first length test and are read again with alpha 1, so [1,
                // 0.5, 0] becomes [1, 0.5, 0, 1].
                if (ReadVector(v, 4, n)) value = Color{n[0], n[1], n[2], n[3]};
                else if (ReadVector(v, 3, n)) value = Color{n[0], n[1], n[2], 1.0f};
                else return wrong("a colour [r, g, b] or [r, g, b, a]");
                break;
            case FieldType::Object: {
                if (v.is_null()) {
                    // An explicit null clears the reference. The cast selects the GameObject
                    // pointer type, which a bare nullptr could not tell from a Behaviour pointer.
                    value = static_cast<GameObject*>(nullptr);
                    break;
                }
                if (!v.is_string()) return wrong("an object name");
                GameObject* o = FindByName(v.get<std::string>());
                if (!o) return FailB(p.path, p.objectName, f.name, "missing reference: no object \"" + v.get<std::string>() + "\"");
                value = o;
                break;
            }
            case FieldType::ObjectList: {
                if (!v.is_array()) return wrong("an array of object names");
                ObjectList list;
                // Errors point at the entry's own index. Unlike a single reference, a list does
                // not accept null entries.
                for (size_t i = 0; i < v.size(); ++i) {
                    if (!v[i].is_string())
                        return FailB(Append(p.path, std::to_string(i)), p.objectName, f.name, "expected an object name");
                    GameObject* o = FindByName(v[i].get<std::string>());
                    if (!o) return FailB(Append(p.path, std::to_string(i)), p.objectName, f.name,
                                         "missing reference: no object \"" + v[i].get<std::string>() + "\"");
                    list.push_back(o);
                }
                value = std::move(list);
                break;
            }
            case FieldType::Component: {
                if (v.is_null()) {
                    value = static_cast<Behaviour*>(nullptr);
                    break;
                }
                if (!v.is_string()) return wrong("the name of an object with the component");
                GameObject* o = FindByName(v.get<std::string>());
                const ClassInfo* ref = Registry::Instance().Find(f.refType);
                std::string refName = ref ? ref->name : "component";
                if (!o) return FailB(p.path, p.objectName, f.name, "missing reference: no object \"" + v.get<std::string>() + "\"");
                // The file names an object and the field picks the component from it; components
                // written further down are already attached by now.
                Behaviour* c = f.findComponent(*o);
                if (!c) return FailB(p.path, p.objectName, f.name, "object \"" + o->name + "\" has no " + refName);
                value = c;
                break;
            }
            case FieldType::StringList: {
                if (!v.is_array()) return wrong("an array of strings");
                StringList list;
                for (const Json& s : v) {
                    if (!s.is_string()) return wrong("an array of strings");
                    list.push_back(s.get<std::string>());
                }
                value = std::move(list);
                break;
            }
        }
        f.set(p.component, value);
        return true;
    }

    Engine& engine_;
    const SceneData& data_;
    std::string prefabPath_;
    bool replacesScene_;
    // Owns the objects until Run hands them over; the object and component pointers in the members
    // below are borrowed.
    std::vector<std::unique_ptr<GameObject>> staged_;
    std::vector<PendingValue> values_;
    std::vector<PendingParent> parents_;
    std::map<const Behaviour*, Path> componentPaths_;
    std::set<const GameObject*> placedRoots_;  // roots of prefab copies placed by this file
    std::string error_;
    int prefabDepth_ = 0;
};

// An empty prefabPath means a scene build, which replaces the running scene and may have several
// roots. With a path, the result must be a single tree.
Result<std::vector<std::unique_ptr<GameObject>>> SceneBuilder::Build(Engine& engine, const SceneData& data,
                                                                     const std::string& prefabPath) {
    return Impl(engine, data, prefabPath, prefabPath.empty()).Run();
}

}  // namespace hush
