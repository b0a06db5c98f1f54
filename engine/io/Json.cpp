/*
 * Turns JSON text into Json values and back through nlohmann's library, and reads them without
 * throwing on a wrong type. parse() hands a Builder to the library's event parser; each finished
 * value passes through add(), which puts it in the innermost open container or, with none open,
 * makes it the result. The getters fall back to shared static empty values, so a chain of lookups
 * through missing members ends in null or zero. dump() goes the other way, copying the value into
 * a library tree first.
 */
#include "engine/io/Json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// One static null that outlives its callers, so operator[] can return a reference even when it
// finds nothing.
const Json& nullJson() {
    static const Json value;
    return value;
}

// Builds Json values straight from the library's event stream, keeping the
// open containers on an explicit stack: neither this nor the library's own
// parser recurses, and input nested deeper than Json::kMaxDepth stops the
// parse, so no text can exhaust the stack (here, in dump(), in comparisons or
// when a value is destroyed).
class Builder {
public:
    bool null() { return add(Json()); }
    bool boolean(bool value) { return add(Json(value)); }
    // Integers are stored as doubles, exact up to 2^53: 9007199254740993 is kept as
    // 9007199254740992.
    bool number_integer(std::int64_t value) { return add(Json(double(value))); }
    bool number_unsigned(std::uint64_t value) { return add(Json(double(value))); }
    bool number_float(double value, const std::string& /*text*/) { return add(Json(value)); }
    bool string(std::string& value) { return add(Json(std::move(value))); }
    bool binary(nlohmann::json::binary_t& /*value*/) { return false; }
    bool start_object(std::size_t /*size*/) { return open(true); }
    bool key(std::string& name) {
        // The name waits in its container until the member's value is finished, which may be after
        // a whole nested container has opened and closed.
        open_.back().key = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t /*size*/) { return open(false); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::json::exception& /*error*/) {
        return false;
    }

    [[nodiscard]] bool tooDeep() const { return tooDeep_; }
    Json take() { return std::move(result_); }

private:
    struct Container {
        bool isObject = false;
        Json::array items;
        Json::object members;
        std::string key;
    };

    bool open(bool isObject) {
        // With 512 containers open, one more stops the parse: returning false makes sax_parse
        // fail, and the flag lets parse() tell this from a syntax error.
        if (open_.size() >= Json::kMaxDepth) {
            tooDeep_ = true;
            return false;
        }
        open_.emplace_back().isObject = isObject;
        return true;
    }

    bool close() {
        // The container leaves the stack before add() runs, so that add() sees its parent on top,
        // or an empty stack when this was the outermost one.
        Container done = std::move(open_.back());
        open_.pop_back();
        return add(done.isObject ? Json(std::move(done.members)) : Json(std::move(done.items)));
    }

    bool add(Json value) {
        if (open_.empty()) {
            result_ = std::move(value);
        } else if (Container& top = open_.back(); top.isObject) {
            // A repeated key keeps its last value.
            top.members.insert_or_assign(std::move(top.key), std::move(value));
        } else {
            top.items.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Container> open_;
    Json result_;
    bool tooDeep_ = false;
};

nlohmann::json toLibrary(const Json& value) {
    switch (value.type()) {
        case Json::Type::Null:
            return nullptr;
        case Json::Type::Bool:
            return value.bool_value();
        case Json::Type::String:
            return value.string_value();
        case Json::Type::Number: {
            double number = value.number_value();
            // Whole numbers are written as integers, so 3.0 becomes 3 while 2.5 stays as it is.
            // The limit lies just under 2^53, where doubles still hold every integer exactly, and
            // keeps the cast within long long.
            if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e15) {
                return static_cast<long long>(number);
            }
            // Not representable in JSON: written as null, as other writers do.
            if (!std::isfinite(number)) return nullptr;
            return number;
        }
        case Json::Type::Array: {
            nlohmann::json items = nlohmann::json::array();
            for (const auto& item : value.array_items()) items.push_back(toLibrary(item));
            return items;
        }
        case Json::Type::Object: {
            nlohmann::json members = nlohmann::json::object();
            for (const auto& [key, item] : value.object_items()) members[key] = toLibrary(item);
            return members;
        }
    }
    return nullptr;
}

}  // namespace

