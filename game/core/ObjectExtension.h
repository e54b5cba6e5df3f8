#pragma once
// Independent deep copies of serialisable values (anything with to_json / from_json for Json).
#include <sstream>

#include "engine/core/Json.h"

namespace hamroll {

class ObjectExtension {
public:
    // Writes the value into an in-memory stream, rewinds it and reads a new value back.
    // Serialiser errors propagate to the caller as exceptions; the stream is released either way.
    template <class T> static T DeepCopy(const T& value) {
        std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
        Json::to_cbor(Json(value), nlohmann::detail::output_adapter<char>(stream));
        stream.seekg(0);
        return Json::from_cbor(stream).template get<T>();
    }
};

}  // namespace hamroll
