#pragma once
// JSON of plain records. A record lists its public fields once, in declaration order:
//
//     struct LevelRecord {
//         int levelNumber = 0;
//         std::string userName;
//         TB_JSON_FIELDS(levelNumber, userName)
//     };
//
// (or by hand: template <typename F> void Describe(F& f) { f.Field("levelNumber", levelNumber); ... }).
// Field types: bool, integers (int, int64_t ...), float, double, std::string, std::vector of those,
// other records, and vectors of records.
//
// Writing gives compact JSON with the members in declaration order, byte for byte:
//   - integers in decimal; floats and doubles in the shortest form that reads back to the same
//     value (std::to_chars: 0.1f -> 0.1, 3.0f -> 3, 1e-7f -> 1e-07); NaN and infinities cannot be
//     written and fail naming the field; negative zero is written -0.0;
//   - strings escape '"', '\\' and control characters (\b \f \n \r \t, others as \u00XX), keep
//     other UTF-8 raw and write an invalid UTF-8 byte as U+FFFD.
// Reading checks every described field: a missing member, a wrong JSON type, an integer out of
// range or with a fraction is an error naming the field (e.g. "items[1].score"). Unknown members
// are ignored. A record needs a default constructor (reading fills a fresh one).

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class RecordErrorKind {
    Malformed,    // not JSON at all (or nested too deeply)
    Absent,       // JSON null where a record was expected
    NotAnObject,  // JSON, but not an object
    MissingField,
    WrongType,
    OutOfRange,  // a number that does not fit the field, or an integer with a fraction
    NotFinite,   // writing: NaN or an infinity
};

struct RecordError {
    RecordErrorKind kind = RecordErrorKind::Malformed;
    std::string field;    // the field's path; empty for the whole record
    std::string message;  // names the field and the types, never a value
};

class RecordFormatError : public std::runtime_error {
public:
    explicit RecordFormatError(RecordError e) : std::runtime_error(e.message), error(std::move(e)) {}
    RecordError error;
};

namespace json_detail {

struct Node {
    enum class Kind { Null, Bool, Int, Unsigned, Float, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    double number = 0;
    std::string text;  // a string's value, or a float's text as written
    std::vector<Node> items;
    std::vector<std::pair<std::string, Node>> members;

    // The last member of this name (as most JSON readers do), or null.
    const Node* Member(std::string_view name) const;
};

// Parses one JSON document; false with a Malformed error (a position, no content) on failure.
bool Parse(std::string_view text, Node& out, RecordError& error);
const char* KindName(const Node& node);
void AppendString(std::string& out, std::string_view text);

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                   !std::is_same_v<T, char> && !std::is_same_v<T, wchar_t>;

}  // namespace json_detail

class RecordWriter {
public:
    template <typename F>
    void Field(const char* name, const F& value);

    const std::string& text() const { return out_; }
    const std::optional<RecordError>& error() const { return error_; }

private:
    template <typename F>
    void Value(const F& value, const std::string& where);
    void Fail(RecordErrorKind kind, const std::string& where, const std::string& message);

    std::string out_ = "{";
    bool first_ = true;
    std::string path_;
    std::optional<RecordError> error_;
};

class RecordReader {
public:
    explicit RecordReader(const json_detail::Node& object, std::string path = {})
        : object_(&object), path_(std::move(path)) {}

    template <typename F>
    void Field(const char* name, F& value);

    const std::optional<RecordError>& error() const { return error_; }

private:
    template <typename F>
    bool Value(F& value, const json_detail::Node& node, const std::string& where);
    bool Fail(RecordErrorKind kind, const std::string& where, const std::string& message);
    bool WrongType(const std::string& where, const char* expected, const json_detail::Node& found);

