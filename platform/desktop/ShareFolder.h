#pragma once
// ShareFolder: where the desktop stand-ins keep what a player shares, since a
// PC has no social service to post to. Each share is a copy of its picture
// and a text file side by side in "shares/" under the writable path, both
// named after the share's local time and a running number.
#include <string>

namespace ShareFolder {

inline constexpr const char* kFolder = "shares/";

// Writes `description` plus a "picture: FILE" line as NAME.txt and the
// picture file as NAME with the picture's extension; NAME is `prefix` + "_" +
// the local date and time + "_" + serial. Returns NAME, or "" (files possibly
// half written) when there is no writable path, the picture cannot be read or
// a file cannot be written.
[[nodiscard]] std::string write(const std::string& prefix, int serial, const std::string& description,
                                const std::string& imagePath);

}  // namespace ShareFolder
