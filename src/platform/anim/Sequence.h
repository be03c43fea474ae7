#pragma once
// A timed film written in the scene file: camera moves and look targets, objects along paths, animator
// flags and one-shot poses, sounds, fades of any number or colour value, objects shown or hidden, actions
// and events. Scene section "sequence":
//   "sequence": {"playOnStart": true, "steps": [
//     "0 move 3 Camera ShotPorch",          at 0 s, move Camera to ShotPorch's place and turn over 3 s
//     "+0.5 look 1 Camera Walker",          half a second later, turn Camera to face Walker over 1 s, then keep facing it
//     "2 flag Walker walk true",            raise an animator flag
//     "2 path 4 Walker P1 P2 P3",           walk Walker through the points P1, P2, P3 in 4 s
//     "3 pose Walker attack",               play the "attack" pose once, then go back
//     "3 sound Scream",                     play the AudioSource(s) on Scream
//     "5 fade 1.5 Blackout Image.color 0 0 0 1",   fade a field (number, Vector2/3 or colour) to a value
//     "6 active Walker false",              hide or show an object (hidden ones are found too)
//     "6 action Gate Open",                 call a registered action (with an optional argument) on every
//                                           component of the object that has it
//     "6.5 event FilmOver",                 call the action of that name on this object's components, and onEvent
//     "7 play OtherFilm",                   start the Sequence on another object
//     "7 spawn sound/SoundDoorCrash Door"]} place a copy of a prefab (at an object's place, or its own)
// A step's time is seconds from Play ("+N": N after the step before); times never go back. Durations
// follow the verb. A name with spaces goes in double quotes (\"Main Camera\" inside the scene's string). Moves and paths ease in and out, and a path turns its object (about the vertical, at
// up to 360°/s) towards the way it goes; a look keeps tracking its target until the next look
// of that object ("look 0 Camera none" lets go) or the film's end, and wins over a move of the same object.
// Objects are named as scene references are (the first active object of that name) and looked up when
// their step comes, so a film may name objects made later; a missing one is logged and its step skipped.
// A prefab that is missing is a load error.
//
// Steps run in LateUpdate, after every Update, so that a film's camera wins over the player's scripts.
// The film runs on game time (paused with the game) unless `unscaledTime` is set. The film ends when its
// last step has run and its last move, path, fade or turn is done; hiding or destroying the object stops it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"

namespace hush {

class Sequence : public Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    std::string ValidateSceneValues() const override;

    StringList steps;
    bool playOnStart = false;
    bool unscaledTime = false;
    // Called by "event" steps, after the actions of that name on this object.
    std::function<void(const std::string& event)> onEvent;

    // From the start; a film that plays starts over. Steps at 0 s run at once. A film with bad steps logs
    // why and does not play. On a hidden object (or one still being loaded) it starts when shown.
    void Play();
    // Stops where it is: moving objects stay where they are.
    void Stop();
    bool isPlaying() const { return run_ != 0; }
    void SetPlaying(bool play) { play ? Play() : Stop(); }
    // Seconds since Play (of the film's clock).
    double time() const { return time_; }
    // When the last step starts plus its duration.
    double duration() const;
    // Plays, and ends when the film ends or is stopped (also when this object goes away first; at once
    // when it could not start now).
    Coroutine PlayAndWait();

    enum class Verb { Move, Path, Look, Fade, Flag, Pose, Sound, Action, Active, Event, Play, Spawn };
    struct Step {
        double at = 0;
        Verb verb = Verb::Event;
        double seconds = 0;
        bool linear = false;             // an even pace instead of easing in and out
        std::vector<std::string> args;  // after the verb (and its duration)
        size_t index = 0;                // in `steps`, for messages
        const ClassInfo* fadeClass = nullptr;
        const FieldInfo* fadeField = nullptr;
        FieldValue fadeTo;
    };
    // Reads the step texts; an empty text on success, else what is wrong with which step.
    static std::string Parse(const StringList& texts, std::vector<Step>& out);

private:
    struct Tween {
        const Step* step;
        std::string object;
        std::vector<Vector3> points;  // a path: where the object was, then the waypoints
        std::vector<float> lengths;   // along the path, at each point
        Vector3 fromPosition{};
        Quaternion fromRotation{};
        ComponentRef<Behaviour> fadeTarget;  // the fade ends if it goes
        FieldValue fadeFrom;
        double lastTime = 0;  // of the film's clock, when it last moved
        bool done = false;
    };
    // Runs the steps that are due, then moves what moves; ends the film when all is done.
    void Tick();
    void RunStep(const Step& step);
    void Advance(Tween& t);
    bool Apply(Tween& t, float progress);
    GameObject* Lookup(const std::string& name, const Step& step, bool includeInactive = false) const;
    std::string Describe(const Step& step) const;

    std::vector<Step> parsed_;
    std::vector<Tween> tweens_;
    size_t next_ = 0;
    double time_ = 0;
    // This play's number, 0 when stopped: a wait (or a step loop) that saw another number knows its play ended.
    std::uint64_t run_ = 0;
    std::uint64_t lastRun_ = 0;
    std::uint64_t playFrame_ = 0;
    bool stepping_ = false;
    bool restart_ = false;
    bool playWhenShown_ = false;
};

// Registers the Sequence component (idempotent); RegisterAnimComponents does it too.
void RegisterSequenceComponent();

}  // namespace hush
