// Replays inputs through a fuzz target without the fuzzing engine, so the
// normal build keeps every reproducer and seed as a regression test.
//
// Usage: replay [--only-suffix SUFFIX] PATH...; each PATH is a file or a
// folder (read recursively); with a suffix, files of folders are replayed
// only when their names end in it ("" takes every file). With the suffix
// ".json" the English translations beside the content (x.en.json) are left
// out: they are no stage, model or scenario.
// Exits 0 when every input ran (a fault aborts, as it does under the fuzzer),
// 1 when a path cannot be read or no input was found.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool replayFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::size_t replayed = 0;
    std::string suffix;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--only-suffix") {
        suffix = argv[2];
        first = 3;
    }
    auto wanted = [&suffix](const fs::path& file) {
        const std::string name = file.filename().string();
        if (suffix == ".json" && name.ends_with(".en.json")) return false;
        return name.ends_with(suffix);
    };
    for (int i = first; i < argc; ++i) {
        std::error_code error;
        const fs::path root(argv[i]);
        std::vector<fs::path> files;
        if (fs::is_directory(root, error)) {
            for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
                if (entry.is_regular_file() && wanted(entry.path())) files.push_back(entry.path());
            }
        } else {
            files.push_back(root);
        }
        for (const fs::path& file : files) {
            if (!replayFile(file)) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 1;
            }
            ++replayed;
        }
    }
    std::printf("%zu inputs replayed\n", replayed);
    return replayed == 0 ? 1 : 0;
}
