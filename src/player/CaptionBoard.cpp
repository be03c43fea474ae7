/*
 * Shows captions for played sounds and lets them expire. Awake loads the clip table, OnEnable
 * collects the line objects and subscribes to the audio sources, and from then on Heard turns a
 * sound into a word and a side. The shown list is the single source for drawing: Heard adds or
 * refreshes entries, Update ages them, and Draw copies them to the lines by index. Word buffers
 * circulate between the shown and spare lists to avoid fresh allocations.
 */
#include "player/CaptionBoard.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "menus/DesktopWords.h"
#include "menus/GameSettings.h"
#include "menus/MenuLabel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "state/DisplayText.h"

namespace hush {

namespace {
constexpr float kOnTop = 0.75f;  // metres: closer than this a sound has no side
}

// Projects the offset onto the view's right and forward axes, so distance along the view's up axis
// is ignored. A source 3 to the right and 1 ahead has an angle of about 72 degrees and reads
// "Right"; exactly 45 counts as "Ahead" and 135 as "Behind". The results are views of string
// literals, which is why a shown caption can keep one without copying it.
std::string_view CaptionBoard::Direction(Vector3 eye, Vector3 forward, Vector3 right, Vector3 source) {
    const Vector3 d = source - eye;
    const float x = Vector3::Dot(d, right), z = Vector3::Dot(d, forward);
    if (std::sqrt(x * x + z * z) < kOnTop) return {};
    const float angle = std::atan2(x, z) * 57.29578f;  // 0 ahead, +90 right
    if (std::abs(angle) <= 45) return "Ahead";
    if (std::abs(angle) >= 135) return "Behind";
    return angle > 0 ? "Right" : "Left";
}

void CaptionBoard::Awake() {
    const auto file = engine().assets().root() / "captions.json";
    Result<std::string> text = Assets::ReadText(file);
    if (!text) {
        // A scene may be played without the data (a test's own assets): it just has no captions.
        Log::Warning(Str("captions: ", text.error(), "; no captions"));
        return;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, which is not an
    // object, so the next test catches it as well.
    const nlohmann::json j = nlohmann::json::parse(text.value(), nullptr, false);
    if (!j.is_object()) {
        Log::Error(Str("captions: ", file.string(), ": expected an object of clip name: caption"));
        return;
    }
    // A bad word is logged and becomes empty, which later reads as no caption; the other entries
    // still load.
    const auto checkWord = [&](const std::string& where, const nlohmann::json& v) -> std::string {
        if (!v.is_string() || !IsDesktopWord(v.get<std::string>())) {
            Log::Error(Str("captions: ", file.string(), ": \"", where, "\": not a caption word"));
            return {};
        }
        return v.get<std::string>();
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        Entry e;
        if (it.value().is_object()) {
            for (auto c = it.value().begin(); c != it.value().end(); ++c)
                if (std::string w = checkWord(it.key() + "." + c.key(), c.value()); !w.empty()) e.byClass.emplace_back(c.key(), w);
        } else {
            e.word = checkWord(it.key(), it.value());
        }
        table_[it.key()] = std::move(e);
    }
}

void CaptionBoard::OnEnable() {
    lines_.clear();
    for (int i = 0; i < Lines; ++i) {
        // Draw deactivates empty lines, so the search has to include inactive objects. It stops at
        // the first gap, which keeps list positions equal to line numbers.
        GameObject* line = engine().FindIncludingInactive(Str("CaptionLine", i));
        if (!line) {
            Log::Error(Str("CaptionBoard on \"", gameObject().name, "\": 'CaptionLine", i, "' not found"));
            break;
        }
        lines_.push_back(line);
    }
    shown_.reserve(static_cast<size_t>(Lines));
    spare_.reserve(static_cast<size_t>(Lines) + 1);
    // The callback holds a bare this pointer, so OnDisable must withdraw it. listening_ records
    // whose callback is installed, so a board that was replaced does not remove its successor's.
    AudioSource::SetCaptionListener([this](const AudioSource& s, std::string_view clip) { Heard(s, clip); });
    listening_ = this;
    Draw();
}

void CaptionBoard::OnDisable() {
    // The next scene's board may have taken the sounds over already.
    if (listening_ != this) return;
    AudioSource::SetCaptionListener({});
    listening_ = nullptr;
}

// The source's own caption wins, then the clip's general word, then the first class entry matching
// a component on the object. The returned view points into the source or the table, so it must be
// copied to outlast them.
std::string_view CaptionBoard::CaptionFor(const AudioSource& source, std::string_view clip) const {
    if (!source.caption.empty()) return source.caption;
    auto it = table_.find(clip);
    if (it == table_.end()) return {};
    if (!it->second.word.empty()) return it->second.word;
    for (const auto& [cls, word] : it->second.byClass)
        for (const auto& c : source.gameObject().components())
            if (const ClassInfo* info = c->classInfo(); info && info->name == cls) return word;
    return {};
}

void CaptionBoard::Heard(const AudioSource& source, std::string_view clip) {
    if (!GameSettings::Captions || lines_.empty()) return;
    const std::string_view word = CaptionFor(source, clip);
    if (word.empty()) return;
    std::string_view side;
    // A one-shot made at the world's origin, not placed anywhere, comes from nowhere in particular.
    const bool placed = source.spatialBlend > 0.001f || source.transform().parent() ||
                        source.transform().position() != Vector3::zero();
    // Without a main camera the side stays empty and the caption shows its word alone.
    if (placed)
        if (Camera* cam = Camera::Main(engine())) {
            const Transform& view = cam->transform();
            side = Direction(view.position(), view.forward(), view.right(), source.transform().position());
        }
    // Captions are matched by word alone, so the same word from two sources shares one line and
    // takes the side of the latest sound.
    auto same = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.word == word; });
    if (same == shown_.end()) {
        // The front entry is the one added earliest. A refresh renews its time but not its place,
        // so a full board can drop a caption that was heard again just now.
        if (static_cast<int>(shown_.size()) >= static_cast<int>(lines_.size())) Forget(shown_.begin(), shown_.begin() + 1);
        std::string kept;
        if (!spare_.empty()) {
            kept = std::move(spare_.back());
            spare_.pop_back();
        }
        kept.assign(word);
        shown_.push_back({std::move(kept), side, ShowSeconds});
    } else {
        same->left = ShowSeconds;
        // Footsteps repeat their caption every step: only a change of side redraws.
        if (same->direction == side) return;
        same->direction = side;
    }
    Draw();
}

