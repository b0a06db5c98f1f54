#include "tools/content-check/LocalizedStrings.h"

#include <algorithm>
#include <sstream>

namespace content {

namespace {

std::string trimBlanks(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    const size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string trimAll(std::string s, char c) {
    while (!s.empty() && s.front() == c) s.erase(s.begin());
    while (!s.empty() && s.back() == c) s.pop_back();
    return s;
}

}  // namespace

void LocalizedStrings::load(const std::string& fileText) {
    std::istringstream in(fileText);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') carriageReturns_.push_back(number);
        if (line.find('\0') != std::string::npos) nulBytes_.push_back(number);
        if (line.find("/*") != std::string::npos || line.find("//") != std::string::npos) {
            // A comment line is fine; an entry whose text holds a marker is lost.
            const size_t marker = std::min(line.find("/*"), line.find("//"));
            if (line.find('=') < marker) skipped_.push_back(number);
            continue;
        }
        const size_t p = line.find('=');
        if (p == std::string::npos) continue;
        // The game drops the character right before "=" (the space or the
        // closing quote of the usual layout), so a key written flush against
        // "=" loses its last letter; mirrored here.
        std::string key = p > 0 ? line.substr(0, p - 1) : "";
        std::string text = line.substr(p + 1);
        key = trimAll(trimBlanks(key), '"');
        text = trimBlanks(text);
        while (!text.empty() && text.front() == '"') text.erase(text.begin());
        while (!text.empty() && text.back() == ';') text.pop_back();
        while (!text.empty() && text.back() == '"') text.pop_back();
        // The game hands texts out as C strings, which end at a NUL.
        text = text.substr(0, text.find('\0'));
        std::string unescaped;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
                unescaped += '\n';
                ++i;
            } else {
                unescaped += text[i];
            }
        }
        text = unescaped;
        lines_.push_back({number, key, text});
        table_.emplace(key, text);
    }
}

const std::string* LocalizedStrings::find(const std::string& key) const {
    const auto it = table_.find(key);
    if (it == table_.end() || it->second.empty()) return nullptr;
    return &it->second;
}

}  // namespace content
