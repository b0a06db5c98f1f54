#pragma once
// ContentFolder: where the program reads its content when no --resources
// option or VELMIRA_RESOURCE_DIR names it.
//
// An installed program lives in <prefix>/bin and its content in
// <prefix>/share/velmira, so the content is looked for relative to the
// executable first: wherever the prefix is, and whatever the current folder.
// A program run from its build folder has no such folder beside it and reads
// the build's resources tree.
#include <string>

// "<folder of the executable>/../share/velmira/" when that folder exists;
// otherwise `buildContent`. An empty `executable` skips the first look.
[[nodiscard]] std::string contentFolderFor(const std::string& executable, const std::string& buildContent);

// The running program's own file (from /proc/self/exe); empty when unknown.
[[nodiscard]] std::string runningExecutable();