    const json_detail::Node* object_;
    std::string path_;
    std::optional<RecordError> error_;
};

template <typename T>
concept JsonRecord = std::default_initializable<T> && requires(T& t, RecordWriter& w, RecordReader& r) {
    t.Describe(w);
    t.Describe(r);
};

// --- writing -------------------------------------------------------------------------------------

template <typename F>
void RecordWriter::Field(const char* name, const F& value) {
    if (error_) return;
    if (!first_) out_ += ',';
    first_ = false;
    json_detail::AppendString(out_, name);
    out_ += ':';
    Value(value, path_.empty() ? std::string(name) : path_ + "." + name);
}

template <typename F>
void RecordWriter::Value(const F& value, const std::string& where) {
    if constexpr (std::is_same_v<F, bool>) {
        out_ += value ? "true" : "false";
    } else if constexpr (json_detail::kIsInteger<F>) {
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        out_.append(buf, res.ptr);
    } else if constexpr (std::is_floating_point_v<F>) {
        if (!std::isfinite(value)) {
            Fail(RecordErrorKind::NotFinite, where, where + ": NaN or infinity cannot be written as JSON");
            return;
        }
        if (value == 0 && std::signbit(value)) {
            out_ += "-0.0";  // "-0" would read back as the integer 0
            return;
        }
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        out_.append(buf, res.ptr);
    } else if constexpr (std::is_same_v<F, std::string>) {
        json_detail::AppendString(out_, value);
    } else if constexpr (json_detail::IsVector<F>::value) {
        out_ += '[';
        size_t i = 0;
        for (const auto& item : value) {
            if (i) out_ += ',';
            Value(static_cast<const typename F::value_type&>(item), where + "[" + std::to_string(i) + "]");
            if (error_) return;
            ++i;
        }
        out_ += ']';
    } else if constexpr (JsonRecord<F>) {
        bool first = first_;
        std::string path = std::move(path_);
        first_ = true;
        path_ = where;
        out_ += '{';
        // The writer only reads the fields; Describe is shared with the reader, hence not const.
        const_cast<F&>(value).Describe(*this);
        out_ += '}';
        first_ = first;
        path_ = std::move(path);
    } else {
        static_assert(sizeof(F) == 0, "this field type cannot be written as JSON");
    }
}

inline void RecordWriter::Fail(RecordErrorKind kind, const std::string& where, const std::string& message) {
    if (!error_) error_ = RecordError{kind, where, message};
}

// --- reading -------------------------------------------------------------------------------------

template <typename F>
void RecordReader::Field(const char* name, F& value) {
    if (error_) return;
    std::string where = path_.empty() ? std::string(name) : path_ + "." + name;
    const json_detail::Node* node = object_->Member(name);
    if (!node) {
        Fail(RecordErrorKind::MissingField, where, "missing field '" + where + "'");
        return;
    }
    Value(value, *node, where);
}

template <typename F>
bool RecordReader::Value(F& value, const json_detail::Node& node, const std::string& where) {
    using Kind = json_detail::Node::Kind;
    if constexpr (std::is_same_v<F, bool>) {
        if (node.kind != Kind::Bool) return WrongType(where, "a bool", node);
        value = node.boolean;
        return true;
    } else if constexpr (json_detail::kIsInteger<F>) {
        using Limits = std::numeric_limits<F>;
        bool fits = false;
        F result{};
        if (node.kind == Kind::Int) {
            fits = std::in_range<F>(node.integer);
            if (fits) result = static_cast<F>(node.integer);
        } else if (node.kind == Kind::Unsigned) {
            fits = std::in_range<F>(node.unsignedInteger);
            if (fits) result = static_cast<F>(node.unsignedInteger);
        } else if (node.kind == Kind::Float) {
            // 3.0 or 1e2 read as integers; a fraction is never dropped.
            double d = node.number;
            double hi = std::ldexp(1.0, Limits::digits);
            double lo = std::is_signed_v<F> ? -hi : 0.0;
            fits = std::isfinite(d) && std::trunc(d) == d && d >= lo && d < hi;
            if (fits) result = static_cast<F>(d);
        } else {
            return WrongType(where, "an integer", node);
        }
        if (!fits)
            return Fail(RecordErrorKind::OutOfRange, where, where + ": number out of range for an integer");
        value = result;
        return true;
    } else if constexpr (std::is_floating_point_v<F>) {
        if (node.kind == Kind::Int) {
            value = static_cast<F>(node.integer);
        } else if (node.kind == Kind::Unsigned) {
            value = static_cast<F>(node.unsignedInteger);
        } else if (node.kind == Kind::Float) {
            // From the text, so a float reads back exactly what was written (no double rounding).
            F parsed{};
            auto res = std::from_chars(node.text.data(), node.text.data() + node.text.size(), parsed);
            if (res.ec != std::errc() || !std::isfinite(parsed))
                return Fail(RecordErrorKind::OutOfRange, where, where + ": number out of range");
            value = parsed;
        } else {
            return WrongType(where, "a number", node);
        }
        return true;
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (node.kind != Kind::String) return WrongType(where, "a string", node);
        value = node.text;
        return true;
    } else if constexpr (json_detail::IsVector<F>::value) {
        if (node.kind != Kind::Array) return WrongType(where, "an array", node);
        F items;
        items.reserve(node.items.size());
        for (size_t i = 0; i < node.items.size(); ++i) {
            typename F::value_type item{};
            if (!Value(item, node.items[i], where + "[" + std::to_string(i) + "]")) return false;
            items.push_back(std::move(item));
        }
        value = std::move(items);
        return true;
    } else if constexpr (JsonRecord<F>) {
        if (node.kind != Kind::Object) return WrongType(where, "an object", node);
        RecordReader inner(node, where);
        value.Describe(inner);
        if (inner.error_) {
            error_ = inner.error_;
            return false;
        }
        return true;
    } else {
        static_assert(sizeof(F) == 0, "this field type cannot be read from JSON");
    }
}

inline bool RecordReader::Fail(RecordErrorKind kind, const std::string& where, const std::string& message) {
    if (!error_) error_ = RecordError{kind, where, message};
    return false;
}

inline bool RecordReader::WrongType(const std::string& where, const char* expected,
                                    const json_detail::Node& found) {
    return Fail(RecordErrorKind::WrongType, where,
                where + ": expected " + expected + ", found " + json_detail::KindName(found));
}

// --- the whole record ------------------------------------------------------------------------------

template <JsonRecord T>
bool RecordToJson(const T& record, std::string& out, RecordError* error = nullptr) {
    RecordWriter writer;
    const_cast<T&>(record).Describe(writer);
    if (writer.error()) {
        if (error) *error = *writer.error();
        return false;
    }
    out = writer.text() + "}";
    return true;
}

// Throws RecordFormatError when a field cannot be written (NaN, infinity).
template <JsonRecord T>
std::string RecordToJson(const T& record) {
    std::string out;
    RecordError error;
    if (!RecordToJson(record, out, &error)) throw RecordFormatError(std::move(error));
    return out;
}

// Reads one record; on failure out is left as it was and error says why.
template <JsonRecord T>
bool RecordFromJson(std::string_view text, T& out, RecordError* error = nullptr) {
    RecordError e;
    json_detail::Node root;
    if (!json_detail::Parse(text, root, e)) {
        if (error) *error = std::move(e);
        return false;
    }
    if (root.kind != json_detail::Node::Kind::Object) {
        if (error) {
            bool null = root.kind == json_detail::Node::Kind::Null;
            *error =
                RecordError{null ? RecordErrorKind::Absent : RecordErrorKind::NotAnObject,
                            {},
                            null ? "no record (null)"
                                 : std::string("expected an object, found ") + json_detail::KindName(root)};
        }
        return false;
    }
    T fresh{};
    RecordReader reader(root);
    fresh.Describe(reader);
    if (reader.error()) {
        if (error) *error = *reader.error();
        return false;
    }
    out = std::move(fresh);
    return true;
}

}  // namespace engine

