/*
 * Reads an image's authored values from JSON straight into its fields, bypassing the setters.
 */
#include "engine/render/Image.h"

#include "engine/render/RenderJson.h"

namespace hamroll {

void Image::Load(JsonReader& in) {
    in.Read("sprite", sprite_);
    ReadColor(in, "color", color_);
    in.Read("preserveAspect", preserveAspect_);
    in.Read("raycastTarget", raycastTarget_);
}

}  // namespace hamroll
