#pragma once
// Json: an immutable-feeling JSON value with forgiving reads.
//
// Content files are written by people, so reading never throws: a member of a
// non-object, a missing member, an index past the end or a value of the wrong
// type all read as the null value, and the typed getters give their zero value
// ("", 0, false, empty containers). Numbers read as int are truncated toward
// zero and clamped to the int range. Objects keep their keys sorted. `dump()`
// writes compact text; `parse()` gives null on any syntax error and on text
// nested more than kMaxDepth arrays or objects deep (content and saves nest a
// handful; the bound keeps hostile text from exhausting the stack).
//
// Values are plain copyable data; a Json owns everything it holds.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Json {
public:
    using array = std::vector<Json>;
    using object = std::map<std::string, Json>;
    enum class Type { Null, Number, Bool, String, Array, Object };
    static constexpr std::size_t kMaxDepth = 512;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(double value) : value_(value) {}
    Json(int value) : value_(double(value)) {}
    Json(long value) : value_(double(value)) {}
    Json(long long value) : value_(double(value)) {}
    Json(bool value) : value_(value) {}
    Json(std::string value) : value_(std::move(value)) {}
    Json(const char* value) : value_(std::string(value)) {}
    Json(array values) : value_(std::move(values)) {}
    Json(object values) : value_(std::move(values)) {}
    // Guards against Json(somePointer) silently becoming a bool.
    Json(void*) = delete;

    [[nodiscard]] Type type() const;
    [[nodiscard]] bool is_null() const { return type() == Type::Null; }
    [[nodiscard]] bool is_number() const { return type() == Type::Number; }
    [[nodiscard]] bool is_bool() const { return type() == Type::Bool; }
    [[nodiscard]] bool is_string() const { return type() == Type::String; }
    [[nodiscard]] bool is_array() const { return type() == Type::Array; }
    [[nodiscard]] bool is_object() const { return type() == Type::Object; }

    // Zero value when the type differs.
    [[nodiscard]] double number_value() const;
    [[nodiscard]] int int_value() const;
    [[nodiscard]] bool bool_value() const;
    [[nodiscard]] const std::string& string_value() const;
    [[nodiscard]] const array& array_items() const;
    [[nodiscard]] const object& object_items() const;

    // Null when this is not an array or the index is out of range.
    [[nodiscard]] const Json& operator[](size_t index) const;
    [[nodiscard]] const Json& operator[](int index) const {
        return (*this)[index < 0 ? size_t(-1) : size_t(index)];
    }
    // Null when this is not an object or has no such member.
    [[nodiscard]] const Json& operator[](const std::string& key) const;
    [[nodiscard]] const Json& operator[](const char* key) const { return (*this)[std::string(key)]; }
    [[nodiscard]] bool has(const std::string& key) const;

    // Compact text: no spaces; integral numbers without a fraction.
    [[nodiscard]] std::string dump() const;
    // Null on a syntax error or input nested deeper than kMaxDepth (and
    // `error`, when given, says why).
    [[nodiscard]] static Json parse(const std::string& text, std::string* error = nullptr);

    bool operator==(const Json& other) const = default;

private:
    std::variant<std::nullptr_t, double, bool, std::string, array, object> value_;
};

// Typed member readers: the member's value when present with the right type,
// otherwise the caller's fallback.
[[nodiscard]] int jsonInt(const Json& object, const std::string& key, int fallback);
[[nodiscard]] float jsonFloat(const Json& object, const std::string& key, float fallback);
[[nodiscard]] bool jsonBool(const Json& object, const std::string& key, bool fallback);
[[nodiscard]] std::string jsonString(const Json& object, const std::string& key, const std::string& fallback);

// Appends one step to a JSON pointer (RFC 6901): "/" and the member name or
// index with "~" written "~0" and "/" written "~1".
void appendJsonPointerToken(std::string& pointer, const std::string& token);

}  // namespace engine
