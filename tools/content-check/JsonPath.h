#pragma once
// The JSON paths that problems name: at("flow[2]", "step") is "flow[2].step",
// at("flow", 2) is "flow[2]", and an empty base gives the key alone.
#include <cstddef>
#include <string>

namespace content {

inline std::string at(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}
inline std::string at(const std::string& where, size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

}  // namespace content