std::string CaptionBoard::LineText(int index) const {
    std::string text;
    WriteLine(index, text);
    return text;
}

// Fills the caller's string so that Draw can reuse one buffer. The words are translated here, at
// drawing time, so a line already on screen keeps its old language until the next Draw.
void CaptionBoard::WriteLine(int index, std::string& text) const {
    text.clear();
    if (index < 0 || index >= static_cast<int>(shown_.size())) return;
    const std::string language = MenuLabel::CurrentLanguage();
    const Shown& s = shown_[static_cast<size_t>(index)];
    text.append(DesktopWord(s.word, language));
    if (!s.direction.empty()) text.append(" (").append(DesktopWord(s.direction, language)).append(")");
}

void CaptionBoard::Forget(std::vector<Shown>::iterator from, std::vector<Shown>::iterator to) {
    // The words have to be moved out before the erase destroys their entries.
    for (auto it = from; it != to; ++it) spare_.push_back(std::move(it->word));
    shown_.erase(from, to);
}

void CaptionBoard::Update() {
    if (shown_.empty()) return;
    const float dt = Time::unscaledDeltaTime();
    const size_t before = shown_.size();
    for (Shown& s : shown_) s.left -= dt;
    auto keep = shown_.begin();  // the captions still shown move up, in their order
    // Swapping, unlike overwriting, carries the expired entries to the tail with their buffers
    // intact for Forget to collect. Times left of -0.1, 2 and 1 end up as 2, 1 and -0.1, with keep
    // at the third.
    for (auto it = shown_.begin(); it != shown_.end(); ++it)
        if (it->left > 0) {
            if (keep != it) std::swap(*keep, *it);
            ++keep;
        }
    Forget(keep, shown_.end());
    // Turning the setting off clears the board at the next Update instead of waiting for the
    // captions to run out.
    if (!GameSettings::Captions) Forget(shown_.begin(), shown_.end());
    // Entries are only removed in this method, so an equal count means the lines are still right.
    if (shown_.size() != before) Draw();
}

void CaptionBoard::Draw() {
    // Runs over every line, not just the captions shown: an index past the last caption gives
    // empty text, which hides that line.
    for (size_t i = 0; i < lines_.size(); ++i) {
        WriteLine(static_cast<int>(i), line_);
        lines_[i]->SetActive(!line_.empty());
        SetDisplayedText(*lines_[i], line_);
    }
}

void CaptionBoard::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<CaptionBoard>("CaptionBoard")
            .Field("ShowSeconds", &CaptionBoard::ShowSeconds)
            .Field("Lines", &CaptionBoard::Lines);
        return true;
    }();
    (void)done;
}

}  // namespace hush
