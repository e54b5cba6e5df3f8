// Cutscene files: the whole file is checked when read; a file that passes plays on a
// timeline director without surprises (a few seconds of it, every track bound).
#include "engine/anim/Timeline.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/cutscene/TimelineData.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
void Read(const std::string& text) {
    std::string error;
    std::optional<TimelineData> data = TimelineData::Parse(text, "fuzz", &error);
    if (!data) {
        if (error.empty()) fuzz::Broken("a refused cutscene file gave no reason");
        return;
    }
    if (data->worldType < 1 || data->worldType > TimelineData::WorldCount || data->mapIndex < 1 ||
        data->mapIndex > TimelineData::MaxMapIndex)
        fuzz::Broken("a cutscene's backdrop out of range was taken");
    GameObject* actor = GameObject::Create("Actor");
    auto* director = GameObject::Create("Director")->AddComponent<TimelineDirector>();
    director->SetTimeline(data->timeline);
    for (size_t i = 0; i < data->timeline.tracks.size(); ++i) director->Bind(static_cast<int>(i), actor);
    int lines = 0;
    director->OnClip("Dialogue", [&](int, const TimelineClip&) {
        if (++lines % 2) director->SetSpeed(0);  // every other line is read at once
    });
    director->Play();
    for (int frame = 0; frame < 240; ++frame) {
        Runtime::Step();
        if (director->speed() == 0) director->SetSpeed(1);
        if (director->time() < 0 || director->time() > data->timeline.duration) fuzz::Broken("the clock left the timeline");
    }
    GameObject::Destroy(actor);
    GameObject::Destroy(&director->gameObject());
    Runtime::Step();
}
}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)
