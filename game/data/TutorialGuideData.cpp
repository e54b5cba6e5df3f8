/*
 * Turns authored JSON into the list of guides and hands them out by index. Load fetches the text
 * and passes it to Parse, which checks the version and lets Read walk the list; Read also works
 * alone on a member of a larger object. Positions in the list are what callers ask for, so a
 * broken guide still takes up its place.
 */
#include "game/data/TutorialGuideData.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace hamroll {

const TutorialGuideData::GuideMessage* TutorialGuideData::Guide(int index) const {
    // The sign is tested first because a negative index cast to size_t would become a huge number.
    return index >= 0 && static_cast<size_t>(index) < guides.size() ? &guides[static_cast<size_t>(index)] : nullptr;
}

TutorialGuideData TutorialGuideData::Read(JsonReader& in, const char* member) {
    TutorialGuideData data;
    const Json* list = in.Get(member);
    if (!list) return data;
    if (!list->is_array()) {
        in.Fail(member, "must be a list");
        return data;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        JsonReader e = in.Element((*list)[i], i, member);
        GuideMessage g;
        if (!e.IsObject()) {
            in.Fail(std::string(member) + "/" + std::to_string(i), "must be an object");
            data.guides.push_back(g);  // keeps the numbering of the guides after it
            continue;
        }
        e.Read("texts", g.textIndex);
        int end = -1;
        e.Read("endEvent", end);
        // Any negative number means no end event, while 0 is a valid one.
        g.IsEndEventAvailable = end >= 0;
        g.EndEventIndex = end;
        if (const Json* images = e.Get("images"); images && images->is_array()) {
            for (size_t k = 0; k < images->size(); ++k) {
                JsonReader ie = e.Element((*images)[k], k, "images");
                // Unlike a broken guide, a broken picture entry leaves no placeholder, since
                // pictures find their line through textIndex and not by position.
                if (!ie.IsObject()) continue;
                GuideImage gi;
                ie.Read("picture", gi.guideImageIndex);
                ie.Read("text", gi.textIndex);
                g.guideImages.push_back(gi);
            }
        } else if (images) {
            e.Fail("images", "must be a list");
        }
        data.guides.push_back(std::move(g));
    }
    return data;
}

std::optional<TutorialGuideData> TutorialGuideData::Parse(const std::string& text, const std::string& where,
                                                          std::string* error) {
    std::optional<Json> json = ParseVersionedJson(text, where, 1, error);
    if (!json) return std::nullopt;
    JsonReader in(*json, where);
    TutorialGuideData data = Read(in, "guides");
    // Bad members fill the error but the data is still returned, so a caller has to look at both.
    if (!in.Ok() && error) *error = in.Error();
    return data;
}

TutorialGuideData TutorialGuideData::Load(const std::string& path) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) return {};  // LoadText has said so
    std::string error;
    std::optional<TutorialGuideData> data = Parse(*text, path, &error);
    if (!error.empty()) Log::Error(error);
    return data ? std::move(*data) : TutorialGuideData{};
}

}  // namespace hamroll