// TB_JSON_FIELDS(a, b, c): the Describe of a record whose JSON members are its fields a, b, c,
// named exactly as the fields, in this order (up to 16).
#define TB_JSON_FIELD_(f) tbFields.Field(#f, f);
#define TB_JSON_FE_1(m, x) m(x)
#define TB_JSON_FE_2(m, x, ...) m(x) TB_JSON_FE_1(m, __VA_ARGS__)
#define TB_JSON_FE_3(m, x, ...) m(x) TB_JSON_FE_2(m, __VA_ARGS__)
#define TB_JSON_FE_4(m, x, ...) m(x) TB_JSON_FE_3(m, __VA_ARGS__)
#define TB_JSON_FE_5(m, x, ...) m(x) TB_JSON_FE_4(m, __VA_ARGS__)
#define TB_JSON_FE_6(m, x, ...) m(x) TB_JSON_FE_5(m, __VA_ARGS__)
#define TB_JSON_FE_7(m, x, ...) m(x) TB_JSON_FE_6(m, __VA_ARGS__)
#define TB_JSON_FE_8(m, x, ...) m(x) TB_JSON_FE_7(m, __VA_ARGS__)
#define TB_JSON_FE_9(m, x, ...) m(x) TB_JSON_FE_8(m, __VA_ARGS__)
#define TB_JSON_FE_10(m, x, ...) m(x) TB_JSON_FE_9(m, __VA_ARGS__)
#define TB_JSON_FE_11(m, x, ...) m(x) TB_JSON_FE_10(m, __VA_ARGS__)
#define TB_JSON_FE_12(m, x, ...) m(x) TB_JSON_FE_11(m, __VA_ARGS__)
#define TB_JSON_FE_13(m, x, ...) m(x) TB_JSON_FE_12(m, __VA_ARGS__)
#define TB_JSON_FE_14(m, x, ...) m(x) TB_JSON_FE_13(m, __VA_ARGS__)
#define TB_JSON_FE_15(m, x, ...) m(x) TB_JSON_FE_14(m, __VA_ARGS__)
#define TB_JSON_FE_16(m, x, ...) m(x) TB_JSON_FE_15(m, __VA_ARGS__)
#define TB_JSON_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, name, ...) name
#define TB_JSON_FIELDS(...)                                                                                  \
    template <typename TbFields>                                                                             \
    void Describe(TbFields& tbFields) {                                                                      \
        TB_JSON_PICK_(__VA_ARGS__, TB_JSON_FE_16, TB_JSON_FE_15, TB_JSON_FE_14, TB_JSON_FE_13,               \
                      TB_JSON_FE_12, TB_JSON_FE_11, TB_JSON_FE_10, TB_JSON_FE_9, TB_JSON_FE_8, TB_JSON_FE_7, \
                      TB_JSON_FE_6, TB_JSON_FE_5, TB_JSON_FE_4, TB_JSON_FE_3, TB_JSON_FE_2, TB_JSON_FE_1, )  \
        (TB_JSON_FIELD_, __VA_ARGS__)                                                                        \
    }
