/*
 * Turns the JSON text of a rig into a RigInfo and works out how its parts are moved at a given
 * time of a pose. LoadRig finds the file, answers from a static cache when it can, and otherwise
 * passes the text through ParseRig to a RigReader, which checks it and replaces names by indexes:
 * flags point at poses, moving channels at the pose's shared waves. EvaluatePose then works from
 * those indexes and changes nothing but its output array. The cache keeps rigs and errors by path
 * and drops neither, so the pointers handed out stay valid while the program runs.
 */
#include "platform/anim/RigPoses.h"

#include <cmath>
#include <map>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/math/Mathf.h"

namespace hush {

namespace {

using Json = nlohmann::ordered_json;
using Path = std::vector<std::string>;

Path Append(Path p, std::string token) {
    p.push_back(std::move(token));
    return p;
}

// Reads one rig file, failing at the first problem with its place in the text.
class RigReader {
public:
    // Holds a reference, so the SceneData must outlive the reader.
    explicit RigReader(const SceneData& data) : data_(data) {}

    // The order of the reads matters more than the order in the text: "parts" comes before the
    // poses, which are checked against it, and "rest" and the flags are turned into indexes once
    // the poses are there to be found.
    Result<RigInfo> Read(std::string name) {
        RigInfo rig;
        rig.name = std::move(name);
        rig.file = data_.file();
        const Json& doc = data_.document();
        if (!doc.is_object()) return Fail({}, "a rig file holds an object with \"parts\", \"flags\" and \"poses\"");
        // Unknown keys are refused before anything is read, so a misspelt section is reported
        // instead of being silently left out.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "parts" && it.key() != "flags" && it.key() != "rest" && it.key() != "poses")
                return Fail({it.key()}, "unknown key \"" + it.key() + "\" (parts, flags, rest, poses)");
        if (!Names(doc, "parts", rig.parts) || !Names(doc, "flags", rig.flags)) return Error{error_};
        if (auto poses = doc.find("poses"); poses != doc.end()) {
            if (!poses->is_object()) return Fail({"poses"}, "\"poses\" must be an object of poses by name");
            for (auto it = poses->begin(); it != poses->end(); ++it) {
                PoseInfo pose;
                if (!ReadPose(rig, it.value(), {"poses", it.key()}, pose)) return Error{error_};
                pose.name = it.key();
                // Stays true once one pose has a scale, so a caller can tell from the rig alone
                // whether the root's scale is ever touched.
                rig.scales = rig.scales || pose.hasScale;
                rig.poses.push_back(std::move(pose));
            }
        }
        if (auto rest = doc.find("rest"); rest != doc.end()) {
            if (!rest->is_string()) return Fail({"rest"}, "\"rest\" must be the name of a pose");
            rig.restPose = rig.FindPose(rest->get<std::string>());
            if (rig.restPose < 0) return Fail({"rest"}, "no pose \"" + rest->get<std::string>() + "\" in \"poses\"");
        }
        // Keeps flagPose in step with flags. With the flags die, walk, idle and the poses walk,
        // idle in that order it becomes -1, 0, 1, so "die" shows the rest pose.
        for (const std::string& f : rig.flags) rig.flagPose.push_back(rig.FindPose(f));
        return rig;
    }

private:
    // Also keeps the message in error_, because the bool helpers below can only say that they
    // failed; Read picks it up from there.
    Error Fail(const Path& path, const std::string& what) {
        error_ = data_.Where(path) + ": " + what;
        return Error{error_};
    }
    bool FailB(const Path& path, const std::string& what) {
        Fail(path, what);
        return false;
    }

    // A missing key succeeds and leaves the list empty. Names must be unique since parts and flags
    // are told apart by name: ReadPose would find just the last of two equal parts.
    bool Names(const Json& doc, const char* key, std::vector<std::string>& out) {
        auto it = doc.find(key);
        if (it == doc.end()) return true;
        if (!it->is_array()) return FailB({key}, Str("\"", key, "\" must be a list of names"));
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& v = (*it)[i];
            if (!v.is_string() || v.get<std::string>().empty())
                return FailB({key, std::to_string(i)}, Str("\"", key, "\" must be a list of names"));
            std::string n = v.get<std::string>();
            for (const std::string& before : out)
                if (before == n) return FailB({key, std::to_string(i)}, "\"" + n + "\" is listed twice");
            out.push_back(std::move(n));
        }
        return true;
    }