Json::Type Json::type() const {
    // The case numbers are the positions of the alternatives in value_'s variant, not the values
    // of Type, so reordering that variant means changing them too.
    switch (value_.index()) {
        case 1:
            return Type::Number;
        case 2:
            return Type::Bool;
        case 3:
            return Type::String;
        case 4:
            return Type::Array;
        case 5:
            return Type::Object;
        default:
            return Type::Null;
    }
}

double Json::number_value() const {
    const auto* number = std::get_if<double>(&value_);
    return number ? *number : 0.0;
}

int Json::int_value() const {
    double number = number_value();
    // NaN must be caught first: it fails both comparisons below and would reach the cast, which is
    // undefined for it. Otherwise 3e9 gives 2147483647 and -2.7 gives -2.
    if (std::isnan(number)) return 0;
    if (number >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (number <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

bool Json::bool_value() const {
    const auto* flag = std::get_if<bool>(&value_);
    return flag ? *flag : false;
}

const std::string& Json::string_value() const {
    static const std::string empty;
    const auto* text = std::get_if<std::string>(&value_);
    return text ? *text : empty;
}

const Json::array& Json::array_items() const {
    static const array empty;
    const auto* items = std::get_if<array>(&value_);
    return items ? *items : empty;
}

const Json::object& Json::object_items() const {
    static const object empty;
    const auto* members = std::get_if<object>(&value_);
    return members ? *members : empty;
}

const Json& Json::operator[](size_t index) const {
    const auto& items = array_items();
    // A negative int index arrives here as size_t(-1) and fails this same bound check. The
    // reference points into this Json or at the shared null, so changing the array can invalidate
    // it.
    return index < items.size() ? items[index] : nullJson();
}

const Json& Json::operator[](const std::string& key) const {
    const auto& members = object_items();
    auto found = members.find(key);
    return found == members.end() ? nullJson() : found->second;
}

bool Json::has(const std::string& key) const {
    return object_items().count(key) != 0;
}

std::string Json::dump() const {
    // The replace handler writes invalid UTF-8 as U+FFFD, where the library's default would throw.
    return toLibrary(*this).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Json Json::parse(const std::string& text, std::string* error) {
    Builder builder;
    if (!nlohmann::json::sax_parse(text, &builder)) {
        if (error) *error = builder.tooDeep() ? "nested too deeply" : "syntax error";
        return Json();
    }
    if (error) error->clear();
    return builder.take();
}

int jsonInt(const Json& object, const std::string& key, int fallback) {
    // A missing member and a non-object both read as null, which is not a number, so one type
    // check covers every fallback case.
    const Json& value = object[key];
    return value.is_number() ? value.int_value() : fallback;
}

float jsonFloat(const Json& object, const std::string& key, float fallback) {
    const Json& value = object[key];
    return value.is_number() ? float(value.number_value()) : fallback;
}

bool jsonBool(const Json& object, const std::string& key, bool fallback) {
    const Json& value = object[key];
    return value.is_bool() ? value.bool_value() : fallback;
}

std::string jsonString(const Json& object, const std::string& key, const std::string& fallback) {
    const Json& value = object[key];
    return value.is_string() ? value.string_value() : fallback;
}

void appendJsonPointerToken(std::string& pointer, const std::string& token) {
    pointer += '/';
    // Escaping one character at a time keeps the "~" of a written "~1" from being escaped again:
    // "a/b~c" appends "/a~1b~0c".
    for (const char c : token) {
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else
            pointer += c;
    }
}

}  // namespace engine