    bool Number(const Json& v, const Path& path, const char* what, float& out) {
        if (!v.is_number()) return FailB(path, Str(what, " must be a number"));
        out = v.get<float>();
        // Checked after the conversion to float: 1e39 is a fine double but too large for a float.
        if (!std::isfinite(out)) return FailB(path, Str(what, " must be a finite number"));
        return true;
    }

    bool Channel(const Json& v, const Path& path, PoseChannel& out) {
        // A plain number sets just the base; amp stays 0, which marks the channel as constant when
        // ReadPose shares out the waves.
        if (v.is_number()) return Number(v, path, "a channel", out.base);
        if (!v.is_object()) return FailB(path, "a channel is a number or {\"base\", \"amp\", \"hz\", \"phase\", \"wave\"}");
        for (auto it = v.begin(); it != v.end(); ++it) {
            const Path at = Append(path, it.key());
            const std::string& k = it.key();
            if (k == "base") { if (!Number(it.value(), at, "\"base\"", out.base)) return false; }
            else if (k == "amp") { if (!Number(it.value(), at, "\"amp\"", out.amp)) return false; }
            else if (k == "hz") { if (!Number(it.value(), at, "\"hz\"", out.hz)) return false; }
            else if (k == "phase") { if (!Number(it.value(), at, "\"phase\"", out.phase)) return false; }
            else if (k == "wave") {
                const std::string w = it.value().is_string() ? it.value().get<std::string>() : "";
                if (w == "sin") out.wave = Wave::Sin;
                else if (w == "beat") out.wave = Wave::Beat;
                else if (w == "bounce") out.wave = Wave::Bounce;
                else return FailB(at, "\"wave\" is one of \"sin\", \"beat\", \"bounce\"");
            } else return FailB(at, "unknown key \"" + k + "\" (base, amp, hz, phase, wave)");
        }
        return true;
    }

    // `out` must point at three channels, filled in the order x, y, z.
    bool Triple(const Json& v, const Path& path, PoseChannel* out) {
        if (!v.is_array() || v.size() != 3) return FailB(path, "needs three channels: x, y, z");
        for (size_t i = 0; i < 3; ++i)
            if (!Channel(v[i], Append(path, std::to_string(i)), out[i])) return false;
        return true;
    }

    bool ReadPose(const RigInfo& rig, const Json& v, const Path& path, PoseInfo& pose) {
        if (!v.is_object()) return FailB(path, "a pose is an object with \"parts\", \"scale\", \"length\", \"events\"");
        // Sized up front so that index i means the same part here, in rig.parts and in
        // EvaluatePose. Parts the pose does not name keep zero rotation and offset.
        pose.parts.resize(rig.parts.size());
        for (auto it = v.begin(); it != v.end(); ++it) {
            const Path at = Append(path, it.key());
            const std::string& k = it.key();
            if (k == "length") {
                if (!Number(it.value(), at, "\"length\"", pose.length)) return false;
                if (!(pose.length > 0)) return FailB(at, "\"length\" must be greater than 0");
            } else if (k == "scale") {
                pose.hasScale = true;
                if (!Channel(it.value(), at, pose.scale)) return false;
            } else if (k == "events") {
                if (!it.value().is_array()) return FailB(at, "\"events\" must be a list of {\"at\", \"name\"}");
                for (size_t i = 0; i < it.value().size(); ++i) {
                    const Json& e = it.value()[i];
                    const Path ep = Append(at, std::to_string(i));
                    // The shape is settled before any value is read, as indexing a const JSON
                    // object with a key it lacks is undefined. The size test refuses extra keys.
                    if (!e.is_object() || !e.contains("at") || !e.contains("name") || e.size() != 2 || !e["name"].is_string())
                        return FailB(ep, "an event is {\"at\": seconds, \"name\": \"Action\"}");
                    AnimEvent ev;
                    ev.name = e["name"].get<std::string>();
                    if (!Number(e["at"], Append(ep, "at"), "\"at\"", ev.at)) return false;
                    if (ev.at < 0) return FailB(Append(ep, "at"), "\"at\" must not be negative");
                    pose.events.push_back(std::move(ev));
                }
            } else if (k == "parts") {
                if (!it.value().is_object()) return FailB(at, "\"parts\" must be an object of motions by part name");
                for (auto p = it.value().begin(); p != it.value().end(); ++p) {
                    const Path pp = Append(at, p.key());
                    // The size of the list, one past the last part, stands for "not found".
                    size_t index = rig.parts.size();
                    for (size_t i = 0; i < rig.parts.size(); ++i)
                        if (rig.parts[i] == p.key()) index = i;
                    if (index == rig.parts.size()) return FailB(pp, "\"" + p.key() + "\" is not one of the rig's \"parts\"");
                    if (!Motion(p.value(), pp, pose.parts[index])) return false;
                }
            } else return FailB(at, "unknown key \"" + k + "\" (parts, scale, length, events)");
        }
        // Waits until all keys are read, since "length" may come after "events" in the text. An
        // event exactly at the end is allowed; without a "length" the limit is the default of 1 s.
        for (const AnimEvent& e : pose.events)
            if (e.at > pose.length) return FailB(Append(path, "events"), Str("event \"", e.name, "\" at ", e.at, " s is past the pose's length (", pose.length, " s)"));
        // Channels that move on the same wave share one evaluation of it.
        auto share = [&pose](PoseChannel& c) {
            // Without an amplitude the wave has no effect, so the channel keeps waveIndex -1 and
            // takes up no slot, whatever its hz or phase.
            if (c.amp == 0) return true;
            for (size_t i = 0; i < pose.waves.size(); ++i) {
                const PoseWave& w = pose.waves[i];
                // Only the amplitude and base may differ between sharers. Two sine channels at 1.6
                // hz with amps 28 and 10 use one slot; a bounce at 1.6 hz needs another.
                if (w.hz == c.hz && w.phase == c.phase && w.wave == c.wave) {
                    c.waveIndex = static_cast<int>(i);
                    return true;
                }
            }
            // EvaluatePose writes the waves to an array of kMaxPoseWaves, so this limit is what
            // keeps it within bounds.
            if (pose.waves.size() == kMaxPoseWaves) return false;
            pose.waves.push_back({c.hz, c.phase, c.wave});
            c.waveIndex = static_cast<int>(pose.waves.size() - 1);
            return true;
        };
        // The scale counts towards the limit like the parts' channels. `fits` stays false after
        // the first failure.
        bool fits = share(pose.scale);
        for (PartMotion& m : pose.parts)
            for (int k = 0; k < 3; ++k) fits = share(m.rotate[k]) && share(m.offset[k]) && fits;
        if (!fits) return FailB(path, Str("a pose moves on at most ", kMaxPoseWaves, " different waves"));
        return true;
    }

    bool Motion(const Json& v, const Path& path, PartMotion& m) {
        if (!v.is_object()) return FailB(path, "a part's motion is an object with \"rotate\", \"offset\", \"ground\"");
        for (auto it = v.begin(); it != v.end(); ++it) {
            const Path at = Append(path, it.key());
            if (it.key() == "rotate") { if (!Triple(it.value(), at, m.rotate)) return false; }
            else if (it.key() == "offset") { if (!Triple(it.value(), at, m.offset)) return false; }
            else if (it.key() == "ground") {
                // A flag of its own, because 0 is a valid ground height and could not also mean
                // "not given".
                m.grounded = true;
                if (!Number(it.value(), at, "\"ground\"", m.ground)) return false;
            } else return FailB(at, "unknown key \"" + it.key() + "\" (rotate, offset, ground)");
        }
        return true;
    }

    const SceneData& data_;
    std::string error_;
};

// Errors are kept as well as rigs, so a broken file is read once and gives the same message each
// time; a corrected one is picked up when the program next starts.
struct RigCache {
    std::map<std::string, std::unique_ptr<RigInfo>, std::less<>> rigs;  // by file
    std::map<std::string, std::string, std::less<>> errors;              // by file
};

RigCache& Cache() {
    static RigCache cache;
    return cache;
}

const RigInfo& NoneRig() {
    static const RigInfo none = [] {
        RigInfo r;
        r.name = "none";
        return r;
    }();
    return none;
}

}  // namespace

// The -1 for an unknown name can go straight to EvaluatePose, which treats it as no motion.
int RigInfo::FindPose(std::string_view pose) const {
    for (size_t i = 0; i < poses.size(); ++i)
        if (poses[i].name == pose) return static_cast<int>(i);
    return -1;
}

// Works on text alone and leaves the cache untouched. `data` lives until Read has returned, as the
// reader needs.
Result<RigInfo> ParseRig(std::string name, std::string file, std::string text) {
    auto data = SceneData::Parse(std::move(file), std::move(text));
    if (!data) return Error{data.error()};
    return RigReader(*data.value()).Read(std::move(name));
}

Result<const RigInfo*> LoadRig(std::string_view name) {
    if (name == "none") return &NoneRig();
    Result<std::filesystem::path> file = Error{"no engine"};
    if (Engine::HasCurrent()) file = Engine::Current().assets().Resolve("rigs", name);
    // The shipped folder is tried second and replaces the result only on success, so a rig found
    // in neither reports the error of the engine's folder.
    if (!file) {
        Result<std::filesystem::path> shipped = Assets(Assets::DefaultRoot()).Resolve("rigs", name);
        if (shipped) file = shipped;
    }
    if (!file) return Error{Str("no rig \"", name, "\": ", file.error())};
    // The key is the resolved path, not the name, since the same name can lead to another file
    // under another engine's assets. A name that resolves to nothing is not remembered and is
    // looked up again next time.
    const std::string path = file.value().string();
    RigCache& cache = Cache();
    if (auto it = cache.rigs.find(path); it != cache.rigs.end()) return it->second.get();
    if (auto it = cache.errors.find(path); it != cache.errors.end()) return Error{it->second};
    Result<std::string> text = Assets::ReadText(file.value());
    Result<RigInfo> rig = text ? ParseRig(std::string(name), path, std::move(text.value())) : Result<RigInfo>(Error{text.error()});
    if (!rig) {
        cache.errors.emplace(path, rig.error());
        return Error{rig.error()};
    }
    auto stored = std::make_unique<RigInfo>(std::move(rig.value()));
    const RigInfo* out = stored.get();
    cache.rigs.emplace(path, std::move(stored));
    return out;
}

const RigInfo* FindRig(std::string_view name) {
    Result<const RigInfo*> rig = LoadRig(name);
    return rig ? rig.value() : nullptr;
}

// `out` and `rest` must each have room for one entry per rig part. The output is cleared first, so
// a pose out of range still leaves defined zero motion and a scale of 1.
float EvaluatePose(const RigInfo& rig, int pose, float t, const Vector3* rest, PartPose* out) {
    for (size_t i = 0; i < rig.parts.size(); ++i) out[i] = PartPose{};
    if (pose < 0 || pose >= static_cast<int>(rig.poses.size())) return 1;
    const PoseInfo& p = rig.poses[static_cast<size_t>(pose)];
    float waves[kMaxPoseWaves];
    for (size_t i = 0; i < p.waves.size(); ++i) {
        const PoseWave& w = p.waves[i];
        // Phase is in whole turns, not radians: a phase of 0.25 starts a sine at its peak.
        const float x = 2.0f * Mathf::PI * (w.hz * t + w.phase);
        switch (w.wave) {
            case Wave::Sin: waves[i] = std::sin(x); break;
            case Wave::Beat: waves[i] = 0.5f - 0.5f * std::cos(x); break;
            // Peaks twice per turn and starts at its top. With base -0.015, amp 0.03 and hz 1.6
            // the channel is 0.015 at 0 s and -0.015 at 0.15625 s, a quarter turn on.
            case Wave::Bounce: waves[i] = std::fabs(std::cos(x)); break;
        }
    }
    auto value = [&waves](const PoseChannel& c) {
        return c.waveIndex < 0 ? c.base : c.base + c.amp * waves[static_cast<size_t>(c.waveIndex)];
    };
    for (size_t i = 0; i < rig.parts.size(); ++i) {
        const PartMotion& m = p.parts[i];
        out[i].euler = {value(m.rotate[0]), value(m.rotate[1]), value(m.rotate[2])};
        out[i].offset = {value(m.offset[0]), value(m.offset[1]), value(m.offset[2])};
        // The offset is added to the rest position, so the rest height is taken off here: resting
        // at 0.9 with a ground of 0.15 gives -0.75, which ends at 0.15.
        if (m.grounded) out[i].offset.y = m.ground - rest[i].y;
    }
    return p.hasScale ? value(p.scale) : 1.0f;
}

}  // namespace hush
